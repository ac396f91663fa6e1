// The LOG tab as the machine fills it for a long time: bounded, the newest
// lines kept, a first line that says how many were dropped, the reader's
// place kept; and what a hostile line sends (a stream without line end,
// random bytes) leaves the window answering within a second.

#include "filebytes.h"
#include "machinefixture.h"
#include "replylog.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace perciva;
using namespace perciva::testing;
using machine::kLogMaxCharacters;
using machine::kLogMaxLineLength;
using machine::kLogMaxLines;

Q_DECLARE_METATYPE(perciva::machine::LogBound)

namespace {

// The machine sends `bytes` from a thread of its own, as fast as the
// program reads; the test waits until the log has taken them all.
void talk(Connected &p, const QByteArray &bytes)
{
    std::atomic<bool> done{false};
    std::thread machine([&] {
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t n = ::write(p.pty.master(), bytes.constData() + at,
                                      size_t(std::min<qsizetype>(bytes.size() - at, 65536)));
            if (n > 0) {
                at += n;
            } else {
                pollfd fd{p.pty.master(), POLLOUT, 0};
                ::poll(&fd, 1, 50);
            }
        }
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 120000);
    machine.join();
    // The last bytes are in once a marker sent after them is.
    p.pty.reply("\x01");
    QTRY_VERIFY_WITH_TIMEOUT(p.f.Memo2->document()->lastBlock().text().endsWith(u'\x01'), 20000);
}

QStringList logLines(const Program &p)
{
    QStringList lines;
    for (QTextBlock b = p.f.Memo2->document()->firstBlock(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// The window answers within a second: a click goes out on the line.
void answers(Connected &p)
{
    p.pty.clearReceived();
    QElapsedTimer clock;
    clock.start();
    click(p.f.Button2);
    QTRY_COMPARE_WITH_TIMEOUT(p.pty.received(), QByteArray("z,5,"), 1000);
    QVERIFY(clock.elapsed() < 1000);
}

} // namespace

class LogTest : public QObject {
    Q_OBJECT
private slots:
    void longTalkKeepsTheNewestLinesAndCountsTheOthers();
    void keepsWhatItsFirstLineSays_data();
    void keepsWhatItsFirstLineSays();
    void readerKeepsTheLineWhileOlderOnesAreDropped();
    void streamWithoutLineEndIsBrokenAndBounded();
    void randomBytesShowAsTheirText();
    void executeOfAJobLargerThanTheLogKeepsItsEnd();
    void burstIsTakenInPiecesInOrder();
    void repliesStreamingInAreDrawnAFewTimesASecond();
};

void LogTest::longTalkKeepsTheNewestLinesAndCountsTheOthers()
{
    Connected p;
    const int total = 3 * kLogMaxLines;
    QByteArray bytes;
    for (int i = 0; i < total; ++i)
        bytes += "reply " + QByteArray::number(i) + "\r\n";
    talk(p, bytes);
    const QStringList lines = logLines(p);
    // The note, the newest lines in order, the marker's line.
    QVERIFY(lines.size() <= kLogMaxLines + 1);
    QCOMPARE(lines.last(), QStringLiteral("\x01"));
    const int kept = int(lines.size()) - 2;
    const int dropped = total - kept;
    QVERIFY(dropped > 0);
    QCOMPARE(lines.first(),
             QStringLiteral("[%1 older lines dropped: the log keeps the last %2 lines]")
                 .arg(dropped)
                 .arg(kLogMaxLines));
    for (int i = 0; i < kept; ++i)
        QCOMPARE(lines[1 + i], QStringLiteral("reply %1").arg(dropped + i));
    answers(p);

    // The user clears the log: it starts afresh, and counts afresh (how many
    // lines it keeps depends on how the replies were cut into reads).
    p.f.Memo2->clear();
    talk(p, bytes);
    const QStringList again = logLines(p);
    QCOMPARE(again.last(), QStringLiteral("\x01"));
    const int droppedAgain = total - (int(again.size()) - 2);
    QCOMPARE(again.first(),
             QStringLiteral("[%1 older lines dropped: the log keeps the last %2 lines]")
                 .arg(droppedAgain)
                 .arg(kLogMaxLines));
    QCOMPARE(again[1], QStringLiteral("reply %1").arg(droppedAgain));
}

void LogTest::keepsWhatItsFirstLineSays_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<machine::LogBound>("bound");
    // Short lines reach the line bound first, long ones the character bound.
    QTest::newRow("lines") << 8 << 3 * kLogMaxLines << machine::LogBound::Lines;
    QTest::newRow("characters") << 300 << 3 * kLogMaxCharacters / 300
                                << machine::LogBound::Characters;
}

// However the replies were cut into reads, the log holds as much as its
// first line promises, not less: the bound it names is full.
void LogTest::keepsWhatItsFirstLineSays()
{
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(machine::LogBound, bound);
    Connected p;
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i).rightJustified(width, '0') + "\n";
    talk(p, bytes);
    const QStringList lines = logLines(p);
    const int kept = int(lines.size()) - 2; // less the note and the marker's line
    QCOMPARE(lines.first(), machine::ReplyLog::droppedLinesNote(count - kept, bound));
    QCOMPARE(lines[1], QString::fromLatin1(QByteArray::number(count - kept).rightJustified(width, '0')));
    const int held = int(lines.size()) - 1;
    const qsizetype characters =
        p.f.Memo2->document()->characterCount() - p.f.Memo2->document()->firstBlock().length();
    if (bound == machine::LogBound::Lines) {
        QCOMPARE(held, kLogMaxLines);
    } else {
        QVERIFY(characters <= kLogMaxCharacters);
        // One line more would not have fitted.
        QVERIFY(characters + width + 1 > kLogMaxCharacters);
    }
}

void LogTest::readerKeepsTheLineWhileOlderOnesAreDropped()
{
    Connected p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet2);
    QByteArray bytes;
    for (int i = 0; i < kLogMaxLines - 100; ++i)
        bytes += "line " + QByteArray::number(i) + "\n";
    talk(p, bytes);
    QScrollBar *bar = p.f.Memo2->verticalScrollBar();
    bar->setValue(kLogMaxLines / 2);
    const QString reading = p.f.Memo2->cursorForPosition(QPoint(5, 5)).block().text();
    QVERIFY(reading.startsWith(QStringLiteral("line ")));

