#include "replylog.h"

#include "machinelink.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace perciva::machine {

namespace {

// Marks the first line that counts the dropped lines (the user may edit it
// away like any other line: then a new one is put in).
constexpr int kNoteState = 0x4c6f67;

bool isNote(const QTextBlock &block)
{
    return block.isValid() && block.userState() == kNoteState;
}

// Breaks lines that would grow past the longest line the log keeps;
// `lineLength` is the length of the line the text goes on. A character made
// of two UTF-16 units is never cut.
QString breakLongLines(const QString &text, qsizetype lineLength)
{
    QString broken;
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            lineLength = 0;
        } else {
            if (lineLength >= kLogMaxLineLength && !c.isLowSurrogate()) {
                if (!changed) {
                    broken.reserve(text.size() + text.size() / kLogMaxLineLength + 1);
                    broken.append(QStringView(text).first(i));
                    changed = true;
                }
                broken += u'\n';
                lineLength = 0;
            }
            ++lineLength;
        }
        if (changed)
            broken += c;
    }
    return changed ? broken : text;
}

} // namespace

QString ReplyLog::droppedLinesNote(qint64 dropped, LogBound bound)
{
    if (bound == LogBound::Characters)
        return QCoreApplication::translate(
                   "perciva::TFrame2", "[%1 older lines dropped: the log keeps the last %2 characters]")
            .arg(dropped)
            .arg(kLogMaxCharacters);
    return QCoreApplication::translate("perciva::TFrame2",
                                       "[%1 older lines dropped: the log keeps the last %2 lines]")
        .arg(dropped)
        .arg(kLogMaxLines);
}

void ReplyLog::received(QPlainTextEdit &log, const QByteArray &bytes)
{
    append(log, decoder_.decode(bytes));
}

void ReplyLog::addLine(QPlainTextEdit &log, const QString &line)
{
    const bool startsLine = log.document()->lastBlock().text().isEmpty();
    append(log, (startsLine ? QString() : QStringLiteral("\n")) + line + QLatin1Char('\n'));
}

void ReplyLog::append(QPlainTextEdit &log, const QString &text)
{
    if (text.isEmpty())
        return;
    const qsizetype lineLength = log.document()->lastBlock().length() - 1;
    appendAtEnd(log, breakLongLines(text, lineLength), [&] { return dropOldest(log); });
    paceRepaints(log);
}

void ReplyLog::paceRepaints(QPlainTextEdit &log)
{
    // A new line has the memo drawn whole: a line each few ms would have it
    // drawn hundreds of times a second. The text is in the memo at once;
    // only its drawing waits.
    QWidget *view = &log; // and its scroll bars
    if (!drawn_.isValid() || drawn_.hasExpired(kLogRepaintEveryMs)) {
        drawn_.start();
        return;
    }
    if (held_.isActive())
        return;
    view->setUpdatesEnabled(false);
    held_.setSingleShot(true);
    held_.callOnTimeout(view, [this, view] {
        view->setUpdatesEnabled(true); // draws it whole
        drawn_.start();
    }, Qt::SingleShotConnection);
    held_.start(int(std::max<qint64>(1, kLogRepaintEveryMs - drawn_.elapsed())));
}

int ReplyLog::dropOldest(QPlainTextEdit &log)
{
    QTextDocument &document = *log.document();
    const QTextBlock first = document.firstBlock();
    const bool hasNote = isNote(first);
    const int lines = document.blockCount() - (hasNote ? 1 : 0);
    qint64 characters = document.characterCount() - (hasNote ? first.length() : 0);
    if (lines <= kLogMaxLines && characters <= kLogMaxCharacters)
        return 0;

    // Down to both bounds exactly, so that the log holds what its note
    // promises; the last line (still growing) stays. Once the log is full,
    // each read drops about as many lines as it brought: one cut a read.
    const QTextBlock firstKept = hasNote ? first.next() : first;
    QTextBlock keep = firstKept;
    int drop = 0;
    LogBound bound = LogBound::Lines;
    while (keep != document.lastBlock() &&
           (lines - drop > kLogMaxLines || characters > kLogMaxCharacters)) {
        bound = lines - drop > kLogMaxLines ? LogBound::Lines : LogBound::Characters;
        characters -= keep.length();
        keep = keep.next();
        ++drop;
    }
    // Counted since the note was put in (the user may have cleared the log).
    dropped_ = (hasNote ? dropped_ : 0) + drop;

    QTextCursor cut(&document);
    cut.beginEditBlock();
    cut.setPosition(firstKept.position());
    cut.setPosition(keep.position(), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    // The note, on the first line.
    cut.movePosition(QTextCursor::Start);
    if (hasNote) {
        cut.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cut.insertText(droppedLinesNote(dropped_, bound));
    } else {
        cut.insertText(droppedLinesNote(dropped_, bound) + QLatin1Char('\n'));
        document.firstBlock().setUserState(kNoteState);
        document.firstBlock().next().setUserState(-1);
    }
    cut.endEditBlock();
    return drop - (hasNote ? 0 : 1);
}

} // namespace perciva::machine
