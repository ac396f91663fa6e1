// The serial line end to end on real pseudo-terminals: connecting through the
// port-settings dialog, what reaches the log and ends the waiting state, the
// faults a user meets, EXIT, and the machine simulator.

#include "machinefixture.h"
#include "ordinaryuser.h"
#include "ahead.h"
#include "portsettingsdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <QSerialPort>

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

using namespace perciva;
using namespace perciva::testing;

Q_DECLARE_METATYPE(perciva::SerialSettings)

class SerialLinkTest : public QObject {
    Q_OBJECT
private slots:
    void connectOpensWithTheChosenSettings_data();
    void connectOpensWithTheChosenSettings();
    void connectSetsUpThePanel();
    void cancelOpensTheStoredSettings();
    void cancelAtFirstConnectOpensTheDefaultDevice();
    void openFailureLeavesTheProgramUsable();
    void somethingElseThanADeviceIsToldSo_data();
    void somethingElseThanADeviceIsToldSo();
    void permissionDeniedTellsHowToGetAccess_data();
    void permissionDeniedTellsHowToGetAccess();
    void busyDeviceSaysWhoHoldsIt_data();
    void busyDeviceSaysWhoHoldsIt();
    void staleLockFileOfAnotherUserDoesNotStopAConnection();
    void disconnectClosesThePortAndSendsNothing();
    void onlyTheExactCaptionReadyConnects();
    void receivedBytesAreAppendedAsTheyCome_data();
    void receivedBytesAreAppendedAsTheyCome();
    void repliesEndTheWaitingState();
    void bytesOutsideTheWaitingStateOnlyGoToTheLog();
    void stopWaitingEndsTheWaitingStateAndSendsNothing();
    void logKeepsTheReadersPlace();
    void logFollowsTheEndWhenTheReaderIsThere();
    void deviceVanishingClosesThePortOnceAndReconnectWorks();
    void exitWithThePortOpenEndsTheProgramAndClosesThePort();
    void portSettingsDialogShowsAndReturnsTheSettings();
    void portSettingsDialogCancelChangesNothing();
    void dialogsDrawnAheadNeverShowAndLeaveNothing();
    void simulatorAnswersJogsAndTests();
    void slowSimulatorAnswersEveryCommand();
};

namespace {

speed_t speedOf(qint32 baud)
{
    switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return 0;
    }
}

QString logText(const Program &p)
{
    return p.f.Memo2->toPlainText();
}

// The machine sends bytes; START coming back on shows the program read them.
void replyAndWait(Connected &p, const QByteArray &bytes)
{
    p.f.Button9->setEnabled(false);
    p.pty.reply(bytes);
    QTRY_VERIFY(p.f.Button9->isEnabled());
}

// The box of a READY whose device is not there.
QString noSuchDevice(const QString &device)
{
    return "Could not open device " + device +
           "\nThere is no such device: is the machine's cable plugged in? Plug it in, or choose the device it "
           "is on in the port settings.";
}

// READY as an ordinary user presses it: root may open any device, even one
// without access rights for it or held for exclusive use by another program.
void connectAsOrdinaryUser(Program &p, const QString &device)
{
    OrdinaryUser user;
    connectTo(p, device);
}

} // namespace

void SerialLinkTest::connectOpensWithTheChosenSettings_data()
{
    using S = SerialSettings;
    QTest::addColumn<SerialSettings>("settings");
    QTest::newRow("115200 8N1 RTS/CTS") << S{};
    QTest::newRow("9600 8N2 none") << S{{}, 9600, 8, S::Parity::None, S::StopBits::Two, S::FlowControl::None};
    QTest::newRow("57600 8N1 XON/XOFF")
        << S{{}, 57600, 8, S::Parity::None, S::StopBits::One, S::FlowControl::Software};
}

