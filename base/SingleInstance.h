#pragma once

#include <filesystem>
#include <string>

namespace base {

// The single-instance token: an exclusive lock on a file named after the token in
// $XDG_RUNTIME_DIR (else /tmp), held while the object lives. The lock goes with the process, so
// a crashed instance never blocks the next one.
class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this object now holds the lock of name (true at once when it holds one); false
    // when another process holds it, the file cannot be opened, or the name is not a safe name
    // (so the file always stays in the runtime folder).
    bool Acquire(const std::u16string& name);
    void Release();
    bool Held() const { return m_fd >= 0; }

    // The lock file used for name; empty for a name that is not a safe name.
    static std::filesystem::path LockFile(const std::u16string& name);

private:
    int m_fd = -1;
};

} // namespace base
