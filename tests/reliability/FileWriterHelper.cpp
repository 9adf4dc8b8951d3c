// Loops the production writer of one file until it is killed, so that a test can kill it at a
// random moment:
//
//   velmora_file_writer_helper <file name> <scratch folder> <seed> <first state>
//
// Prints "go" once the writer is ready and "done <k>" after state k was written; exits with 1
// when a write fails. Dies with its parent.

#include "tests/reliability/FileWriters.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Unbuffered, so that every line is out before the next write starts.
void Print(const std::string& line) {
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s file folder seed first-state\n", argv[0]);
        return 2;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const uint32_t seed = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const auto writer = reliability::MakeWriter(argv[1], argv[2], seed);
    if (!writer) {
        std::fprintf(stderr, "unknown file %s\n", argv[1]);
        return 2;
    }
    Print("go\n");
    for (int k = std::atoi(argv[4]);; ++k) {
        if (!writer->Write(k)) {
            std::fprintf(stderr, "writing state %d of %s failed\n", k, argv[1]);
            return 1;
        }
        Print("done " + std::to_string(k) + "\n");
    }
}