// The line's settings as the driver holds them once the port is open.
void SerialLinkTest::connectOpensWithTheChosenSettings()
{
    QFETCH(SerialSettings, settings);
    Program p;
    Pty pty;
    settings.device = pty.path;
    p.dialogs.portAnswers.push_back(settings);
    click(p.f.Button8);
    QVERIFY(p.dialogs.errors.isEmpty());
    QVERIFY(p.f.LazCom->Active());
    QCOMPARE(p.dialogs.portDialogs.size(), 1);
    QCOMPARE(p.dialogs.portDialogs[0], SerialSettings{}); // filled in from the component
    QCOMPARE(p.f.LazCom->settings(), settings);

    const termios t = pty.settings();
    QCOMPARE(cfgetospeed(&t), speedOf(settings.baudRate));
    QCOMPARE(cfgetispeed(&t), speedOf(settings.baudRate));
    // (A pseudo-terminal always keeps 8 data bits without parity.)
    QCOMPARE(bool(t.c_cflag & CSTOPB), settings.stopBits == SerialSettings::StopBits::Two);
    QCOMPARE(bool(t.c_cflag & CRTSCTS), settings.flowControl == SerialSettings::FlowControl::Hardware);
    QCOMPARE(bool(t.c_iflag & IXON), settings.flowControl == SerialSettings::FlowControl::Software);
    // Raw: no line-end conversion, no echo, bytes as they are.
    QVERIFY(!(t.c_oflag & OPOST));
    QVERIFY(!(t.c_lflag & (ICANON | ECHO)));
    QVERIFY(!(t.c_iflag & (ICRNL | INLCR)));
}

void SerialLinkTest::connectSetsUpThePanel()
{
    Connected p;
    QCOMPARE(p.f.Button8->text(), QStringLiteral("DISCONNECT"));
    QVERIFY(p.f.Button9->isEnabled());
    for (QWidget *w : {p.f.Button2, p.f.Button3, p.f.Button4, p.f.Button5, p.f.ToggleBox2,
                       p.f.Button6, p.f.Button7})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(p.f.xhere, 0);
    QCOMPARE(p.f.yhere, 0);
    QCOMPARE(p.f.zhere, 40);
    QVERIFY(!p.f.Panel2->isVisible());
    QCOMPARE(p.pty.received(), QByteArray());
}

void SerialLinkTest::cancelOpensTheStoredSettings()
{
    Connected p;
    click(p.f.Button8); // disconnect
    QVERIFY(!p.f.LazCom->Active());
    click(p.f.Button8); // READY, and Cancel in the dialog
    QCOMPARE(p.dialogs.portDialogs.size(), 2);
    QCOMPARE(p.dialogs.portDialogs[1].device, p.pty.path);
    QVERIFY(p.dialogs.errors.isEmpty());
    QVERIFY(p.f.LazCom->Active());
    click(p.f.Button2);
    QTRY_COMPARE(p.pty.received(), QByteArray("z,5,"));
}

void SerialLinkTest::cancelAtFirstConnectOpensTheDefaultDevice()
{
    if (QFile::exists(QStringLiteral("/dev/ttyUSB0")))
        QSKIP("this machine has a /dev/ttyUSB0");
    Program p;
    click(p.f.Button8); // Cancel
    QCOMPARE(p.dialogs.errors, QStringList{noSuchDevice(QStringLiteral("/dev/ttyUSB0"))});
    QCOMPARE(p.f.LazCom->settings(), SerialSettings{});
}

void SerialLinkTest::openFailureLeavesTheProgramUsable()
{
    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    const QString missing = QStringLiteral("/dev/perciva-no-such-device");
    connectTo(p, missing);
    QCOMPARE(p.dialogs.errors, QStringList{noSuchDevice(missing)});
    // Everything before the open stays done.
    QCOMPARE(p.f.Button8->text(), QStringLiteral("DISCONNECT"));
    QVERIFY(p.f.Button9->isEnabled());
    QVERIFY(p.f.Button4->isEnabled());
    QVERIFY(!p.f.LazCom->Active());
    // Sending goes nowhere, silently.
    click(p.f.Button2);
    click(p.f.Button4);
    QCOMPARE(p.f.xhere, 5);
    QCOMPARE(p.dialogs.errors.size(), 1);
    // DISCONNECT, then READY to a device that works.
    click(p.f.Button8);
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    Pty pty;
    connectTo(p, pty.path);
    QVERIFY(p.f.LazCom->Active());
    click(p.f.Button3);
    QTRY_COMPARE(pty.received(), QByteArray("z,-5,"));
    QCOMPARE(p.dialogs.errors.size(), 1);
}

