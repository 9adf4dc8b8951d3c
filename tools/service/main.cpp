#include "tools/service/ReferenceService.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <signal.h>
#include <string>

namespace {

void Usage() {
    std::fprintf(stderr, "usage: velmora-service [--port N] [--library DIR] [--data DIR]\n");
}

} // namespace

// Runs the reference web service until SIGINT or SIGTERM.
int main(int argc, char** argv) {
    int port = 0;
    std::string library;
    std::string data;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--library") == 0 && hasValue) {
            library = argv[++i];
        } else if (std::strcmp(argv[i], "--data") == 0 && hasValue) {
            data = argv[++i];
        } else {
            Usage();
            return 2;
        }
    }
    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    service::ReferenceService server(data, library);
    server.LibraryFolder(); // make the library and its packages before the first request
    int bound = server.Start(port);
    if (bound < 0) {
        std::fprintf(stderr, "velmora-service: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
