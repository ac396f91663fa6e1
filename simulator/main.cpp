// perciva-machine-sim: a stand-in for the workshop machine on a pseudo-terminal,
// to try perciva (and test it) without the machine.
//
//     perciva-machine-sim [--silent] [--slow] [--delay MS] [--reply TEXT]
//                         [--feed MM_PER_MIN] [--state] [--quiet]
//                         [--on] [--at X,Y,Z]
//                         [--window [--beside X,Y,W,H [--controls X,Y,W,H]
//                                    [--keep-clear X,Y,W,H]]
//                                   [--transient-for ID]
//                                   [--screenshot FILE] [--play FILE]]
//
// It prints the serial device to connect to (first line of its output), then
// every token perciva sends, one per line. After a burst of input that held a
// jog ("x", "y") or test ("t1" to "t5", "t") command it answers like the
// machine, "ok" CR LF by default, which ends perciva's waiting state. Other
// commands (Z, O/I, CLEAR, job lines) get no answer.
//   --silent       never answer: the waiting state stays until "Stop waiting"
//   --slow         answer 3 seconds after the burst
//   --delay MS     answer MS milliseconds after the burst
//   --reply TEXT   the answer; \r, \n, \t, \\ and \xHH are understood
//   --feed F       answer a jog once a move of its length would be done at F
//                  mm per minute (after the moves before it)
//   --state        after every burst and answer, print what the machine is
//                  doing, each line starting with "= ", then a line "="
//   --quiet        print the serial device only (perciva starts it so for
//                  its virtual machine)
//   --on           the machine starts on (as after "i")
//   --at X,Y,Z     the machine starts with its tool at X, Y, Z mm (by default
//                  0,0,40); its trace starts there
//   --window       show the machine: the plate, the tool, the trace, the test
//                  and the last job
//   --beside X,Y,W,H  with --window: perciva's window stands there (screen
//                  pixels, its frame included); the window opens beside it
//                  where the screen has room, else beside the part given by
//                  --controls, else where it hides the least of that part and
//                  nothing of the part given by --keep-clear (perciva's jog
//                  pad). Without it the window opens at the screen's top right.
//   --transient-for ID  with --window: the window stays above perciva's
//                  window ID (an X11 window id) as a dialog of it would, so
//                  that a click in perciva does not hide it
//   --screenshot FILE  with --window: after every burst and answer, save the
//                  window to FILE (PNG)
//   --play FILE    with --window: no serial line; take FILE's bytes as one
//                  burst, save the screenshot if asked for, and end
// Ctrl+C ends it, and so does closing its window. When its standard input is
// a pipe (perciva started it), it ends when the pipe closes.

#include "machinepty.h"
#include "placement.h"
#include "session.h"
#include "simline.h"
#include "simwindow.h"
#include "translations.h"

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace perciva::sim;

namespace {

struct Options {
    SessionOptions session;
    bool window = false;
    bool quiet = false;
    int nicer = 0; // steps below the priority it was started with
    QString screenshot;
    QString play;
    Perciva perciva; // where perciva stands, when it says so
    unsigned long long above = 0; // perciva's window, when it says which
};

[[noreturn]] void usage(const char *program)
{
    std::fprintf(stderr,
                 "usage: %s [--silent] [--slow] [--delay MS] [--reply TEXT] [--feed MM_PER_MIN]\n"
                 "       [--state] [--quiet] [--nicer STEPS] [--on] [--at X,Y,Z]\n"
                 "       [--window [--beside X,Y,W,H [--controls X,Y,W,H] [--keep-clear X,Y,W,H]]\n"
                 "                 [--transient-for ID]\n"
                 "                 [--screenshot FILE] [--play FILE]]\n",
                 program);
    std::exit(2);
}

Options parse(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--silent")
            options.session.silent = true;
        else if (arg == "--slow")
            options.session.delay = std::chrono::seconds(3);
        else if (arg == "--delay" && hasValue)
            options.session.delay = std::chrono::milliseconds(std::atol(argv[++i]));
        else if (arg == "--reply" && hasValue)
            options.session.reply = unescape(argv[++i]);
        else if (arg == "--feed" && hasValue && std::atol(argv[i + 1]) > 0)
            options.session.feedMmPerMin = std::atol(argv[++i]);
        else if (arg == "--state")
            options.session.state = true;
        else if (arg == "--quiet")
            options.quiet = true;
        else if (arg == "--nicer" && hasValue && std::atoi(argv[i + 1]) > 0)
            options.nicer = std::atoi(argv[++i]);
        else if (arg == "--window")
            options.window = true;
        else if (arg == "--on")
            options.session.start.on = true;
        else if (arg == "--at" && hasValue) {
            const auto at = parseNumbers(argv[++i], 3);
            if (!at)
                usage(argv[0]);
            options.session.start.position = Point{(*at)[0], (*at)[1]};
            options.session.start.z = (*at)[2];
        } else if (arg == "--transient-for" && hasValue) {
            char *end = nullptr;
            options.above = std::strtoull(argv[++i], &end, 0);
            if (*end != '\0' || options.above == 0)
                usage(argv[0]);
        } else if ((arg == "--beside" || arg == "--controls" || arg == "--keep-clear") && hasValue) {
            const std::optional<Rect> r = parseRect(argv[++i]);
            if (!r)
                usage(argv[0]);
            (arg == "--beside" ? options.perciva.window
             : arg == "--controls" ? options.perciva.controls
                                   : options.perciva.pad) = *r;
        }
        else if (arg == "--screenshot" && hasValue)
            options.screenshot = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--play" && hasValue)
            options.play = QString::fromLocal8Bit(argv[++i]);
        else
            usage(argv[0]);
    }
    if (!options.window && (!options.screenshot.isEmpty() || !options.play.isEmpty() ||
                            !options.perciva.window.empty() || options.above))
        usage(argv[0]);
    return options;
}