// A path typed into the device field that names a file or a folder.
void SerialLinkTest::somethingElseThanADeviceIsToldSo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("a file") << "job.tavex" << false;
    QTest::newRow("a folder") << "class" << true;
}

void SerialLinkTest::somethingElseThanADeviceIsToldSo()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    const QString path = dir.filePath(name);
    if (folder) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    }
    Program p;
    connectAsOrdinaryUser(p, path);
    QCOMPARE(p.dialogs.errors,
             QStringList{"Could not open device " + path +
                         "\nThat is not a serial device: choose the machine's device in the port settings."});
    QVERIFY(!p.f.LazCom->Active());
    QCOMPARE(p.f.Button8->text(), QStringLiteral("DISCONNECT"));
}

// The device's owner, group and rights as the system gives them, and what
// the error box's second line tells an ordinary user to do.
void SerialLinkTest::permissionDeniedTellsHowToGetAccess_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("secondLine");
    const QString join = QStringLiteral("Permission denied: add your user to the group \"%1\" that owns the "
                                        "device (sudo usermod -aG %1 $USER), then log out and in again.");
    const QString onlyRoot = QStringLiteral("Permission denied: the device is only for root (%1). Ask the "
                                            "system's administrator for access.");
    QTest::newRow("dialout") << "root" << "dialout" << 0660 << join.arg("dialout");
    QTest::newRow("uucp") << "root" << "uucp" << 0660 << join.arg("uucp");
    QTest::newRow("group root") << "root" << "root" << 0660 << onlyRoot.arg("its group is \"root\"");
    QTest::newRow("no rights at all") << "root" << "root" << 0 << onlyRoot.arg("its group is \"root\"");
    // A terminal's usual rights: its group may only write to it.
    QTest::newRow("tty, written only")
        << "root" << "tty" << 0620 << onlyRoot.arg("its group \"tty\" may not read and write it");
    QTest::newRow("another user's")
        << "daemon" << "tty" << 0620
        << QStringLiteral("Permission denied: the device is only for its owner \"daemon\" and root (its "
                          "group \"tty\" may not read and write it). Ask the system's administrator for "
                          "access.");
}

void SerialLinkTest::permissionDeniedTellsHowToGetAccess()
{
    QFETCH(QString, user);
    QFETCH(QString, group);
    QFETCH(int, mode);
    QFETCH(QString, secondLine);
    Pty pty;
    const QByteArray path = QFile::encodeName(pty.path);
    const passwd *owner = ::getpwnam(user.toLatin1().constData());
    const struct group *owningGroup = ::getgrnam(group.toLatin1().constData());
    QVERIFY(owner && owningGroup);
    if (::chown(path.constData(), owner->pw_uid, owningGroup->gr_gid) != 0)
        QSKIP("giving the device another owner needs root");
    QVERIFY(::chmod(path.constData(), mode_t(mode)) == 0);
    Program p;
    connectAsOrdinaryUser(p, pty.path);
    QCOMPARE(p.dialogs.errors.size(), 1);
    QCOMPARE(p.dialogs.errors[0].split(QLatin1Char('\n')),
             (QStringList{"Could not open device " + pty.path, secondLine}));
    QVERIFY(!p.f.LazCom->Active());
}

