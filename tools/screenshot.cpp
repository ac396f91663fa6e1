// Renders the main window without a display, for the README, the user guide
// and for checking the layout by eye:
//     QT_QPA_PLATFORM=offscreen perciva-screenshot OUTPUT_FOLDER
// It drives the real program as a user would and saves, as PNG files:
//   init.png, slicer.png, log.png, control.png   the four tabs, with a small
//       job laid out (the work area centred, two holes and a circle), the
//       machine connected and jogged, the job saved and sent with EXECUTE;
//   errorbox.png        the error box of a connection to a missing device;
//   portsettings.png    the port-settings dialog of "READY";
//   waiting.png         the CONTROL tab while a jog waits for the machine.
// The machine is a pseudo-terminal of this program that answers "ok".

#include "edition.h"
#include "machinepty.h"
#include "unit1.h"
#include "unit2.h"
#include "waitfor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace perciva;

namespace {

// The real dialogs, except that "READY" connects to the device given here,
// SAVE writes "keyholder" into the given folder and EXECUTE sends that file.
class ShotDialogs : public EditionDialogs {
public:
    QString device;
    QString folder;
    std::optional<SerialSettings> portSettings(const SerialSettings &current) override
    {
        SerialSettings settings = current;
        settings.device = device;
        return settings;
    }
    std::optional<QString> selectDirectory() override { return folder; }
    QString inputBox(const QString &, const QString &, const QString &) override
    {
        return QStringLiteral("keyholder");
    }
    std::optional<QString> openFile(const QString &, const QString &) override
    {
        return folder + QStringLiteral("/keyholder.tavex");
    }
};

// Saves the next modal box to appear, then presses its Continue button.
void saveNextBox(const QString &file)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, file] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        box->grab().save(file);
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QLatin1String("Continue"))
                button->click();
    });
    poll->start(20);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    const auto path = [&](const char *name) { return folder + QLatin1Char('/') + QLatin1String(name); };

    ShotDialogs dialogs;
    TForm1 form(dialogs);
    dialogs.setParent(&form);
    form.show();
    TFrame2 &f = *form.Frame21;

    f.center->click();
    f.new_->click();
    f.xtrou->setText(QStringLiteral("10"));
    f.ytrou->setText(QStringLiteral("10"));
    f.xtroufin->setText(QStringLiteral("40"));
    f.ytroufin->setText(QStringLiteral("25"));
    f.ztrou->setText(QStringLiteral("3"));
    f.new_->click();
    f.xtrou1->setText(QStringLiteral("70"));
    f.ytrou1->setText(QStringLiteral("35"));
    f.xtroufin1->setText(QStringLiteral("50"));
    f.ytroufin1->setText(QStringLiteral("30"));
    f.ztrou1->setText(QStringLiteral("5"));
    f.ok->click();
    // A circle, as DRAW A CIRCLE leaves it once both points are picked.
    f.openCircle();
    f.xtrou2->setText(QStringLiteral("20"));
    f.ytrou2->setText(QStringLiteral("42"));
    f.xtroufin2->setText(QStringLiteral("26"));
    f.ytroufin2->setText(QStringLiteral("26"));
    f.ztrou2->setText(QStringLiteral("2"));
    f.ok->click();

    f.PageControl1->setCurrentWidget(f.TabSheet3);
    QApplication::processEvents();

    // "READY" with no machine plugged in, then DISCONNECT to try again.
    dialogs.device = QStringLiteral("/dev/ttyUSB0");
    if (QFile::exists(dialogs.device))
        dialogs.device = QStringLiteral("/dev/ttyUSB-unplugged");
    saveNextBox(path("errorbox.png"));
    f.Button8->click();
    f.Button8->click();

    // Connected to a machine that answers: six jogs to the right, four down,
    // the last one still waiting for its answer.
    const std::optional<sim::MachinePty> machine = sim::openMachinePty();
    if (!machine) {
        std::fprintf(stderr, "perciva-screenshot: no pseudo-terminal for the machine\n");
        return 1;
    }
    const auto answer = [&](const char *text) { (void)!::write(machine->master, text, std::strlen(text)); };
    dialogs.device = QString::fromStdString(machine->path);
    f.Button8->click();
    const QList<QPushButton *> jogs{f.Button4, f.Button4, f.Button4, f.Button4, f.Button4,
                                    f.Button4, f.Button7, f.Button7, f.Button7, f.Button7};
    for (qsizetype i = 0; i < jogs.size(); ++i) {
        jogs[i]->click();
        if (i + 1 == jogs.size())
            break;
        answer("ok\r\n");
        waitFor([&] { return f.Panel2->isHidden(); });
    }
    QApplication::processEvents();
    form.grab().save(path("waiting.png"));
    answer("ok\r\n");
    if (!waitFor([&] { return f.Panel2->isHidden(); }))
        std::fprintf(stderr, "perciva-screenshot: the machine's answer did not arrive\n");

    // The job saved and sent with EXECUTE: the LOG tab shows it.
    QTemporaryDir jobs;
    dialogs.folder = jobs.path();
    f.SpeedButton2->click();
    f.ToggleBox1->click();
    answer("job received\r\n");
    waitFor([&] { return f.Memo2->toPlainText().contains(QLatin1String("job received")); });

    const QList<QWidget *> tabs{f.TabSheet4, f.TabSheet1, f.TabSheet2, f.TabSheet3};
    for (QWidget *tab : tabs) {
        f.PageControl1->setCurrentWidget(tab);
        QApplication::processEvents();
        const QString name = f.PageControl1->tabText(f.PageControl1->indexOf(tab)).toLower();
        form.grab().save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
    }

    PortSettingsDialog settings(SerialSettings{}, &form);
    settings.show();
    QApplication::processEvents();
    settings.grab().save(path("portsettings.png"));
    return 0;
}
