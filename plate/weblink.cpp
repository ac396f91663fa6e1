// The logo link: a click on the logo opens the user guide (or the program's
// web page) in the desktop's viewer. Whether a viewer could be started is not
// reported.

#include "unit2.h"

#include "weblink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace perciva::plate {

namespace {

QString existingFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.canonicalFilePath() : QString();
}

// The guide of the build tree that holds programDir, if any: the nearest
// folder at or above it that CMake configured.
QString buildTreeGuide(const QString &programDir)
{
    for (QDir dir(programDir); dir.exists(); ) {
        if (dir.exists(QStringLiteral("CMakeCache.txt")))
            return existingFile(dir.filePath(QLatin1String(kBuildTreeGuide)));
        if (!dir.cdUp())
            break;
    }
    return QString();
}

} // namespace

QUrl logoAddress(const QString &webPage, const QString &programDir)
{
    QString guide = existingFile(QDir(programDir).filePath(QLatin1String(kInstalledGuide)));
    if (guide.isEmpty())
        guide = buildTreeGuide(programDir);
    if (!guide.isEmpty())
        return QUrl::fromLocalFile(guide);
    return webPage.isEmpty() ? QUrl() : QUrl(webPage);
}

} // namespace perciva::plate

namespace perciva {

void TFrame2::Image1Click(QObject *)
{
    const QUrl address = plate::logoAddress(QString::fromLatin1(plate::kProgramWebPage),
                                            QCoreApplication::applicationDirPath());
    if (address.isValid())
        QDesktopServices::openUrl(address);
}

} // namespace perciva