// Another program has the device: a second perciva (under this account or
// another), a program that keeps a lock file and opened the device for
// itself alone (as Qt's serial port does), or a serial monitor that opened
// it for itself alone. The box names the holder where the system tells.
void SerialLinkTest::busyDeviceSaysWhoHoldsIt_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("secondLine");
    // The holder is this test, as whoever runs it.
    const passwd *user = ::getpwuid(::geteuid());
    QVERIFY(user);
    const QString named = QStringLiteral("Another program has the device open: tst_seriallink (process %1) of "
                                         "the user \"%2\". Close tst_seriallink there, or choose another "
                                         "device.")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QString::fromLocal8Bit(user->pw_name));
    QTest::newRow("another perciva") << "perciva" << named;
    QTest::newRow("lock file and exclusive access") << "lock file" << named;
    QTest::newRow("exclusive access only")
        << "exclusive"
        << QStringLiteral("Another program has the device open. Close it there (another perciva, a serial "
                          "monitor), or choose another device.");
}

void SerialLinkTest::busyDeviceSaysWhoHoldsIt()
{
    QFETCH(QString, holder);
    QFETCH(QString, secondLine);
    Pty pty;
    QVERIFY(::chmod(QFile::encodeName(pty.path).constData(), 0666) == 0);
    Program first;                 // a perciva connected to the device
    QSerialPort other(pty.path);   // takes the lock file and exclusive access
    int monitor = -1;              // opens the device for itself alone
    if (holder == QLatin1String("perciva")) {
        first.f.PageControl1->setCurrentWidget(first.f.TabSheet3);
        connectTo(first, pty.path);
        QVERIFY(first.f.LazCom->Active());
    } else if (holder == QLatin1String("lock file")) {
        QVERIFY(other.open(QIODevice::ReadWrite));
    } else {
        monitor = ::open(QFile::encodeName(pty.path).constData(), O_RDWR | O_NOCTTY);
        QVERIFY(monitor >= 0 && ::ioctl(monitor, TIOCEXCL) == 0);
    }
    const auto release = qScopeGuard([&] {
        if (monitor >= 0)
            ::close(monitor);
    });
    Program p;
    connectAsOrdinaryUser(p, pty.path);
    QCOMPARE(p.dialogs.errors.size(), 1);
    QCOMPARE(p.dialogs.errors[0].split(QLatin1Char('\n')),
             (QStringList{"Could not open device " + pty.path, secondLine}));
    QVERIFY(!p.f.LazCom->Active());
    QCOMPARE(p.f.Button8->text(), QStringLiteral("DISCONNECT"));
    if (holder != QLatin1String("perciva"))
        return;
    // The holder's line keeps working.
    QVERIFY(first.f.LazCom->Active());
    pty.clearReceived();
    click(first.f.Button4);
    QTRY_COMPARE(pty.received(), QByteArray("x,5,"));
    pty.reply("ok\r\n");
    QTRY_COMPARE(first.f.Memo2->toPlainText(), QStringLiteral("ok\n"));
    QCOMPARE(first.dialogs.errors, QStringList());
}

