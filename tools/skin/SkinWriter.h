#pragma once

#include "ui/skin/SkinFiles.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace skin {

// Writes every file of the skin folder.
class SkinWriter {
public:
    // The picture of one file of the list, already in the file's pixel format.
    static QImage Render(const SkinFile& file);

    // Creates folder when missing and writes every file of SkinFileList() into it. Returns the
    // problems met (a file that could not be written); empty on success.
    static QStringList WriteAll(const QString& folder);
};

} // namespace skin
