#include "base/TextConvert.h"
#include "net/Archive.h"

#include "net/EntryPath.h"
#include "net/FileHelpers.h"

#include "xml/TextCodec.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <minizip/unzip.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace net {
namespace fs = std::filesystem;
namespace {

constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr size_t kCopyBuffer = 64 * 1024;

enum class EntryOutcome { Written, Refused, Broken };

unzFile OpenArchive(const fs::path& archive) {
    if (unzFile zip = unzOpen64(archive.c_str()))
        return zip;
    fs::path withSuffix = archive;
    withSuffix += ".zip";
    return unzOpen64(withSuffix.c_str());
}

std::u16string DecodeName(const std::string& bytes, uLong flags) {
    return (flags & kUtf8NameFlag) ? base::Utf8ToUtf16(bytes) : xml::AnsiToUtf16(bytes);
}

// The entry's DOS time is local time; it becomes the file's modification time.
void SetEntryTime(int fd, const tm_unz& date) {
    std::tm local{};
    local.tm_sec = static_cast<int>(date.tm_sec);
    local.tm_min = static_cast<int>(date.tm_min);
    local.tm_hour = static_cast<int>(date.tm_hour);
    local.tm_mday = static_cast<int>(date.tm_mday);
    local.tm_mon = static_cast<int>(date.tm_mon);
    local.tm_year = static_cast<int>(date.tm_year) - 1900;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1))
        return;
    struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    ::futimens(fd, times);
}

// One step of the extraction for the writing thread, in entry order.
struct WriteStep {
    enum class Kind { Folder, Open, Data, Close, CloseBroken };
    Kind kind = Kind::Data;
    fs::path path;          // Folder, Open
    std::vector<char> data; // Data
    tm_unz date{};          // Close
};

// Writes what the reading thread inflated and checked, in entry order, on a thread of its own, so
// that inflating one entry overlaps with writing the ones before it. After a failed write it
// ignores every later step: the extraction ends there, as it would on one thread. Memory stays
// bounded: the reader waits while all buffers or too many steps are in flight.
class EntryWriter {
public:
    EntryWriter() : m_thread([this] { Run(); }) {}
    ~EntryWriter() { Finish(); }
    EntryWriter(const EntryWriter&) = delete;
    EntryWriter& operator=(const EntryWriter&) = delete;

    void Push(WriteStep step) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_steps.size() < kMaxSteps; });
        m_steps.push_back(std::move(step));
        m_changed.notify_all();
    }
    // A buffer of kCopyBuffer bytes; waits while every buffer is in flight.
    std::vector<char> TakeBuffer() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_spare.empty() || m_buffers < kMaxBuffers; });
        if (m_spare.empty()) {
            ++m_buffers;
            return std::vector<char>(kCopyBuffer);
        }
        std::vector<char> buffer = std::move(m_spare.back());
        m_spare.pop_back();
        buffer.resize(kCopyBuffer);
        return buffer;
    }
    void GiveBack(std::vector<char> buffer) {
        std::lock_guard lock(m_mutex);
        m_spare.push_back(std::move(buffer));
        m_changed.notify_all();
    }
    bool Failed() const { return m_failed; }
    // Waits until every step is written; false when a write failed.
    bool Finish() {
        if (m_thread.joinable()) {
            {
                std::lock_guard lock(m_mutex);
                m_closing = true;
            }
            m_changed.notify_all();
            m_thread.join();
        }
        return !m_failed;
    }