// A lock file left in the shared lock folder by a program of another user
// that has ended (the folder is sticky: no one else may remove it) does not
// stop an ordinary user from connecting, and stays as it was.
void SerialLinkTest::staleLockFileOfAnotherUserDoesNotStopAConnection()
{
    // The file is given to another user, which only root may do.
    if (!OrdinaryUser::runsAsRoot())
        QSKIP("giving the lock file to another user needs root");
    const QString folder = QStringLiteral("/run/lock");
    Pty pty;
    QVERIFY(::chmod(QFile::encodeName(pty.path).constData(), 0666) == 0);
    // The process id of a program that has ended.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const qint64 gone = ended.processId();
    QVERIFY(ended.waitForFinished());
    QVERIFY(::kill(pid_t(gone), 0) != 0 && errno == ESRCH);
    QString name = pty.path.mid(5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QFile lock(folder + QStringLiteral("/LCK..") + name);
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const auto removeLock = qScopeGuard([&] { lock.remove(); });
    lock.write(QByteArray::number(gone).rightJustified(10, ' ') + "\n");
    lock.close();
    const QByteArray lockPath = QFile::encodeName(lock.fileName());
    // Neither root nor the ordinary user the test connects as (nobody).
    QVERIFY(::chown(lockPath.constData(), 1000, 1000) == 0);
    const auto before = QFile(lock.fileName()).size();

    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectAsOrdinaryUser(p, pty.path);
    QCOMPARE(p.dialogs.errors, QStringList());
    QVERIFY(p.f.LazCom->Active());
    click(p.f.Button7);
    QTRY_COMPARE(pty.received(), QByteArray("y,5,"));
    QVERIFY(QFile::exists(lock.fileName()));
    QCOMPARE(QFile(lock.fileName()).size(), before);
}

void SerialLinkTest::disconnectClosesThePortAndSendsNothing()
{
    Connected p;
    p.pty.closeSlave();
    click(p.f.Button2);
    click(p.f.Button9); // START stays as it is across the disconnect
    p.pty.reply("ok");
    QTRY_VERIFY(p.f.Button9->isEnabled());
    click(p.f.Button8);
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    QVERIFY(!p.f.LazCom->Active());
    QVERIFY(p.f.Button9->isEnabled());
    for (QWidget *w : {p.f.Button2, p.f.Button3, p.f.Button4, p.f.Button5, p.f.ToggleBox2,
                       p.f.Button6, p.f.Button7})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(p.pty.received(), QByteArray("z,5,t1,"));
    QTRY_VERIFY(p.pty.hungUp());
}

void SerialLinkTest::onlyTheExactCaptionReadyConnects()
{
    Program p;
    p.f.Button8->setText(QStringLiteral("Ready"));
    click(p.f.Button8);
    QCOMPARE(p.dialogs.portDialogs.size(), 0);
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    QVERIFY(!p.f.Button4->isEnabled());
}

// What the machine sends, in pieces, and the log after each piece.
void SerialLinkTest::receivedBytesAreAppendedAsTheyCome_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("logs");
    QTest::newRow("ok split in two") << QList<QByteArray>{"o", "k"} << QStringList{"o", "ok"};
    QTest::newRow("accented letter split") << QList<QByteArray>{"a\xc3", "\xa9z"}
                                           << QStringList{"a", "a\u00e9z"};
    QTest::newRow("three-byte character split twice")
        << QList<QByteArray>{"\xe2", "\x82", "\xac!"} << QStringList{"", "", "\u20ac!"};
    QTest::newRow("CR LF split") << QList<QByteArray>{"ok\r", "\nnext\r\n"}
                                 << QStringList{"ok\n", "ok\nnext\n"};
    QTest::newRow("line ends as they come") << QList<QByteArray>{"a\nb\r\n\nc"}
                                            << QStringList{"a\nb\n\nc"};
    QTest::newRow("not UTF-8") << QList<QByteArray>{"\xff"} << QStringList{"\ufffd"};
}

void SerialLinkTest::receivedBytesAreAppendedAsTheyCome()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, logs);
    Connected p;
    for (int i = 0; i < pieces.size(); ++i) {
        replyAndWait(p, pieces[i]);
        QCOMPARE(logText(p), logs[i]);
    }
}

void SerialLinkTest::repliesEndTheWaitingState()
{
    Connected p;
    click(p.f.Button9);
    QVERIFY(p.f.Panel2->isVisible());
    QVERIFY(!p.f.Button9->isEnabled());
    p.pty.reply("done\r\n");
    QTRY_VERIFY(!p.f.Panel2->isVisible());
    QVERIFY(p.f.Button9->isEnabled());
    QCOMPARE(logText(p), QStringLiteral("done\n"));

    click(p.f.Button7);
    QVERIFY(p.f.Panel2->isVisible());
    QVERIFY(!p.f.Button9->isEnabled());
    p.pty.reply("ok\r\n");
    QTRY_VERIFY(p.f.Button9->isEnabled());
    QVERIFY(!p.f.Panel2->isVisible());
    QCOMPARE(logText(p), QStringLiteral("done\nok\n"));
    QCOMPARE(p.pty.received(), QByteArray("t1,y,5,"));
}

