#include "platform/Debug.h"

#include <QLoggingCategory>

#include "base/Diagnostics.h"

namespace platform {

namespace {

// Off by default; the environment switch turns the category's debug level on.
Q_LOGGING_CATEGORY(lcQuorvantel, "quorvantel", QtWarningMsg)

void WriteToCategory(std::string_view utf8) {
    qCDebug(lcQuorvantel).noquote() << QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

void UseQtDiagnostics() {
    if (base::DebugEnabled())
        const_cast<QLoggingCategory&>(lcQuorvantel()).setEnabled(QtDebugMsg, true);
    base::SetDiagnosticsBackEnd(WriteToCategory);
}

} // namespace platform
