#include "tools/hostsim/HostSimOptions.h"
#include "tools/hostsim/HostSimulator.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(hostsim::HostSimUsage(), stdout);
        return 0;
    }
    std::string error;
    auto options = hostsim::ParseHostSimOptions(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "hostsim: %s\n%s", error.c_str(), hostsim::HostSimUsage());
        return 2;
    }
    std::error_code ignored;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    hostsim::HostSimulator simulator(std::move(*options), self.parent_path().string());
    return simulator.Run();
}