void SerialLinkTest::bytesOutsideTheWaitingStateOnlyGoToTheLog()
{
    Connected p;
    p.f.Memo2->setPlainText(QStringLiteral("typed by the user"));
    p.pty.reply(" and the machine");
    QTRY_COMPARE(logText(p), QStringLiteral("typed by the user and the machine"));
    QVERIFY(!p.f.Panel2->isVisible());
    QVERIFY(p.f.Button9->isEnabled());
}

void SerialLinkTest::stopWaitingEndsTheWaitingStateAndSendsNothing()
{
    Connected p;
    click(p.f.Button4);
    QVERIFY(p.f.Panel2->isVisible());
    click(p.f.stopwaiting);
    QVERIFY(!p.f.Panel2->isVisible());
    QVERIFY(p.f.Button9->isEnabled());
    click(p.f.Button2);
    QTRY_COMPARE(p.pty.received(), QByteArray("x,5,z,5,"));
    QCOMPARE(logText(p), QString());
}

void SerialLinkTest::logKeepsTheReadersPlace()
{
    Connected p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet2);
    QByteArray many;
    for (int i = 0; i < 300; ++i)
        many += "line " + QByteArray::number(i) + "\r\n";
    replyAndWait(p, many);
    QTRY_COMPARE(p.f.Memo2->document()->blockCount(), 301);
    QScrollBar *bar = p.f.Memo2->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);

    // The reader is at line 10 with "line 12" selected.
    bar->setValue(10);
    QTextCursor selection(p.f.Memo2->document()->findBlockByNumber(12));
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    p.f.Memo2->setTextCursor(selection);
    QCOMPARE(p.f.Memo2->textCursor().selectedText(), QStringLiteral("line 12"));

    replyAndWait(p, "more\r\nand more\r\n");
    QVERIFY(logText(p).endsWith(QStringLiteral("line 299\nmore\nand more\n")));
    QCOMPARE(bar->value(), 10);
    QCOMPARE(p.f.Memo2->textCursor().selectedText(), QStringLiteral("line 12"));

    // A caret at the very end stays where the user left it, too.
    QTextCursor caret(p.f.Memo2->document());
    caret.movePosition(QTextCursor::End);
    const int end = caret.position();
    p.f.Memo2->setTextCursor(caret);
    bar->setValue(10);
    replyAndWait(p, "again");
    QCOMPARE(p.f.Memo2->textCursor().position(), end);
    QCOMPARE(bar->value(), 10);
}

void SerialLinkTest::logFollowsTheEndWhenTheReaderIsThere()
{
    Connected p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet2);
    QScrollBar *bar = p.f.Memo2->verticalScrollBar();
    for (int round = 0; round < 3; ++round) {
        QByteArray lines;
        for (int i = 0; i < 100; ++i)
            lines += "reply\r\n";
        replyAndWait(p, lines);
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }
}

void SerialLinkTest::deviceVanishingClosesThePortOnceAndReconnectWorks()
{
    Connected p;
    p.pty.closeSlave();
    click(p.f.Button9);
    p.pty.closeMaster(); // the USB adapter is pulled out
    QTRY_COMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(p.dialogs.errors[0].startsWith("The connection to " + p.pty.path + " was lost"),
             qPrintable(p.dialogs.errors[0]));
    QVERIFY(!p.f.LazCom->Active());
    QCOMPARE(p.f.Button8->text(), QStringLiteral("DISCONNECT"));
    // Nothing was received: START is still waiting for an answer.
    QVERIFY(p.f.Panel2->isVisible());
    QVERIFY(!p.f.Button9->isEnabled());
    QCOMPARE(logText(p), QString());
    // Still usable: sending is dropped, the waiting state has its way out.
    click(p.f.Button2);
    click(p.f.stopwaiting);
    QVERIFY(!p.f.Panel2->isVisible());

    // DISCONNECT, then READY once the device is back.
    click(p.f.Button8);
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    Pty back;
    connectTo(p, back.path);
    QVERIFY(p.f.LazCom->Active());
    click(p.f.Button4);
    QTRY_COMPARE(back.received(), QByteArray("x,5,"));
    back.reply("ok\r\n");
    QTRY_VERIFY(!p.f.Panel2->isVisible());
    QCOMPARE(p.dialogs.errors.size(), 1); // the fault was told once
}

