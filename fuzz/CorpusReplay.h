#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace fuzzsupport {

// Runs every file of a fuzz corpus through body in the test process, each under a trace naming
// the file, and fails when the corpus is empty, so a moved corpus cannot pass unnoticed.
template <typename Body> void ReplayCorpus(const std::filesystem::path& corpus, Body body) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(entry.path().filename().string());
        body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << corpus;
}

} // namespace fuzzsupport
