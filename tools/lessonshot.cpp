// Pictures for the lesson without the machine: perciva and the machine
// simulator's window side by side, connected over a real pseudo-terminal in
// one process, with no display needed:
//     QT_QPA_PLATFORM=offscreen perciva-lesson-screenshot OUTPUT_FOLDER
// writes simulator-jog.png (perciva's CONTROL tab after a few jogs, Z down,
// O/I and the test FILL) and simulator-job.png (the SLICER tab with the
// worked example loaded, NEW and OK, then EXECUTE).

#include "machinepty.h"
#include "simline.h"
#include "simwindow.h"
#include "unit1.h"
#include "unit2.h"
#include "waitfor.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <cstdio>

using namespace perciva;

namespace {

// The user's answers: the simulator's device in the port settings, the job
// file in every open dialog.
class LessonDialogs : public Dialogs {
public:
    QString device;
    QString job;

    void showMessage(const QString &) override {}
    QString inputBox(const QString &, const QString &, const QString &defaultText) override
    {
        return defaultText;
    }
    std::optional<QString> openFile(const QString &, const QString &) override { return job; }
    std::optional<QString> selectDirectory() override { return std::nullopt; }
    std::optional<SerialSettings> portSettings(const SerialSettings &current) override
    {
        SerialSettings settings = current;
        settings.device = device;
        return settings;
    }
    ErrorChoice errorBox(const QString &title, const QString &message) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(message));
        return ErrorChoice::Continue;
    }
};

// The two windows side by side, perciva's cut to its tabs.
bool sideBySide(QWidget &left, const QRect &leftPart, QWidget &right, const QString &path)
{
    const QImage a = left.grab(leftPart).toImage();
    const QImage b = right.grab().toImage();
    constexpr int kGap = 16;
    QImage both(a.width() + kGap + b.width(), std::max(a.height(), b.height()), QImage::Format_RGB32);
    both.fill(left.palette().color(QPalette::Window));
    QPainter painter(&both);
    painter.drawImage(0, 0, a);
    painter.fillRect(a.width() + kGap / 2 - 1, 0, 2, both.height(), QColor(96, 96, 96));
    painter.drawImage(a.width() + kGap, 0, b);
    painter.end();
    return both.save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    const std::optional<sim::MachinePty> pty = sim::openMachinePty();
    if (!pty) {
        std::perror("openpty");
        return 1;
    }
    sim::SimLine line(sim::SessionOptions{}, *pty);
    sim::SimWindow machine(QString::fromStdString(pty->path));
    bool jobShown = false;
    QObject::connect(&line, &sim::SimLine::changed, &machine, [&] {
        machine.showModel(line.model());
        const std::optional<sim::Job> &job = line.model().job();
        jobShown = job && job->state == sim::Job::State::Read;
    });
    machine.showModel(line.model());
    machine.show();

    LessonDialogs dialogs;
    dialogs.device = QString::fromStdString(pty->path);
    dialogs.job = QStringLiteral(PERCIVA_WORKED_EXAMPLE);
    TForm1 form(dialogs);
    form.show();
    TFrame2 &f = *form.Frame21;
    const QRect tabs(QPoint(0, 0), f.PageControl1->mapTo(&form, f.PageControl1->rect().bottomRight()) +
                                       QPoint(4, 4));

    f.PageControl1->setCurrentWidget(f.TabSheet3);
    f.Button8->click(); // READY
    auto jog = [&](QPushButton *arrow) {
        arrow->click();
        return waitFor([&] { return !f.Panel2->isVisible(); });
    };
    bool ok = true;
    for (QPushButton *arrow : {f.Button4, f.Button4, f.Button4, f.Button4, f.Button7, f.Button7,
                               f.Button7, f.Button4, f.Button4})
        ok = ok && jog(arrow);
    f.Button3->click();    // Z down
    f.ToggleBox2->click(); // on
    f.Button9->click();    // START, "FILL"
    ok = ok && waitFor([&] {
        return !f.Panel2->isVisible() && line.model().test() && !line.model().test()->running;
    });
    ok = ok && sideBySide(form, tabs, machine, QDir(folder).filePath(QStringLiteral("simulator-jog.png")));

    // The job on the plate as LOAD, NEW and OK leave it, then sent.
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    f.SpeedButton3->click(); // LOAD
    f.new_->click();
    f.ok->click();
    f.ToggleBox1->click(); // EXECUTE
    ok = ok && waitFor([&] { return jobShown; });
    ok = ok && sideBySide(form, tabs, machine, QDir(folder).filePath(QStringLiteral("simulator-job.png")));
    if (!ok)
        std::fprintf(stderr, "the lesson did not go as planned\n");
    return ok ? 0 : 1;
}