void SerialLinkTest::exitWithThePortOpenEndsTheProgramAndClosesThePort()
{
    Pty pty;
    bool ended = false;
    {
        Program p;
        connectTo(p, pty.path);
        QVERIFY(p.f.LazCom->Active());
        pty.closeSlave();
        ended = exitEndsTheEventLoop(p, 60000);
        // EXIT closes the port itself, so that a stalled line can still be
        // told of while the window is there.
        QVERIFY(!p.f.LazCom->Active());
    }
    QVERIFY(ended);
    QTRY_VERIFY(pty.hungUp());
    QCOMPARE(pty.received(), QByteArray()); // connecting and EXIT send nothing
}

void SerialLinkTest::portSettingsDialogShowsAndReturnsTheSettings()
{
    MachineDialogs dialogs;
    SerialSettings current;
    current.device = QStringLiteral("/dev/ttyACM7");
    std::optional<SerialSettings> chosen;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<PortSettingsDialog *>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->device->currentText(), QStringLiteral("/dev/ttyACM7"));
        QVERIFY(d->device->isEditable());
        QCOMPARE(d->baudRate->currentText(), QStringLiteral("115200"));
        QCOMPARE(d->dataBits->currentText(), QStringLiteral("8"));
        QCOMPARE(d->stopBits->currentText(), QStringLiteral("1"));
        QCOMPARE(d->parity->currentText(), QStringLiteral("None"));
        QCOMPARE(d->flowControl->currentText(), QStringLiteral("Hardware (RTS/CTS)"));
        QPushButton *ok = d->buttons->button(QDialogButtonBox::Ok);

        // A device is needed.
        d->device->setFocus();
        d->device->lineEdit()->selectAll();
        QTest::keyClick(d->device->lineEdit(), Qt::Key_Backspace);
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(d->device->lineEdit(), QStringLiteral("/dev/pts/9"));
        QVERIFY(ok->isEnabled());
        d->baudRate->lineEdit()->selectAll();
        QTest::keyClicks(d->baudRate->lineEdit(), QStringLiteral("9600"));
        d->dataBits->setCurrentText(QStringLiteral("7"));
        d->stopBits->setCurrentText(QStringLiteral("2"));
        d->parity->setCurrentText(QStringLiteral("Even"));
        d->flowControl->setCurrentText(QStringLiteral("None"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    chosen = dialogs.portSettings(current);
    QVERIFY(chosen.has_value());
    SerialSettings expected{QStringLiteral("/dev/pts/9"), 9600, 7, SerialSettings::Parity::Even,
                            SerialSettings::StopBits::Two, SerialSettings::FlowControl::None};
    QCOMPARE(*chosen, expected);
}

void SerialLinkTest::portSettingsDialogCancelChangesNothing()
{
    MachineDialogs dialogs;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<PortSettingsDialog *>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->parity->setCurrentText(QStringLiteral("Odd"));
        QTest::mouseClick(d->buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QCOMPARE(dialogs.portSettings(SerialSettings{}), std::nullopt);
}

void SerialLinkTest::dialogsDrawnAheadNeverShowAndLeaveNothing()
{
    // While the window is idle the dialogs are drawn once off the screen:
    // nothing appears, nothing is left, the device list is not asked for;
    // the port settings dialog then shows as before.
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MachineDialogs dialogs;
    dialogs.setParent(&window);
    int listings = 0;
    dialogs.ports = [&] {
        ++listings;
        machine::PortDescription adapter;
        adapter.path = QStringLiteral("/dev/ttyUSB0");
        return std::vector<machine::PortDescription>{adapter};
    };
    struct Shown : QObject {
        QStringList windows;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (event->type() == QEvent::Show && widget && widget->isWindow())
                windows << QLatin1String(widget->metaObject()->className());
            return false;
        }
    } shown;
    qApp->installEventFilter(&shown);
    Ahead ahead;
    dialogs.prepareDialogs(ahead);
    dialogs.preparePortSettings(ahead);
    QTRY_COMPARE(ahead.pending(), std::size_t(0));
    qApp->removeEventFilter(&shown);
    QCOMPARE(shown.windows, QStringList());
    QCOMPARE(window.findChildren<QWidget *>(), QList<QWidget *>());
    QCOMPARE(listings, 0);

    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<PortSettingsDialog *>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->device->itemText(0), QStringLiteral("/dev/ttyUSB0"));
        QTest::mouseClick(d->buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QCOMPARE(dialogs.portSettings(SerialSettings{}), std::nullopt);
    QCOMPARE(listings, 1);
}

// The simulator a teacher uses without the machine: it answers jogs and
// tests, and shows every token it receives.
void SerialLinkTest::simulatorAnswersJogsAndTests()
{
    QProcess simulator;
    simulator.start(QStringLiteral(PERCIVA_MACHINE_SIM), {});
    QVERIFY(simulator.waitForStarted());
    QTRY_VERIFY(simulator.canReadLine());
    const QString device = QString::fromLocal8Bit(simulator.readLine()).trimmed();
    QVERIFY(device.startsWith(QStringLiteral("/dev/")));

    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectTo(p, device);
    QVERIFY(p.f.LazCom->Active());
    click(p.f.Button7);
    QTRY_VERIFY(!p.f.Panel2->isVisible());
    click(p.f.Button2); // no answer to Z
    click(p.f.Button9);
    QTRY_VERIFY(!p.f.Panel2->isVisible());
    QCOMPARE(logText(p), QStringLiteral("ok\nok\n"));

    QByteArray shown;
    QTRY_COMPARE(shown += simulator.readAllStandardOutput(),
                 QByteArray("< \"y\"\n< \"5\"\n> \"ok\\r\\n\"\n"
                            "< \"z\"\n< \"5\"\n"
                            "< \"t1\"\n> \"ok\\r\\n\"\n"));
    simulator.kill();
    simulator.waitForFinished();
}

// With a delay, a command sent while an earlier answer is still due gets its
// own answer too.
void SerialLinkTest::slowSimulatorAnswersEveryCommand()
{
    QProcess simulator;
    simulator.start(QStringLiteral(PERCIVA_MACHINE_SIM), {QStringLiteral("--delay"), QStringLiteral("1500")});
    QVERIFY(simulator.waitForStarted());
    const auto stop = qScopeGuard([&] {
        simulator.kill();
        simulator.waitForFinished();
    });
    QTRY_VERIFY(simulator.canReadLine());
    const QString device = QString::fromLocal8Bit(simulator.readLine()).trimmed();

    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectTo(p, device);
    QVERIFY(p.f.LazCom->Active());
    click(p.f.Button7);
    QByteArray shown;
    QTRY_COMPARE(shown += simulator.readAllStandardOutput(), QByteArray("< \"y\"\n< \"5\"\n"));
    QTest::qWait(500); // the simulator takes the jog as a finished burst
    click(p.f.stopwaiting);
    click(p.f.Button9);
    QVERIFY(p.f.Panel2->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(logText(p), QStringLiteral("ok\nok\n"), 10000);
    QVERIFY(!p.f.Panel2->isVisible());
}

QTEST_MAIN(SerialLinkTest)
#include "tst_seriallink.moc"
