#pragma once

namespace platform {

// Sends the system's diagnostic lines to the logging category "quorvantel" (standard error),
// whose debug level QUORVANTEL_DEBUG=1 turns on. The Application does it.
void UseQtDiagnostics();

} // namespace platform
