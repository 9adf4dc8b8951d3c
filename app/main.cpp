#include <cstdio>
#include <cstdlib>

#include "app/CQuorvantelApp.h"
#include "platform/WorkerJobs.h"

int main(int argc, char** argv) {
    {
        CQuorvantelApp application;
        application.InitInstance(argc, argv);
    }
    // A transfer that would not end in time is still running on its worker: end the process
    // without tearing down the libraries under it. Every data file is complete on disk already,
    // since each is replaced whole.
    if (platform::WorkerJobs::Abandoned() > 0) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
