#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "base/Links.h"
#include "platform/Window.h"
#include "platform/WindowWidget.h"

namespace platform {

bool OpenLink(std::u16string_view address) {
    if (!base::IsOpenableLink(address))
        return false;
    QString text = QString::fromUtf16(address.data(), qsizetype(address.size()));
    QUrl url(text, QUrl::TolerantMode);
    // The parsed address must still be an http(s) one: a malformed text must not become another.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

std::u16string ConvertFileFilter(std::u16string_view filter) {
    std::vector<std::u16string> parts;
    std::u16string current;
    for (char16_t c : filter) {
        if (c == u'|') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(current);
    std::u16string result;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::u16string patterns = parts[i + 1];
        for (char16_t& c : patterns)
            if (c == u';')
                c = u' ';
        std::u16string description = parts[i];
        std::size_t open = description.find(u'(');
        if (open != std::u16string::npos)
            description = description.substr(0, open);
        if (!result.empty())
            result += u";;";
        result += description + u" (" + patterns + u")";
    }
    return result;
}

std::optional<std::vector<std::filesystem::path>> ShowOpenFileDialog(Window* owner,
                                                                     const std::u16string& title,
                                                                     std::u16string_view filter,
                                                                     bool multiSelect) {
    QWidget* parent = owner ? owner->Widget() : nullptr;
    QString caption = QString::fromStdU16String(title);
    QString filters = QString::fromStdU16String(ConvertFileFilter(filter));
    QStringList chosen;
    if (multiSelect) {
        chosen = QFileDialog::getOpenFileNames(parent, caption, QString(), filters);
    } else {
        QString one = QFileDialog::getOpenFileName(parent, caption, QString(), filters);
        if (!one.isEmpty())
            chosen << one;
    }
    if (chosen.isEmpty())
        return std::nullopt;
    std::vector<std::filesystem::path> files;
    for (const QString& name : chosen)
        files.emplace_back(name.toStdString());
    return files;
}

} // namespace platform
