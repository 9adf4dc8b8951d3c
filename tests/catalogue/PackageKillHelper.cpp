// Runs one package job against an in-process reference service and reports its unpacking on
// standard output as it goes, so that a test can kill it at a chosen moment:
//
//   velmora_package_kill_helper <data folder> <package file> <gallery> <ver> <service folder>
//
// Prints "job unpack <percent>" for each unpacking post and "job end <0|1>" at the end; exits
// with 0 when the gallery was installed.

#include "base/MemorySettings.h"
#include "base/TextConvert.h"
#include "catalogue/PackageJob.h"
#include "net/WebClient.h"
#include "tools/service/ReferenceService.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Unbuffered, so that every line is out before the job takes its next step.
class PrintingSink : public net::ProgressSink {
public:
    void Post(uint32_t, uintptr_t wparam, intptr_t lparam) override {
        if (wparam == net::kUnzipProgress)
            Print("job unpack " + std::to_string(lparam) + "\n");
        else if (wparam == catalogue::kPackageJobEnded)
            Print("job end " + std::to_string(lparam) + "\n");
    }

private:
    static void Print(const std::string& line) {
        [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s data package gallery ver service-folder\n", argv[0]);
        return 2;
    }
    service::ReferenceService service(argv[5]);
    if (service.Start(0) < 0)
        return 3;
    service.ServeFile("/package.zip", argv[2]);
    base::MemorySettings settings;
    net::WebClient client(settings);
    const catalogue::PackageRequest request{base::Utf8ToUtf16(argv[3]),
                                            base::Utf8ToUtf16(service.BaseUrl() + "/package.zip"),
                                            base::Utf8ToUtf16(argv[4]), argv[1]};
    PrintingSink sink;
    const catalogue::PackageOutcome outcome = catalogue::RunPackageJob(client, request, sink);
    return outcome == catalogue::PackageOutcome::Installed ? 0 : 1;
}