    QByteArray more;
    for (int i = 0; i < kLogMaxLines / 4; ++i)
        more += "more\n";
    talk(p, more);
    QVERIFY(logLines(p).first().contains(QStringLiteral("older lines dropped")));
    QCOMPARE(p.f.Memo2->cursorForPosition(QPoint(5, 5)).block().text(), reading);
}

// 50 MB without a line end: lines of at most the longest the log keeps, the
// newest text at the end, the log within its bound.
void LogTest::streamWithoutLineEndIsBrokenAndBounded()
{
    Connected p;
    QByteArray bytes(50 * 1000 * 1000, 'x');
    for (qsizetype i = 0; i < bytes.size(); i += 997)
        bytes[i] = char('a' + i % 26);
    talk(p, bytes);
    const QStringList lines = logLines(p);
    QVERIFY(p.f.Memo2->document()->characterCount() <= kLogMaxCharacters + 200);
    QString kept;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QVERIFY(lines[i].size() <= kLogMaxLineLength + 1);
        kept += lines[i];
    }
    QVERIFY(lines.first().contains(QStringLiteral("older lines dropped")));
    QVERIFY(kept.size() > kLogMaxCharacters / 2);
    QCOMPARE(kept, QString::fromLatin1(bytes.right(kept.size() - 1) + "\x01"));
    answers(p);
}

// Random bytes: the log holds the end of their text, decoded as one stream.
void LogTest::randomBytesShowAsTheirText()
{
    Connected p;
    QByteArray bytes(8 * 1000 * 1000, Qt::Uninitialized);
    QRandomGenerator random(20261215);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    talk(p, bytes);
    // (Compared without line ends: a line longer than the log keeps goes on
    // on the next line.)
    const QString whole = machine::ReplyDecoder().decode(bytes + "\x01").remove(u'\n');
    QStringList lines = logLines(p);
    QVERIFY(lines.takeFirst().contains(QStringLiteral("older lines dropped")));
    const QString kept = lines.join(QString());
    QVERIFY(kept.size() > kLogMaxCharacters / 2);
    QVERIFY(whole.endsWith(kept));
    answers(p);
}

