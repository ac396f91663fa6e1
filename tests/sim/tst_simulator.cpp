// perciva connected to the machine simulator with its window: the jogs, a
// test and EXECUTE of the worked example arrive, and the simulator's machine
// shows them; so does the picture of its window.

#include "machinefixture.h"
#include "machinepicture.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

using namespace perciva;
using namespace perciva::testing;

namespace {

// The simulator as a teacher starts it for a lesson: a window, moves at a
// feed rate, and what the machine does printed after every burst.
struct Simulator {
    QTemporaryDir dir;
    QString screenshot = dir.filePath(QStringLiteral("machine.png"));
    QProcess process;
    QByteArray output;

    Simulator()
    {
        process.start(QStringLiteral(PERCIVA_MACHINE_SIM),
                      {QStringLiteral("--window"), QStringLiteral("--feed"), QStringLiteral("1200"),
                       QStringLiteral("--state"), QStringLiteral("--screenshot"), screenshot});
    }
    ~Simulator()
    {
        process.kill();
        process.waitForFinished();
    }

    QString device()
    {
        if (!process.waitForStarted())
            return {};
        for (int i = 0; i < 100 && !process.canReadLine(); ++i)
            process.waitForReadyRead(100);
        return QString::fromLocal8Bit(process.readLine()).trimmed();
    }

    // The last state the simulator printed: its lines after "= ", up to "=".
    QStringList state()
    {
        output += process.readAllStandardOutput();
        const QList<QByteArray> lines = output.split('\n');
        QStringList last, current;
        for (const QByteArray &line : lines) {
            if (line == "=") {
                last = current;
                current.clear();
            } else if (line.startsWith("= ")) {
                current << QString::fromUtf8(line.mid(2));
            }
        }
        return last;
    }
};

void jog(Program &p, QPushButton *arrow)
{
    click(arrow);
    QTRY_VERIFY(!p.f.Panel2->isVisible()); // the machine's answer
}

int colours(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

} // namespace

class SimulatorTest : public QObject {
    Q_OBJECT
private slots:
    void lessonWithoutTheMachine();
};

void SimulatorTest::lessonWithoutTheMachine()
{
    Simulator sim;
    const QString device = sim.device();
    QVERIFY2(device.startsWith(QStringLiteral("/dev/")), qPrintable(device));

    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectTo(p, device);
    QVERIFY(p.f.LazCom->Active());
    jog(p, p.f.Button4);
    jog(p, p.f.Button4);
    jog(p, p.f.Button7);
    jog(p, p.f.Button5);
    click(p.f.Button3); // Z down
    click(p.f.ToggleBox2); // on
    click(p.f.Button9); // START, "FILL"
    QTRY_VERIFY(!p.f.Panel2->isVisible());

    p.f.PageControl1->setCurrentWidget(p.f.TabSheet1);
    p.dialogs.fileAnswers.push_back(QStringLiteral(PERCIVA_WORKED_EXAMPLE));
    click(p.f.ToggleBox1);

    // The machine went where perciva thinks it is.
    QCOMPARE(p.f.positiononx->text(), QStringLiteral("5"));
    QCOMPARE(p.f.positionony->text(), QStringLiteral("5"));
    QTRY_VERIFY_WITH_TIMEOUT(sim.state().contains(QStringLiteral("job read, 44 lines")), 20000);
    QCOMPARE(sim.state(), (QStringList{
                              QStringLiteral("position 5 5 35"),
                              QStringLiteral("on"),
                              QStringLiteral("trace 0,0 10,0 10,5 5,5"),
                              QStringLiteral("test FILL done"),
                              QStringLiteral("job read, 44 lines"),
                              QStringLiteral("work area 10 20 to 270 150, plate Z 5"),
                              QStringLiteral("hole 1 at 30 40, 50 x 20, depth 3"),
                              QStringLiteral("circle at 100 60, 40 x 40, depth 2"),
                          }));

    // Its window, saved after the job: the plate with what stands on it.
    QImage picture;
    QTRY_VERIFY_WITH_TIMEOUT(picture.load(sim.screenshot) && showsTheCircle(picture), 20000);
    QVERIFY(colours(picture) > 8);
    QVERIFY(picture.width() >= 540 && picture.height() >= 300);
}

QTEST_MAIN(SimulatorTest)
#include "tst_simulator.moc"