private:
    static constexpr size_t kMaxBuffers = 32;
    static constexpr size_t kMaxSteps = 1024;

    void Run() {
        for (;;) {
            WriteStep step;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return !m_steps.empty() || m_closing; });
                if (m_steps.empty())
                    break;
                step = std::move(m_steps.front());
                m_steps.pop_front();
                m_changed.notify_all();
            }
            if (!m_failed && !Apply(step)) {
                m_failed = true;
                CloseFile();
            }
            if (step.kind == WriteStep::Kind::Data)
                GiveBack(std::move(step.data));
        }
        CloseFile();
    }

    bool Apply(const WriteStep& step) {
        switch (step.kind) {
        case WriteStep::Kind::Folder:
            return MakeDirectories(step.path);
        case WriteStep::Kind::Open:
            if (step.path.has_parent_path())
                MakeDirectories(step.path.parent_path());
            m_fd = ::open(step.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            return m_fd >= 0;
        case WriteStep::Kind::Data:
            return WriteAll(step.data);
        case WriteStep::Kind::Close:
            SetEntryTime(m_fd, step.date);
            // Starts writing the file back at once, so that a caller who flushes the disk after
            // the extraction (the package job does, before it swaps a gallery in) finds little
            // left to wait for.
            ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            return CloseFile();
        case WriteStep::Kind::CloseBroken:
            CloseFile(); // what was written of a broken entry stays, as on one thread
            return true;
        }
        return false;
    }

    bool WriteAll(const std::vector<char>& data) {
        size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(m_fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    bool CloseFile() {
        if (m_fd < 0)
            return true;
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        return closed;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<WriteStep> m_steps;
    std::vector<std::vector<char>> m_spare;
    size_t m_buffers = 0;
    bool m_closing = false;
    std::atomic<bool> m_failed{false};
    int m_fd = -1;        // the file the writing thread has open
    std::thread m_thread; // last, so that it starts after the members above
};

EntryOutcome ExtractFile(unzFile zip, const fs::path& target, const unz_file_info64& info,
                         EntryWriter& writer) {
    if (unzOpenCurrentFilePassword(zip, nullptr) != UNZ_OK)
        return EntryOutcome::Broken;
    writer.Push({WriteStep::Kind::Open, target, {}, {}});
    int got = 0;
    for (;;) {
        std::vector<char> buffer = writer.TakeBuffer();
        got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got <= 0) {
            writer.GiveBack(std::move(buffer));
            break;
        }
        buffer.resize(static_cast<size_t>(got));
        writer.Push({WriteStep::Kind::Data, {}, std::move(buffer), {}});
    }
    const bool checked = unzCloseCurrentFile(zip) == UNZ_OK; // the CRC is checked here
    if (got != 0 || !checked) {
        writer.Push({WriteStep::Kind::CloseBroken, {}, {}, {}});
        return EntryOutcome::Broken;
    }
    writer.Push({WriteStep::Kind::Close, {}, {}, info.tmu_date});
    return EntryOutcome::Written;
}

EntryOutcome ExtractCurrent(unzFile zip, const fs::path& destination, EntryWriter& writer) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return EntryOutcome::Broken;
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr,
                                0, nullptr, 0) != UNZ_OK)
        return EntryOutcome::Broken;
    const std::u16string text = DecodeName(name, info.flag);
    const std::optional<fs::path> relative = EntryPath(text);
    if (!relative)
        return EntryOutcome::Refused;
    const bool isFolder = !text.empty() && (text.back() == u'/' || text.back() == u'\\');
    if (isFolder) {
        if (!relative->empty())
            writer.Push({WriteStep::Kind::Folder, destination / *relative, {}, {}});
        return EntryOutcome::Written;
    }
    if (relative->empty())
        return EntryOutcome::Refused;
    return ExtractFile(zip, destination / *relative, info, writer);
}

} // namespace

UnzipResult UnzipToFolder(const fs::path& archive, const fs::path& destination,
                          ProgressSink* window) {
    unzFile zip = OpenArchive(archive);
    if (!zip)
        return UnzipResult::Failed;
    unz_global_info64 global{};
    if (!MakeDirectories(destination) || unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        unzClose(zip);
        return UnzipResult::Failed;
    }
    bool complete = true;
    const ZPOS64_T count = global.number_entry;
    EntryWriter writer;
    for (ZPOS64_T i = 0; i < count; ++i) {
        EntryOutcome outcome = ExtractCurrent(zip, destination, writer);
        // A write that failed makes its entry broken: the extraction ends there.
        if (writer.Failed())
            outcome = EntryOutcome::Broken;
        complete = complete && outcome == EntryOutcome::Written;
        if (outcome == EntryOutcome::Broken || i + 1 == count)
            break;
        if (window)
            window->Post(ProgressMessage, kUnzipProgress, static_cast<intptr_t>(i * 100 / count));
        if (unzGoToNextFile(zip) != UNZ_OK) {
            complete = false;
            break;
        }
    }
    complete = writer.Finish() && complete;
    unzClose(zip);
    return complete ? UnzipResult::Complete : UnzipResult::Incomplete;
}

} // namespace net
