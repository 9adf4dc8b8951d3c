#include "platform/Debug.h"

#include <QLoggingCategory>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Off by default; the environment switch turns the category's debug level on once.
Q_LOGGING_CATEGORY(lcQuorvantel, "quorvantel", QtWarningMsg)

bool ReadSwitch() {
    const char* value = std::getenv("QUORVANTEL_DEBUG");
    bool on = value && std::strcmp(value, "1") == 0;
    if (on)
        const_cast<QLoggingCategory&>(lcQuorvantel()).setEnabled(QtDebugMsg, true);
    return on;
}

} // namespace

bool DebugEnabled() {
    static const bool enabled = ReadSwitch();
    return enabled;
}

void DebugOutput(std::u16string_view text) {
    if (DebugEnabled())
        qCDebug(lcQuorvantel).noquote() << QString::fromUtf16(text.data(), qsizetype(text.size()));
}

void DebugOutput(std::string_view utf8) {
    if (DebugEnabled())
        qCDebug(lcQuorvantel).noquote() << QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace platform
