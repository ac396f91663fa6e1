// The school's settings as a teacher writes them in the system's settings
// file, read through the same system path Qt reads (here the first folder of
// XDG_CONFIG_DIRS, a private one): the port dialog offers the school's
// device and Cancel opens it, the file dialogs start in the school's folder,
// and a value that cannot be used is named on the status line with the
// default used instead.

#include "machinefixture.h"
#include "portsettingsdialog.h"
#include "schoolsettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

using namespace perciva;
using namespace perciva::testing;

namespace {

// The private configuration search path, set before Qt reads it.
QTemporaryDir *configDirs = nullptr;

QString schoolFile()
{
    return configDirs->filePath(QStringLiteral("perciva/perciva.conf"));
}

// The school's file as a teacher writes it; nothing for none at all. Each
// one written gets a later time, so that Qt reads it afresh.
void writeSchoolFile(const std::optional<QByteArray> &text)
{
    static int written = 0;
    QFile::remove(schoolFile());
    if (!text)
        return;
    QVERIFY(QDir().mkpath(QFileInfo(schoolFile()).path()));
    QFile file(schoolFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(*text);
    file.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000 + 10 * ++written), QFileDevice::FileModificationTime);
}

// The program as it starts with the school's file read.
struct SchoolProgram {
    explicit SchoolProgram(Dialogs &dialogs) : form(dialogs, SchoolSettings::fromSystem()) { show(); }
    TForm1 form;
    TFrame2 &f = *form.Frame21;

    void show()
    {
        f.setAbortAction([] { QFAIL("Abort"); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
};

// Runs `act` on the file dialog once it shows.
void whenFileDialogShown(std::function<void(QFileDialog *)> act, int triesLeft = 250)
{
    QTimer::singleShot(20, [act, triesLeft] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                return act(d);
        if (triesLeft > 0)
            whenFileDialogShown(act, triesLeft - 1);
    });
}

} // namespace

class SchoolTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { writeSchoolFile(std::nullopt); }
    void readsTheFileQtsSystemScopeNames();
    void packagesExampleChangesNothing();
    void portDialogOffersTheSchoolsDeviceAndCancelOpensIt();
    void virtualMachineIsOneOfTheDevices();
    void fileDialogsStartInTheSchoolsFolder_data();
    void fileDialogsStartInTheSchoolsFolder();
    void badValueIsNamedAndTheDefaultUsed_data();
    void badValueIsNamedAndTheDefaultUsed();
};

void SchoolTest::readsTheFileQtsSystemScopeNames()
{
    QCOMPARE(SchoolSettings::systemFile(), schoolFile());
    // No file: the defaults, nothing to say.
    ScriptedDialogs dialogs;
    SchoolProgram p(dialogs);
    QCOMPARE(statusHeard(p.f), QString());
    QCOMPARE(p.f.LazCom->settings().device, QStringLiteral("/dev/ttyUSB0"));
}

// The commented example the package installs sets nothing and says nothing.
void SchoolTest::packagesExampleChangesNothing()
{
    QFile example(QStringLiteral(PERCIVA_SCHOOL_EXAMPLE));
    QVERIFY(example.open(QIODevice::ReadOnly));
    writeSchoolFile(example.readAll());
    ScriptedDialogs dialogs;
    SchoolProgram p(dialogs);
    QCOMPARE(statusHeard(p.f), QString());
    QCOMPARE(p.f.LazCom->settings().device, QStringLiteral("/dev/ttyUSB0"));
    const SchoolSettings school = SchoolSettings::fromSystem();
    QCOMPARE(school.folder(), QString());
    QCOMPARE(school.language(), QString());
    // A teacher's own "#" before a key puts it out of use as ";" does.
    writeSchoolFile("[school]\n#device=/dev/ttyS0\n;folder=/nonexistent\n");
    ScriptedDialogs again;
    SchoolProgram q(again);
    QCOMPARE(statusHeard(q.f), QString());
    QCOMPARE(q.f.LazCom->settings().device, QStringLiteral("/dev/ttyUSB0"));
}

void SchoolTest::portDialogOffersTheSchoolsDeviceAndCancelOpensIt()
{
    Pty pty;
    writeSchoolFile("# the workshop's machine\n[school]\ndevice=" + pty.path.toUtf8() + "\n");
    ScriptedDialogs dialogs;
    dialogs.portAnswers = {std::nullopt}; // Cancel
    SchoolProgram p(dialogs);
    QCOMPARE(statusHeard(p.f), QString());
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    click(p.f.Button8);
    QCOMPARE(dialogs.portDialogs.size(), 1);
    QCOMPARE(dialogs.portDialogs[0].device, pty.path);
    QVERIFY(p.f.LazCom->Active());
    QCOMPARE(dialogs.errors, QStringList());
    click(p.f.Button4); // jog X +5
    QCOMPARE(pty.received(), QByteArray("x,5,"));
}

