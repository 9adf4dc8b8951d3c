// velmora-skin: writes the skin images at build time, or checks a folder of them.
//   velmora-skin [FOLDER]       write every file (default: QuorvantelSkin beside this program)
//   velmora-skin --check FOLDER verify every file, its size and every sprite cell

#include "tools/skin/SkinChecker.h"
#include "tools/skin/SkinWriter.h"
#include "ui/skin/SkinFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdlib>

namespace {

int Report(const QStringList& problems, const QString& done) {
    QTextStream err(stderr);
    for (const QString& problem : problems)
        err << problem << '\n';
    if (!problems.isEmpty())
        return 1;
    QTextStream(stdout) << done << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs no screen: the off-screen platform serves when nothing else is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("--check")) {
        if (args.size() != 2) {
            QTextStream(stderr) << "usage: velmora-skin --check FOLDER\n";
            return 2;
        }
        return Report(skin::SkinChecker::Check(args[1]),
                      QStringLiteral("%1: skin complete").arg(args[1]));
    }
    if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith(QLatin1Char('-')))) {
        QTextStream(stderr) << "usage: velmora-skin [FOLDER] | --check FOLDER\n";
        return 2;
    }
    const QString folder =
        args.isEmpty()
            ? QDir(QCoreApplication::applicationDirPath()).filePath(skin::kSkinFolderName)
            : args.first();
    return Report(skin::SkinWriter::WriteAll(folder),
                  QStringLiteral("%1: skin written").arg(folder));
}
