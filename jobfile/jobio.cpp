#include "jobio.h"

#include "errors.h"

#include <QFile>
#include <QSaveFile>

namespace perciva::jobfile {

namespace {

[[noreturn]] void fail(const char *what, const QString &path, const QString &reason)
{
    throw FileError(QStringLiteral("%1 \"%2\": %3")
                        .arg(QLatin1String(what), path, reason)
                        .toStdString());
}

} // namespace

std::string readJobFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("Unable to open file", path, file.errorString());
    // Read one byte beyond the limit to tell a large file from one that is
    // exactly at it; devices that never end are cut there too.
    const QByteArray bytes = file.read(kMaxJobFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        fail("Unable to read file", path, file.errorString());
    if (bytes.size() > kMaxJobFileBytes)
        fail("Unable to read file", path,
             QStringLiteral("larger than %1 bytes, not a job file").arg(kMaxJobFileBytes));
    return bytes.toStdString();
}

void writeJobFile(const QString &path, std::string_view bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk, a file-size limit)
    // shows here: through Qt's write buffer it would go unnoticed and a
    // truncated file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail("Unable to create file", path, file.errorString());
    // Write the rest after a short write: the next write names the reason.
    for (std::string_view rest = bytes; !rest.empty();) {
        const qint64 written = file.write(rest.data(), qint64(rest.size()));
        if (written <= 0)
            fail("Unable to write file", path, file.errorString());
        rest.remove_prefix(std::size_t(written));
    }
    // Leaving without commit() discards the new bytes and keeps the old file.
    if (!file.commit())
        fail("Unable to write file", path, file.errorString());
}

} // namespace perciva::jobfile
