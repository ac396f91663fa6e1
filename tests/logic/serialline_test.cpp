// The serial line's Qt-free parts: who holds a busy device, read from a
// made-up process folder; the close-time drain with a made-up count of what
// the system still holds and a made-up clock; opening a device and the write
// pump on a real pseudo-terminal whose line the test holds.

#include "deviceholder.h"
#include "linepump.h"
#include "serialdevice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

using namespace perciva::machine;
namespace fs = std::filesystem;

namespace {

// A process folder of its own in a private temporary folder, with one
// process, 4242, of the user root, running "minicom".
class MadeUpSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string folder = (fs::temp_directory_path() / "serialline-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        top = folder;
        system.processes = top / "proc";
        system.lockFolders = {top / "lock"};
        fs::create_directories(system.processes / "4242" / "fd");
        fs::create_directories(top / "lock");
        write(system.processes / "4242" / "comm", "minicom\n");
        write(system.processes / "4242" / "status", "Name:\tminicom\nUid:\t0\t0\t0\t0\n");
        write(system.processes / "locks", "");
    }
    void TearDown() override { fs::remove_all(top); }

    static void write(const fs::path &file, const std::string &text) { std::ofstream(file) << text; }

    fs::path top;
    SystemFiles system;
    // A character device every system has, standing for the serial device.
    const std::string device = "/dev/null";
};

TEST_F(MadeUpSystem, TheLockHolderOfTheDevice)
{
    struct stat status {};
    ASSERT_EQ(::stat(device.c_str(), &status), 0);
    char line[128];
    std::snprintf(line, sizeof line, "1: FLOCK  ADVISORY  WRITE 4242 %02x:%02x:%llu 0 EOF\n", major(status.st_dev),
                  minor(status.st_dev), (unsigned long long)status.st_ino);
    write(system.processes / "locks", line);
    const DeviceHolder holder = busyHolder(device, system);
    EXPECT_EQ(holder.processId, 4242);
    EXPECT_EQ(holder.program, "minicom");
    EXPECT_EQ(holder.user, "root");
}

// A lock file names a process that still runs (this test, whose program the
// made-up folder calls "minicom").
TEST_F(MadeUpSystem, AProcessNamedByALockFile)
{
    const std::string self = std::to_string(::getpid());
    fs::rename(system.processes / "4242", system.processes / self);
    write(top / "lock" / "LCK..null", "      " + self + "\n");
    const DeviceHolder holder = busyHolder(device, system);
    EXPECT_EQ(holder.processId, ::getpid());
    EXPECT_EQ(holder.program, "minicom");
}

TEST_F(MadeUpSystem, AProcessWithTheDeviceOpen)
{
    fs::create_symlink(device, system.processes / "4242" / "fd" / "3");
    EXPECT_EQ(busyHolder(device, system).processId, 4242);
    // This program's own descriptors do not count.
    system.self = 4242;
    EXPECT_EQ(busyHolder(device, system).processId, 0);
}

TEST_F(MadeUpSystem, NobodySeen)
{
    fs::create_symlink("/dev/zero", system.processes / "4242" / "fd" / "3");
    const DeviceHolder holder = busyHolder(device, system);
    EXPECT_EQ(holder.processId, 0);
    EXPECT_EQ(holder.program, "");
}

// The drain's waits, on a clock that jumps `step` at every look.
LineWaits drainWaits(std::function<long long()> queued, std::chrono::milliseconds step)
{
    LineWaits waits;
    waits.stallBound = std::chrono::milliseconds(300);
    auto clock = std::make_shared<LineWaits::Clock::time_point>();
    waits.now = [clock, step] { return *clock += step; };
    waits.queued = [queued](int) { return queued(); };
    return waits;
}

// What the system holds does not shrink: the drain gives up once the bound
// has passed, however long it has waited in all.
TEST(Drain, GivesUpWhenNothingGoesOut)
{
    EXPECT_FALSE(drain(-1, drainWaits([] { return 64; }, std::chrono::milliseconds(100))));
}

// A line that is only slow (a byte out between looks far apart) never trips
// the bound.
TEST(Drain, GoesOnWhileTheQueueShrinks)
{
    long long queued = 20;
    EXPECT_TRUE(drain(-1, drainWaits([&] { return queued > 0 ? queued-- : 0; }, std::chrono::seconds(1))));
    EXPECT_EQ(queued, 0);
}

} // namespace

namespace {

// A real pseudo-terminal: the test plays the machine on its master end, and
// the program's side is opened as the program opens a device.
class PseudoTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        path = ::ptsname(master);
    }
    void TearDown() override
    {
        for (int fd : {line, slave, master})
            if (fd >= 0)
                ::close(fd);
    }
    // Everything the machine's end has been sent.
    std::string received() const
    {
        std::string all;
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(master, buffer, sizeof buffer)) > 0)
            all.append(buffer, std::size_t(n));
        return all;
    }

    int master = -1, slave = -1, line = -1;
    std::string path;
};

TEST_F(PseudoTerminal, OpensOneProgramAtATimeInRawMode)
{
    const DeviceOpen opened = openSerialDevice(path.c_str(), LineFormat{});
    ASSERT_EQ(opened.error, 0);
    line = opened.line;
    termios t{};
    ASSERT_EQ(::tcgetattr(line, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B115200));
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL), tcflag_t(CS8 | CRTSCTS | HUPCL));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), tcflag_t(0));
    // A second opener is refused while the first holds the lock.
    EXPECT_EQ(openSerialDevice(path.c_str(), LineFormat{}), (DeviceOpen{-1, EBUSY}));
}

TEST_F(PseudoTerminal, SaysWhyNot)
{
    EXPECT_EQ(openSerialDevice((path + "-none").c_str(), LineFormat{}), (DeviceOpen{-1, ENOENT}));
    const std::string file = (fs::temp_directory_path() / ("serialline-" + std::to_string(::getpid()))).string();
    std::ofstream(file) << "not a device";
    EXPECT_EQ(openSerialDevice(file.c_str(), LineFormat{}), (DeviceOpen{-1, ENOTTY}));
    fs::remove(file);
}

// The machine holds the line (CTS off): the pump gives up once the line has
// taken nothing for the bound passed in, having sent exactly what it says it
// sent, and reads what the machine says meanwhile.
TEST_F(PseudoTerminal, PumpGivesUpOnAHeldLineAtItsBound)
{
    const DeviceOpen opened = openSerialDevice(path.c_str(), LineFormat{});
    ASSERT_EQ(opened.error, 0);
    line = opened.line;
    ASSERT_EQ(::tcflow(slave, TCOOFF), 0);
    ASSERT_EQ(::write(master, "busy\r\n", 6), 6);
    const std::string bytes(1 << 20, 'x');
    LineWaits waits;
    waits.stallBound = std::chrono::milliseconds(300);
    std::string said;
    const WriteOutcome outcome = pump(line, bytes, said, waits);
    EXPECT_TRUE(outcome.stalled);
    EXPECT_FALSE(outcome.fault);
    EXPECT_EQ(said, "busy\r\n");
    EXPECT_EQ((long long)received().size(), outcome.taken);
    // Let go, and the rest goes out.
    ASSERT_EQ(::tcflow(slave, TCOON), 0);
    const WriteOutcome rest = pump(line, "y,", said, waits);
    EXPECT_EQ(rest.taken, 2);
    EXPECT_FALSE(rest.stalled);
}

} // namespace
