#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The files Velmora writes, each with the production function that writes it and the loader
// that reads it at the next start, for the kill tests: a helper process loops Write while the
// test kills it, then compares the file with the states the writer could have left.
namespace reliability {

// One file below a scratch folder. States are numbered: state k is what the folder holds after
// Prepare and Write(k); state -1 is the prepared folder alone. The content of a state depends on
// the seed only (sizes and texts are drawn from it), so another folder prepared with the same
// seed reproduces it byte for byte.
class FileWriter {
public:
    virtual ~FileWriter() = default;

    // The file the writer replaces.
    virtual std::filesystem::path Target() const = 0;
    // Puts the files around the target in place (their sizes drawn from the seed).
    virtual void Prepare() = 0;
    // Writes state k with the production function; false when it reported a failure.
    virtual bool Write(int k) = 0;
    // What the production loader reads from the folder, as text to compare.
    virtual std::string Load() const = 0;
    // The first state the helper writes: the test writes the state before it, if any, itself.
    virtual int FirstState() const { return 1; }
    // States k and k + period hold the same content (0: every state differs).
    virtual int Period() const { return 2; }
};

// The names of the files, one per writer, in a fixed order.
const std::vector<std::string>& WriterNames();

// The writer of the named file below folder; null for an unknown name.
std::unique_ptr<FileWriter> MakeWriter(std::string_view name, const std::filesystem::path& folder,
                                       uint32_t seed);

} // namespace reliability
