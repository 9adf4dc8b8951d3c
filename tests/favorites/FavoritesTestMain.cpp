#include <gtest/gtest.h>

#include <cstdlib>

// Diagnostics are read once per process, so they are switched on before any test runs: the
// tests that check what a line holds (never the user token) need them.
int main(int argc, char** argv) {
    ::setenv("QUORVANTEL_DEBUG", "1", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