// EXECUTE of a job whose log line is longer than the whole log keeps: the
// line goes on on lines of the longest the log keeps, the oldest of them are
// dropped and counted, and the log ends with the job's last line.
void LogTest::executeOfAJobLargerThanTheLogKeepsItsEnd()
{
    Connected p;
    // 400,000 numbered lines: 3.2 MB on the wire, 2.8 million characters in
    // the log line.
    QByteArray file, text;
    for (int i = 0; i < 400000; ++i) {
        const QByteArray line = QByteArray::number(1000000 + i);
        file += line + '\n';
        text += line;
    }
    QVERIFY(text.size() > kLogMaxCharacters);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.tavex"));
    QVERIFY(writeBytes(path, file));

    // The machine reads what comes while the program sends.
    std::atomic<bool> stop{false};
    std::thread machine([&] {
        char buffer[65536];
        while (!stop) {
            pollfd fd{p.pty.master(), POLLIN, 0};
            if (::poll(&fd, 1, 20) == 1)
                (void)::read(p.pty.master(), buffer, sizeof buffer);
        }
    });
    execute(p, path); // it is no job: sent all the same
    stop = true;
    machine.join();
    QCOMPARE(p.dialogs.errors, QStringList());

    // The note, the job line's last pieces, the empty line after it.
    QStringList lines = logLines(p);
    QCOMPARE(lines.takeLast(), QString());
    const QString note = lines.takeFirst();
    const qsizetype pieces = (text.size() + kLogMaxLineLength - 1) / kLogMaxLineLength;
    const qsizetype dropped = pieces - lines.size();
    QCOMPARE(note, machine::ReplyLog::droppedLinesNote(dropped, machine::LogBound::Characters));
    for (const QString &line : std::as_const(lines))
        QVERIFY(line.size() <= kLogMaxLineLength);
    const QString kept = lines.join(QString());
    QVERIFY(kept.size() > kLogMaxCharacters / 2);
    QCOMPARE(kept, QString::fromLatin1(text.mid(dropped * kLogMaxLineLength)));
    answers(p);
}

void LogTest::burstIsTakenInPiecesInOrder()
{
    // The machine sends a burst as fast as the line takes it: the log takes
    // it a piece at a turn of the event loop, so that the window answers
    // between the pieces, and shows every byte in order.
    Connected p;
    QByteArray burst;
    for (int i = 0; burst.size() < 256 * 1024; ++i)
        burst += "reply " + QByteArray::number(i) + ' ' + QByteArray(200, 'x') + '\n';
    QVERIFY(burst.count('\n') < kLogMaxLines && burst.size() < kLogMaxCharacters);
    qsizetype shown = 0;
    qsizetype mostAtOnce = 0;
    QTimer turn;
    connect(&turn, &QTimer::timeout, [&] {
        const qsizetype now = p.f.Memo2->document()->characterCount();
        mostAtOnce = std::max(mostAtOnce, now - shown);
        shown = now;
    });
    turn.start(0);
    talk(p, burst);
    QCOMPARE(logLines(p).join(u'\n'), QString::fromLatin1(burst) + u'\x01');
    QVERIFY2(mostAtOnce <= TLazSerial::kReadChunk,
             qPrintable(QStringLiteral("%1 characters at one turn").arg(mostAtOnce)));
}

void LogTest::repliesStreamingInAreDrawnAFewTimesASecond()
{
    // A reply every few ms, as at the line's full rate: each is in the log
    // at once, but the log is drawn about once in kLogRepaintEveryMs (a new
    // line has it drawn whole), not at each reply; its last change is drawn
    // too.
    Connected p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet2);
    QVERIFY(QTest::qWaitForWindowExposed(&p.form));
    QTest::qWait(100); // the tab's own drawing
    struct Drawings : QObject {
        QWidget *view = nullptr;
        QList<qint64> at; // ms since the stream started
        QElapsedTimer clock;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == view && event->type() == QEvent::Paint)
                at << clock.elapsed();
            return false;
        }
    } drawings;
    drawings.view = p.f.Memo2->viewport();
    qApp->installEventFilter(&drawings);
    drawings.clock.start();
    qint64 changed = 0;
    connect(p.f.Memo2->document(), &QTextDocument::contentsChanged, this,
            [&] { changed = drawings.clock.elapsed(); });
    for (int i = 0; i < 100; ++i) {
        p.pty.reply("ok " + QByteArray::number(i) + " x=135 y=70 z=40\r\n");
        QTest::qWait(4);
    }
    QTRY_VERIFY(logLines(p).contains(QStringLiteral("ok 99 x=135 y=70 z=40")));
    const qint64 streamed = drawings.clock.elapsed();
    QTRY_VERIFY(!drawings.at.isEmpty() && drawings.at.back() >= changed);
    qApp->removeEventFilter(&drawings);
    // (a drawing is at times followed by another as the scroll bar follows)
    const qint64 most = streamed * 3 / 2 / machine::kLogRepaintEveryMs + 3;
    QStringList times;
    for (qint64 ms : drawings.at)
        times << QString::number(ms);
    QVERIFY2(drawings.at.size() <= most, qPrintable(QStringLiteral("drawn %1 times in %2 ms, at %3 ms")
                                                        .arg(drawings.at.size())
                                                        .arg(streamed)
                                                        .arg(times.join(u' '))));
}

QTEST_MAIN(LogTest)
#include "tst_log.moc"
