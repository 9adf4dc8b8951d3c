#include "fuzz/host/LaunchCommandFuzzBody.h"

#include "base/SettingsKeys.h"
#include "base/TextConvert.h"
#include "base/TextNumbers.h"
#include "host/LaunchCommand.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace host {
namespace {

bool SameCommand(const LaunchCommand& a, const LaunchCommand& b) {
    return a.searchText == b.searchText && a.hostWindow == b.hostWindow &&
           a.startCategory == b.startCategory && a.insertMode == b.insertMode;
}

} // namespace

void FuzzLaunchCommand(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string line = base::Utf8ToUtf16(bytes);
    const std::u16string token = base::Utf8ToUtf16(base::settings::kLaunchTokenDefault);

    const std::optional<LaunchCommand> command = ParseLaunchCommand(line, token);
    const std::optional<LaunchCommand> again = ParseLaunchCommand(line, token);
    if (command.has_value() != again.has_value() || (command && !SameCommand(*command, *again)))
        std::abort();
    // The flag is compared exactly: a token one character longer never takes the same line.
    if (command && ParseLaunchCommand(line, token + u'6'))
        std::abort();
    if (command && !command->searchText.empty() &&
        (!command->startCategory.empty() || !command->insertMode.empty()))
        std::abort();
    (void)base::LeadingInteger(line);
}

} // namespace host