void print(const SessionOutput &out)
{
    for (const std::string &line : out.printed)
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The window without a serial line: one burst from a file.
int play(const Options &options, SimWindow &window)
{
    QFile file(options.play);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(options.play));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    Session session(options.session);
    SessionOutput out;
    const Clock::time_point start = Clock::now();
    session.received(std::string_view(bytes.constData(), std::size_t(bytes.size())), start, out);
    session.advance(start + kBurstGap, out);
    print(out);
    window.showModel(session.model());
    window.showBeside(options.perciva);
    if (options.screenshot.isEmpty())
        return QApplication::exec();
    return window.saveScreenshot(options.screenshot) ? 0 : 1;
}

// Started by another program through a pipe: it ends when the pipe closes,
// as that program ends (however it ends).
void endWithTheParentPipe(QObject *context)
{
    struct stat in {};
    if (::fstat(STDIN_FILENO, &in) != 0 || !S_ISFIFO(in.st_mode))
        return;
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            notifier->setEnabled(false);
            QCoreApplication::quit();
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    // Lowered before any thread is made: each takes its priority from this one.
    if (options.nicer > 0)
        ::setpriority(PRIO_PROCESS, 0, ::getpriority(PRIO_PROCESS, 0) + options.nicer);

    if (options.window && !options.play.isEmpty()) {
        QApplication application(argc, argv);
        perciva::installTranslations(application);
        SimWindow window(SimWindow::tr("(no serial line)"));
        return play(options, window);
    }

    // The terminal simulator needs no window, only the event loop. The
    // window's comes first: without a display there is no device to name.
    std::unique_ptr<QCoreApplication> application = options.window
        ? std::make_unique<QApplication>(argc, argv)
        : std::make_unique<QCoreApplication>(argc, argv);
    const std::optional<MachinePty> pty = openMachinePty();
    if (!pty) {
        std::perror("openpty");
        return 1;
    }
    std::printf("%s\n", pty->path.c_str());
    std::fflush(stdout);
    endWithTheParentPipe(application.get());
    SimLine line(options.session, *pty);
    if (!options.quiet)
        line.onPrinted = [](const std::vector<std::string> &lines) { print(SessionOutput{lines, {}}); };
    QObject::connect(&line, &SimLine::failed, application.get(), [] { QCoreApplication::exit(1); });
    if (!options.window)
        return QCoreApplication::exec();

    // The window speaks perciva's language; what it prints (the device, the
    // tokens) is for programs and stays as it is.
    perciva::installTranslations(*application);
    SimWindow window(QString::fromStdString(pty->path));
    QObject::connect(&line, &SimLine::changed, &window, [&] {
        window.showModel(line.model());
        if (!options.screenshot.isEmpty())
            window.saveScreenshot(options.screenshot);
    });
    window.showModel(line.model());
    if (options.above)
        window.stayAbove(WId(options.above));
    window.showBeside(options.perciva);
    if (!options.screenshot.isEmpty())
        window.saveScreenshot(options.screenshot);
    return QCoreApplication::exec();
}
