#pragma once
// A job file's bytes on disk, for both editions. Failures raise FileError
// naming the file and the reason.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace perciva::jobfile {

// A job file is a few hundred bytes; anything far larger is not one.
inline constexpr qint64 kMaxJobFileBytes = 4 * 1024 * 1024;

// The whole file, as it is on disk. A file that cannot be opened or read, or
// that is larger than kMaxJobFileBytes, raises FileError.
std::string readJobFile(const QString &path);
// The same bytes, as Qt holds them (EXECUTE sends megabytes without copying
// them once more).
QByteArray readJobBytes(const QString &path);

// Creates the file or replaces it, but only once the new bytes are completely
// written: a failed save (no such folder, no permission, a folder in the
// way, a full disk) raises FileError and leaves an existing file intact.
// Where the folder may not be written to but the file may (on Unix), the
// file is rewritten in place instead; a write that fails there raises
// FileError saying the file may now be incomplete. Returns whether a file
// was there before (and is now replaced).
bool writeJobFile(const QString &path, std::string_view bytes);

} // namespace perciva::jobfile
