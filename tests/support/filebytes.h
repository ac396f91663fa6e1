#pragma once
// Reading and writing a test's files byte for byte, a file's bytes made of
// lines, and matching an error message against a pattern that names the
// file.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace perciva::testing {

// The file's bytes, or "<missing>" when it cannot be read.
inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The lines as a file's bytes, each ended by LF.
inline QByteArray lf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

#ifdef PERCIVA_WORKED_EXAMPLE
// The worked example's job file (hole slot 1 and the circle open), as SAVE
// writes it: the one copy in tests/support/worked-example.tavex.
inline QByteArray workedExample()
{
    return readBytes(QStringLiteral(PERCIVA_WORKED_EXAMPLE));
}
#endif

// Whether the whole message matches the pattern, with "%1" standing for the
// path (taken as it is, not as a pattern).
inline bool matches(const QString &pattern, const QString &path, const QString &message)
{
    QString expanded = pattern;
    expanded.replace(QStringLiteral("%1"), QRegularExpression::escape(path));
    return QRegularExpression(QRegularExpression::anchoredPattern(expanded),
                              QRegularExpression::DotMatchesEverythingOption)
        .match(message)
        .hasMatch();
}

} // namespace perciva::testing
