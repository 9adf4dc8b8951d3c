#include "tools/service/GalleryStore.h"
#include "tools/service/ReferenceService.h"
#include "tools/service/SampleLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "svc-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

// Writing the sample library: rasterising, encoding and writing every drawing.
void BM_GenerateSampleLibrary(benchmark::State& state) {
    for (auto _ : state) {
        std::filesystem::path folder = FreshFolder();
        auto counts = service::GenerateSampleLibrary(folder);
        benchmark::DoNotOptimize(counts);
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateSampleLibrary)->Unit(benchmark::kMillisecond);

// Building every gallery package of the sample library.
void BM_BuildPackages(benchmark::State& state) {
    std::filesystem::path folder = FreshFolder();
    service::GenerateSampleLibrary(folder / "library");
    for (auto _ : state) {
        service::GalleryStore store;
        benchmark::DoNotOptimize(store.Load(folder / "library", folder / "packages"));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildPackages)->Unit(benchmark::kMillisecond);

// What a test pays to get a running service: generation, packages, start and stop.
void BM_ServiceStartAndStop(benchmark::State& state) {
    for (auto _ : state) {
        service::ReferenceService server;
        benchmark::DoNotOptimize(server.Start(0));
        server.Stop();
    }
}
BENCHMARK(BM_ServiceStartAndStop)->Unit(benchmark::kMillisecond);

} // namespace
