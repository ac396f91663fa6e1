#pragma once
// The LOG tab's memo as the machine fills it: what arrives is decoded across
// reads and appended at the end without moving what the user reads, and the
// log stays bounded however long the machine talks.
//
// Bounds: at most kLogMaxLines lines and kLogMaxCharacters characters (about
// 4 MB of text, some 20 MB of memory with the memo's own structures, whatever
// arrives); a line longer than kLogMaxLineLength characters goes on on the
// next line. When a bound is passed, the oldest lines are dropped, as many
// as it takes to be within both bounds again, and the first line of the log
// says how many have been dropped so far and which bound held them to what
// is kept: the log keeps what its first line says it keeps.

#include "replydecoder.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

class QByteArray;
class QPlainTextEdit;
class QTextBlock;

namespace perciva::machine {

constexpr int kLogMaxLines = 20000;
constexpr int kLogMaxLineLength = 1024;
constexpr int kLogMaxCharacters = 2000000;
// While replies stream in, the memo is drawn again at most once in this
// many ms (each new line has it drawn whole).
constexpr int kLogRepaintEveryMs = 30;

// The bound that made the log drop lines.
enum class LogBound { Lines, Characters };

class ReplyLog {
public:
    // Bytes as the machine sent them.
    void received(QPlainTextEdit &log, const QByteArray &bytes);
    // One whole line of the program's own (EXECUTE's), on a line of its own.
    void addLine(QPlainTextEdit &log, const QString &line);

    // How many lines have been dropped so far.
    qint64 droppedLines() const { return dropped_; }

    // The first line of a log that has dropped lines, naming the bound that
    // held it to the lines it keeps.
    static QString droppedLinesNote(qint64 dropped, LogBound bound);

private:
    void append(QPlainTextEdit &log, const QString &text);
    // Holds the memo's next drawing back until kLogRepaintEveryMs have
    // passed since the last.
    void paceRepaints(QPlainTextEdit &log);
    // Drops the oldest lines when a bound is passed; returns how many lines
    // fewer the log holds before what was kept.
    int dropOldest(QPlainTextEdit &log);

    ReplyDecoder decoder_;
    qint64 dropped_ = 0;
    QElapsedTimer drawn_; // since the memo was last let draw a change
    QTimer held_;         // lets it draw again
};

} // namespace perciva::machine
