#include "base/RegularFile.h"
#include "base/TextConvert.h"
#include "base/WriteAll.h"
#include "net/Archive.h"

#include "net/EntryPath.h"
#include "net/FileHelpers.h"

#include "xml/TextCodec.h"

#include <atomic>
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

// One step of the extraction for the writing thread. Each entry's steps end with one that closes
// it: Folder, Close, CloseBroken, Skip (a refused entry) or Stop (the archive cannot be read on).
struct WriteStep {
    enum class Kind { Folder, Open, Data, Close, CloseBroken, Skip, Stop };
    Kind kind = Kind::Data;
    fs::path path;          // Folder, Open
    std::vector<char> data; // Data
    tm_unz date{};          // Close
};

bool EndsEntry(WriteStep::Kind kind) {
    return kind != WriteStep::Kind::Open && kind != WriteStep::Kind::Data;
}

// Entries are inflated on up to two threads ("lanes"; entry i on lane i % lanes) and written on a
// thread of their own, strictly in entry order, so the folder ends up exactly as one thread would
// leave it: a later entry of the same name wins, and nothing after a broken entry or a failed
// write is written (what a lane inflated past it is dropped). Memory stays bounded: a lane waits
// while all its buffers or too many of its steps are in flight.
class EntryWriter {
public:
    EntryWriter(size_t lanes, uint64_t count, ProgressSink* window)
        : m_lanes(lanes), m_count(count), m_window(window), m_thread([this] { Run(); }) {}
    ~EntryWriter() { Finish(); }
    EntryWriter(const EntryWriter&) = delete;
    EntryWriter& operator=(const EntryWriter&) = delete;

    // False once the writing has ended early: the lane should stop.
    bool Push(size_t lane, WriteStep step) {
        Lane& own = m_lanes[lane];
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopped || own.steps.size() < kMaxSteps; });
        if (m_stopped)
            return false;
        own.steps.push_back(std::move(step));
        m_changed.notify_all();
        return true;
    }
    // A buffer of kCopyBuffer bytes; waits while every buffer of the lane is in flight. Empty once
    // the writing has ended early.
    std::vector<char> TakeBuffer(size_t lane) {
        Lane& own = m_lanes[lane];
        std::unique_lock lock(m_mutex);
        m_changed.wait(
            lock, [&] { return m_stopped || !own.spare.empty() || own.buffers < kMaxBuffers; });
        if (m_stopped)
            return {};
        if (own.spare.empty()) {
            ++own.buffers;
            return std::vector<char>(kCopyBuffer);
        }
        std::vector<char> buffer = std::move(own.spare.back());
        own.spare.pop_back();
        buffer.resize(kCopyBuffer);
        return buffer;
    }
    void GiveBack(size_t lane, std::vector<char> buffer) {
        std::lock_guard lock(m_mutex);
        m_lanes[lane].spare.push_back(std::move(buffer));
        m_changed.notify_all();
    }
    bool Stopped() const {
        std::lock_guard lock(m_mutex);
        return m_stopped;
    }
    // Waits until every entry is written or the writing ended early; true when every entry was
    // written whole.
    bool Finish() {
        if (m_thread.joinable())
            m_thread.join();
        return m_complete;
    }

private:
    static constexpr size_t kMaxBuffers = 32;
    static constexpr size_t kMaxSteps = 1024;

    struct Lane {
        std::deque<WriteStep> steps;
        std::vector<std::vector<char>> spare;
        size_t buffers = 0;
    };

    WriteStep Next(size_t lane) {
        Lane& own = m_lanes[lane];
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !own.steps.empty(); });
        WriteStep step = std::move(own.steps.front());
        own.steps.pop_front();
        m_changed.notify_all();
        return step;
    }

    void Run() {
        bool complete = true;
        for (uint64_t entry = 0; entry < m_count; ++entry) {
            const size_t lane = entry % m_lanes.size();
            WriteStep step;
            do {
                step = Next(lane);
                if (!m_failed && !Apply(step)) {
                    m_failed = true;
                    CloseFile();
                }
                if (step.kind == WriteStep::Kind::Data)
                    GiveBack(lane, std::move(step.data));
            } while (!EndsEntry(step.kind));
            // A write that failed makes its entry broken: the extraction ends there.
            const bool broken = m_failed || step.kind == WriteStep::Kind::CloseBroken ||
                                step.kind == WriteStep::Kind::Stop;
            complete = complete && step.kind != WriteStep::Kind::Skip && !broken;
            if (broken || entry + 1 == m_count)
                break;
            if (m_window)
                m_window->Post(ProgressMessage, kUnzipProgress,
                               static_cast<intptr_t>(entry * 100 / m_count));
        }
        CloseFile();
        m_complete = complete;
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

    bool Apply(const WriteStep& step) {
        switch (step.kind) {
        case WriteStep::Kind::Folder:
            return MakeDirectories(step.path);
        case WriteStep::Kind::Open:
            if (step.path.has_parent_path())
                MakeDirectories(step.path.parent_path());
            // A link, named pipe or device standing at the target is replaced by the file, never
            // written through: a pipe would hold the writer, a link lead outside the folder.
            m_fd = base::OpenRegularFileForWriting(step.path);
            return m_fd >= 0;
        case WriteStep::Kind::Data:
            return base::WriteAll(m_fd, {step.data.data(), step.data.size()}) == 0;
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
        case WriteStep::Kind::Skip:
        case WriteStep::Kind::Stop:
            return true;
        }
        return false;
    }

    bool CloseFile() {
        if (m_fd < 0)
            return true;
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        return closed;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Lane> m_lanes;
    const uint64_t m_count;
    ProgressSink* const m_window;
    bool m_stopped = false;  // the writing ended, early or not
    bool m_failed = false;   // a write failed (writing thread only)
    bool m_complete = false; // read after the join
    int m_fd = -1;           // the file the writing thread has open
    std::thread m_thread;    // last, so that it starts after the members above
};

// Inflates the current entry into the lane's steps, closing the entry with its last step.
EntryOutcome ExtractFile(unzFile zip, const fs::path& target, const unz_file_info64& info,
                         EntryWriter& writer, size_t lane) {
    if (unzOpenCurrentFilePassword(zip, nullptr) != UNZ_OK) {
        writer.Push(lane, {WriteStep::Kind::CloseBroken, {}, {}, {}});
        return EntryOutcome::Broken;
    }
    writer.Push(lane, {WriteStep::Kind::Open, target, {}, {}});
    int got = 0;
    for (;;) {
        std::vector<char> buffer = writer.TakeBuffer(lane);
        if (buffer.empty()) {
            unzCloseCurrentFile(zip);
            return EntryOutcome::Broken; // the writing has ended: nothing more is wanted
        }
        got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got <= 0) {
            writer.GiveBack(lane, std::move(buffer));
            break;
        }
        buffer.resize(static_cast<size_t>(got));
        writer.Push(lane, {WriteStep::Kind::Data, {}, std::move(buffer), {}});
    }
    const bool checked = unzCloseCurrentFile(zip) == UNZ_OK; // the CRC is checked here
    if (got != 0 || !checked) {
        writer.Push(lane, {WriteStep::Kind::CloseBroken, {}, {}, {}});
        return EntryOutcome::Broken;
    }
    writer.Push(lane, {WriteStep::Kind::Close, {}, {}, info.tmu_date});
    return EntryOutcome::Written;
}