// The real dialog shows the virtual machine chosen.
void SchoolTest::virtualMachineIsOneOfTheDevices()
{
    writeSchoolFile("[school]\ndevice=virtual\n");
    MachineDialogs dialogs;
    dialogs.ports = [] { return std::vector<machine::PortDescription>(); };
    SchoolProgram p(dialogs);
    dialogs.setParent(&p.form);
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto *d = qobject_cast<PortSettingsDialog *>(QApplication::activeModalWidget());
        QVERIFY(d);
        shown = d->device->currentText();
        d->reject();
    });
    QCOMPARE(dialogs.portSettings(p.f.LazCom->settings()), std::nullopt);
    QCOMPARE(shown, kVirtualMachineDevice);
}

void SchoolTest::fileDialogsStartInTheSchoolsFolder_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("LOAD") << QStringLiteral("SpeedButton3");
    QTest::newRow("SAVE") << QStringLiteral("SpeedButton2");
    QTest::newRow("EXECUTE") << QStringLiteral("ToggleBox1");
}

// Qt's own dialogs, as a pupil meets them: the first opens in the school's
// folder, the next where the pupil left the last one.
void SchoolTest::fileDialogsStartInTheSchoolsFolder()
{
    QFETCH(QString, button);
    QTemporaryDir classFolder, elsewhere;
    writeSchoolFile("[school]\nfolder=" + classFolder.path().toUtf8() + "\n");
    QtDialogs dialogs;
    dialogs.setNativeFileDialogs(false);
    SchoolProgram p(dialogs);
    dialogs.setParent(&p.form);
    auto *target = p.f.findChild<QAbstractButton *>(button);
    QVERIFY(target);

    QStringList opened;
    auto note = [&opened](QFileDialog *d, const QString &goTo) {
        opened << QFileInfo(d->directory().path()).canonicalFilePath();
        if (!goTo.isEmpty())
            d->setDirectory(goTo);
        d->reject();
    };
    whenFileDialogShown([&](QFileDialog *d) { note(d, elsewhere.path()); });
    click(target);
    QTRY_COMPARE(opened.size(), 1);
    whenFileDialogShown([&](QFileDialog *d) { note(d, QString()); });
    click(target);
    QTRY_COMPARE(opened.size(), 2);
    QCOMPARE(opened, (QStringList{QFileInfo(classFolder.path()).canonicalFilePath(),
                                  QFileInfo(elsewhere.path()).canonicalFilePath()}));
}

void SchoolTest::badValueIsNamedAndTheDefaultUsed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("status");
    QTest::newRow("device no path")
        << QByteArray("[school]\ndevice=ttyUSB1\n")
        << "School settings: device \"ttyUSB1\" is neither a full path nor \"virtual\", /dev/ttyUSB0 used";
    QTest::newRow("no such folder")
        << QByteArray("[school]\nfolder=/nonexistent/class\n")
        << "School settings: folder \"/nonexistent/class\" is no folder, the working folder used";
    QTest::newRow("unknown language")
        << QByteArray("[school]\nlanguage=de\n")
        << "School settings: language \"de\" is not en or fr, the desktop's used";
    QTest::newRow("unknown key")
        << QByteArray("[school]\ndevise=/dev/ttyS0\n")
        << "School settings: [school] has no key \"devise\" (device, folder, language), ignored";
    QTest::newRow("no INI file")
        << QByteArray("[school\ndevice /dev/ttyS0\n")
        << QStringLiteral("School settings: %1 could not be read, the defaults used").arg(schoolFile());
    QTest::newRow("all at once")
        << QByteArray("[school]\ndevice=COM3\nfolder=class\nlanguage=it\n")
        << "School settings: device \"COM3\" is neither a full path nor \"virtual\", /dev/ttyUSB0 used; "
           "folder \"class\" is no folder, the working folder used; language \"it\" is not en or fr, the "
           "desktop's used";
}

// Said at start, on the status line (never a box); the default used: the
// port dialog offers /dev/ttyUSB0.
void SchoolTest::badValueIsNamedAndTheDefaultUsed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, status);
    writeSchoolFile(file);
    ScriptedDialogs dialogs;
    dialogs.portAnswers = {std::nullopt};
    SchoolProgram p(dialogs);
    QCOMPARE(statusHeard(p.f), status);
    QCOMPARE(dialogs.messages, QStringList());
    QCOMPARE(dialogs.errors, QStringList());
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    click(p.f.Button8);
    QCOMPARE(dialogs.portDialogs.size(), 1);
    QCOMPARE(dialogs.portDialogs[0].device, QStringLiteral("/dev/ttyUSB0"));
}

int main(int argc, char *argv[])
{
    // Qt reads XDG_CONFIG_DIRS once, at its first settings: before anything.
    QTemporaryDir dirs;
    configDirs = &dirs;
    qputenv("XDG_CONFIG_DIRS", (dirs.path() + QStringLiteral(":/etc/xdg")).toLocal8Bit());
    QApplication application(argc, argv);
    SchoolTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_school.moc"
