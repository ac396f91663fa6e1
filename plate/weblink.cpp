// The logo link: a click on the logo opens the user guide (or the program's
// web page) in the desktop's viewer. The status line says so, and, where no
// viewer could be started (a PC without a web browser), where the guide lies.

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
    // A build tree's guide first: the full edition's build tree keeps the
    // reduced page at the place the Windows program carries it.
    if (guide.isEmpty())
        guide = buildTreeGuide(programDir);
    if (guide.isEmpty())
        guide = existingFile(QDir(programDir).filePath(QLatin1String(kBundledGuide)));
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
    if (address.isEmpty() || !address.isValid()) {
        announce(tr("No user guide was found beside the program"));
        return;
    }
    const QString where = address.isLocalFile() ? QDir::toNativeSeparators(address.toLocalFile())
                                                : address.toString();
    const QString what = address.isLocalFile() ? tr("the user guide")
                                                : tr("the program's web page");
    if (QDesktopServices::openUrl(address))
        announce(tr("Opening %1: %2").arg(what, where));
    else
        announce(tr("No web browser opened %1: it lies at %2").arg(what, where));
}

} // namespace perciva
