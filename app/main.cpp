#include "app/CQuorvantelApp.h"

int main(int argc, char** argv) {
    CQuorvantelApp application;
    application.InitInstance(argc, argv);
    return 0;
}
