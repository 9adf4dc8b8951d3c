#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace ui {

// One cell for a reader: the item and the generation of items it belongs to.
struct CellRequest {
    int index = -1;
    std::uint64_t generation = 0;
    friend bool operator==(const CellRequest&, const CellRequest&) = default;
};

// Which cells of the thumbnail list are read off the window's thread, in which order, and which
// results are kept, without a window or a thread. Only the screen shown last is wanted: its cells
// are handed out top row first to at most `readers` readers at once. A request for an item that
// scrolled away or belongs to an older generation is dropped before it is read, and refused when
// it was being read already.
class ThumbnailRequests {
public:
    static constexpr int kReaders = 2;

    explicit ThumbnailRequests(int readers = kReaders);

    // New items: every queued request is dropped and the cells still being read are refused.
    void NewGeneration();
    std::uint64_t Generation() const { return m_generation; }

    // Items from..to show now; needed (ascending) lists those of them still without their cell.
    // They become the queue, less those being read already; anything queued before is dropped, and
    // needed items outside from..to are ignored.
    void Show(int from, int to, const std::vector<int>& needed);
    // The next request for a free reader, counted as being read from now on; nothing when every
    // reader is busy or nothing is queued.
    std::optional<CellRequest> Next();
    // The reader of request is done and free again. True when its cell is to be shown (its
    // generation is current and its item still shows); false for one to drop, and for a request
    // that was not being read.
    bool Finished(const CellRequest& request);

    std::size_t Queued() const { return m_queue.size(); }
    std::size_t Reading() const { return m_reading.size(); }
    bool Idle() const { return m_queue.empty() && m_reading.empty(); }

private:
    bool BeingRead(int index) const;
    bool Shows(int index) const { return index >= m_from && index <= m_to; }

    std::size_t m_readers;
    std::uint64_t m_generation = 1;
    int m_from = 0;
    int m_to = -1;
    std::deque<int> m_queue;
    std::vector<CellRequest> m_reading;
};

} // namespace ui