// The entry's name decides where it goes; a refused name or a folder entry ends it at once.
EntryOutcome ExtractCurrent(unzFile zip, const fs::path& destination, EntryWriter& writer,
                            size_t lane) {
    unz_file_info64 info{};
    std::string name;
    bool read = unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK;
    if (read) {
        name.resize(info.size_filename);
        read = unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()),
                                       nullptr, 0, nullptr, 0) == UNZ_OK;
    }
    if (!read) {
        writer.Push(lane, {WriteStep::Kind::CloseBroken, {}, {}, {}});
        return EntryOutcome::Broken;
    }
    const std::u16string text = DecodeName(name, info.flag);
    const std::optional<fs::path> relative = EntryPath(text);
    const bool isFolder = !text.empty() && (text.back() == u'/' || text.back() == u'\\');
    if (!relative || (!isFolder && relative->empty())) {
        writer.Push(lane, {WriteStep::Kind::Skip, {}, {}, {}});
        return EntryOutcome::Refused;
    }
    if (isFolder) {
        // The destination itself ("./") needs nothing.
        writer.Push(lane,
                    relative->empty()
                        ? WriteStep{WriteStep::Kind::Folder, destination, {}, {}}
                        : WriteStep{WriteStep::Kind::Folder, destination / *relative, {}, {}});
        return EntryOutcome::Written;
    }
    return ExtractFile(zip, destination / *relative, info, writer, lane);
}

// Inflates entries lane, lane + lanes, ... of the archive until the last, a broken one, or the
// end of the writing.
void InflateLane(unzFile zip, size_t lane, size_t lanes, uint64_t count,
                 const fs::path& destination, EntryWriter& writer) {
    bool placed = unzGoToFirstFile(zip) == UNZ_OK;
    for (size_t skip = 0; placed && skip < lane; ++skip)
        placed = unzGoToNextFile(zip) == UNZ_OK;
    for (uint64_t entry = lane; entry < count; entry += lanes) {
        if (!placed) {
            writer.Push(lane, {WriteStep::Kind::Stop, {}, {}, {}});
            return;
        }
        if (ExtractCurrent(zip, destination, writer, lane) == EntryOutcome::Broken ||
            writer.Stopped())
            return;
        for (size_t skip = 0; placed && skip < lanes && entry + skip + 1 < count; ++skip)
            placed = unzGoToNextFile(zip) == UNZ_OK;
    }
}

// Entries inflate on two threads once an archive has enough of them to be worth it.
constexpr uint64_t kEntriesForTwoLanes = 16;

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
    const uint64_t count = global.number_entry;
    if (count == 0) {
        unzClose(zip);
        return UnzipResult::Complete;
    }
    // The second lane reads the same archive through a handle of its own.
    unzFile second = count >= kEntriesForTwoLanes && std::thread::hardware_concurrency() > 1
                         ? OpenArchive(archive)
                         : nullptr;
    const size_t lanes = second ? 2 : 1;
    bool complete = false;
    {
        EntryWriter writer(lanes, count, window);
        std::thread other;
        if (second)
            other = std::thread([&] { InflateLane(second, 1, lanes, count, destination, writer); });
        InflateLane(zip, 0, lanes, count, destination, writer);
        if (other.joinable())
            other.join();
        complete = writer.Finish();
    }
    if (second)
        unzClose(second);
    unzClose(zip);
    return complete ? UnzipResult::Complete : UnzipResult::Incomplete;
}

} // namespace net
