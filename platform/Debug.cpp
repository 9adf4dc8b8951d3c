#include "platform/Debug.h"

#include <QLoggingCategory>
#include <mutex>

#include "base/Diagnostics.h"

namespace platform {

namespace {

// Off by default; the environment switch turns the category's debug level on.
Q_LOGGING_CATEGORY(lcQuorvantel, "quorvantel", QtWarningMsg)

// Only called while diagnostics are on. The category's debug level is turned on at the first line
// rather than at start-up, where the logging rules applied later would turn it off again.
void WriteToCategory(std::string_view utf8) {
    static std::once_flag once;
    std::call_once(
        once, [] { const_cast<QLoggingCategory&>(lcQuorvantel()).setEnabled(QtDebugMsg, true); });
    qCDebug(lcQuorvantel).noquote() << QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

void UseQtDiagnostics() {
    base::SetDiagnosticsBackEnd(WriteToCategory);
}

} // namespace platform
