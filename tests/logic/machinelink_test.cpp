/*
 * Pins down the exact bytes that go to the machine and the exact texts shown to the user. Tokens
 * are framed with a trailing comma, first singly, then in lists, then as text, jog steps and whole
 * job files. The job tests tie framing, line counting and cutting into pieces to one another, so
 * that a byte count on the wire can be turned back into a number of job lines, which the log texts
 * then report. The remaining tests cover the messages for ports that fail to open, get lost or
 * stall, and the search for the process that holds a device.
 */
#include "framing.h"
#include "jog.h"
#include "portmessages.h"
#include "textlines.h"

#include <gtest/gtest.h>

using namespace perciva::machine;

// Framing: a token's bytes and one comma, nothing else.

struct FrameCase {
    std::string token;
    std::string wire;
};

class Framing : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Framing, OneToken)
{
    EXPECT_EQ(frameToken(GetParam().token), GetParam().wire);
}

// Nothing is escaped: a token that is itself a comma goes out as ",,", and a CR or a byte above
// 127 passes unchanged. The last case gives its lengths explicitly because a plain literal would
// end at the NUL, leaving only "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, Framing,
    ::testing::Values(FrameCase{"r", "r,"}, FrameCase{"-5", "-5,"}, FrameCase{"t1", "t1,"},
                      FrameCase{"", ","}, FrameCase{",", ",,"}, FrameCase{"---", "---,"},
                      FrameCase{"a\r", "a\r,"}, FrameCase{"\xff", "\xff,"},
                      FrameCase{std::string("a\0b", 3), std::string("a\0b,", 4)}));

struct TokensCase {
    Tokens tokens;
    std::string wire;
};

class FramingSeveral : public ::testing::TestWithParam<TokensCase> {};

TEST_P(FramingSeveral, BackToBack)
{
    EXPECT_EQ(frameTokens(GetParam().tokens), GetParam().wire);
}

// Frames follow each other with no separator of their own, so "a", ",", "b" become "a," then ",,"
// then "b,", together "a,,,b,". An empty list gives no bytes at all, unlike a list holding one
// empty token, which would give a comma.
INSTANTIATE_TEST_SUITE_P(Cases, FramingSeveral,
                         ::testing::Values(TokensCase{{}, ""}, TokensCase{{"x", "-5"}, "x,-5,"},
                                           TokensCase{{"z", "5"}, "z,5,"},
                                           TokensCase{{"a", ",", "b"}, "a,,,b,"}));

// TEXT: "t", then one token per byte of the UTF-8 text.

struct TextCase {
    std::string text;
    std::string wire;
};

class TextOption : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextOption, OneTokenPerByte)
{
    EXPECT_EQ(frameTokens(textTokens(GetParam().text)), GetParam().wire);
}

// The split is by byte, not by character: the two bytes C3 A9 of one accented letter become two
// tokens. Empty text still sends "t,", and a comma in the text is a token like any other, so "a,b"
// yields three commas in a row before the b.
INSTANTIATE_TEST_SUITE_P(Cases, TextOption,
                         ::testing::Values(TextCase{"", "t,"}, TextCase{"Hi", "t,H,i,"},
                                           TextCase{"\xc3\xa9", "t,\xc3,\xa9,"},
                                           TextCase{"a,b", "t,a,,,b,"},
                                           TextCase{" ", "t, ,"}));

// Jog: the step of each Tag and the limits of 0..270 x 0..150.

struct JogCase {
    int tag;
    int x;
    int y;
    // The step is {dx, dy}, with y growing downwards, so the up arrow gives a negative dy. {0, 0}
    // stands for no move.
    JogStep step;
    std::string wire;
};

class Jog : public ::testing::TestWithParam<JogCase> {};

TEST_P(Jog, StepAndCommand)
{
    const JogCase &c = GetParam();
    const JogStep step = jogStep(c.tag, c.x, c.y);
    EXPECT_EQ(step, c.step);
    // A step of {0, 0} must frame to an empty string: a refused arrow sends nothing, rather than a
    // move by 0.
    EXPECT_EQ(frameTokens(jogTokens(step)), c.wire);
}

// The limits themselves can be reached: from x 265 a step right lands on 270 and is allowed, while
// from 270 it would leave the area and gives {0, 0}. Only the axis of the arrow counts, so the
// step right from 265 works although y already stands at its limit of 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, Jog,
    ::testing::Values(
        // Inside the area every arrow moves.
        JogCase{kJogUp, 100, 50, {0, -5}, "y,-5,"}, JogCase{kJogDown, 100, 50, {0, 5}, "y,5,"},
        JogCase{kJogLeft, 100, 50, {-5, 0}, "x,-5,"}, JogCase{kJogRight, 100, 50, {5, 0}, "x,5,"},
        // At an edge only the arrow that would leave the area stops.
        JogCase{kJogLeft, 0, 50, {0, 0}, ""}, JogCase{kJogRight, 0, 50, {5, 0}, "x,5,"},
        JogCase{kJogUp, 100, 0, {0, 0}, ""}, JogCase{kJogDown, 100, 0, {0, 5}, "y,5,"},
        JogCase{kJogRight, 270, 50, {0, 0}, ""}, JogCase{kJogLeft, 270, 50, {-5, 0}, "x,-5,"},
        JogCase{kJogDown, 100, 150, {0, 0}, ""}, JogCase{kJogUp, 100, 150, {0, -5}, "y,-5,"},
        JogCase{kJogRight, 265, 150, {5, 0}, "x,5,"}, JogCase{kJogDown, 270, 145, {0, 5}, "y,5,"},
        // Corners.
        JogCase{kJogLeft, 0, 0, {0, 0}, ""}, JogCase{kJogUp, 0, 0, {0, 0}, ""},
        JogCase{kJogRight, 270, 150, {0, 0}, ""}, JogCase{kJogDown, 270, 150, {0, 0}, ""},
        // Tags that are not a jog arrow's move nothing.
        JogCase{0, 100, 50, {0, 0}, ""}, JogCase{5, 100, 50, {0, 0}, ""},
        JogCase{6, 100, 50, {0, 0}, ""}, JogCase{-1, 100, 50, {0, 0}, ""}));

// Feeds each step back into the position, which the single cases do not: 30 steps of 5 go from 0
// to exactly 150, and the next one is refused. A plain TEST, it runs once in the suite Jog, apart
// from the parameterised cases in Cases/Jog.
TEST(Jog, ThirtyStepsDownReachTheBottomEdge)
{
    int y = 0;
    for (int i = 0; i < 30; ++i)
        y += jogStep(kJogDown, 0, y).dy;
    EXPECT_EQ(y, 150);
    EXPECT_EQ(jogStep(kJogDown, 0, y), (JogStep{0, 0}));
}

// The error box's texts.

// The device's owners, as its status gives them: user, group and the
// group's read and write rights.
static DeviceOwners owners(const std::string &user, const std::string &group, bool groupMayReadWrite)
{
    // Both root flags are derived from the names, so a case cannot contradict itself by naming
    // root and denying the flag.
    return DeviceOwners{user, user == "root", group, group == "root", groupMayReadWrite};
}

struct OpenFailureCase {
    std::string device;
    bool denied;
    // Empty when the owners could not be found out. It matters only when `denied` is true: the
    // first case passes owners and still expects the bare first line.
    std::optional<DeviceOwners> owners;
    std::string message;
};

class OpenFailure : public ::testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailure, Message)
{
    const OpenFailureCase &c = GetParam();
    EXPECT_EQ(openFailureMessage(c.device, c.denied, c.owners), c.message);
}

// The advice depends on who could let the user in. A group other than root's that may read and
// write leads to the usermod hint; a root group, or one without those rights, leads to the
// administrator instead. In the latter case a device owner other than root is named as well, as
// with "alice".
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailure,
    ::testing::Values(
        OpenFailureCase{"/dev/ttyUSB0", false, owners("root", "dialout", true),
                        "Could not open device /dev/ttyUSB0"},
        OpenFailureCase{"/dev/ttyUSB0", true, owners("root", "dialout", true),
                        "Could not open device /dev/ttyUSB0\nPermission denied: add your user to "
                        "the group \"dialout\" that owns the device (sudo usermod -aG dialout "
                        "$USER), then log out and in again."},
        // The group of this device, not the usual one.
        OpenFailureCase{"/dev/ttyACM1", true, owners("root", "uucp", true),
                        "Could not open device /dev/ttyACM1\nPermission denied: add your user to "
                        "the group \"uucp\" that owns the device (sudo usermod -aG uucp $USER), "
                        "then log out and in again."},
        // A group without a name is named by its number.
        OpenFailureCase{"/dev/ttyUSB1", true, owners("root", "1234", true),
                        "Could not open device /dev/ttyUSB1\nPermission denied: add your user to "
                        "the group \"1234\" that owns the device (sudo usermod -aG 1234 $USER), "
                        "then log out and in again."},
        // No group but root's could grant it.
        OpenFailureCase{"/dev/ttyS0", true, owners("root", "root", true),
                        "Could not open device /dev/ttyS0\nPermission denied: the device is only for "
                        "root (its group is \"root\"). Ask the system's administrator for access."},
        OpenFailureCase{"/dev/pts/3", true, owners("root", "tty", false),
                        "Could not open device /dev/pts/3\nPermission denied: the device is only for "
                        "root (its group \"tty\" may not read and write it). Ask the system's "
                        "administrator for access."},
        OpenFailureCase{"/dev/pts/4", true, owners("alice", "tty", false),
                        "Could not open device /dev/pts/4\nPermission denied: the device is only for "
                        "its owner \"alice\" and root (its group \"tty\" may not read and write "
                        "it). Ask the system's administrator for access."},
        // The device went before it could be looked at.
        OpenFailureCase{"/dev/ttyUSB0", true, std::nullopt,
                        "Could not open device /dev/ttyUSB0\nPermission denied: ask the system's "
                        "administrator for access to the device."}));

TEST(LostLine, NamesTheDeviceAndTheWayBack)
{
    EXPECT_EQ(lostLineMessage("/dev/ttyUSB0", LineFault::DeviceGone),
              "The connection to /dev/ttyUSB0 was lost: the device went away. The port is "
              "closed; press DISCONNECT, then READY to connect again.");
    // The first check fixes the whole sentence for one fault; these two look only for the phrase
    // that differs by fault, so they hold if the text around it changes.
    EXPECT_NE(lostLineMessage("/dev/x", LineFault::ReadFailed).find("reading from the device failed"),
              std::string::npos);
    EXPECT_NE(lostLineMessage("/dev/x", LineFault::WriteFailed).find("writing to the device failed"),
              std::string::npos);
}

// EXECUTE: the job's lines in one stream, and the lines a prefix of it holds.

TEST(FramedJob, OneTokenPerLine)
{
    // Only a CR directly before LF belongs to the line end; the one in "a\rb" and a lone "\r" are
    // content and stay. A last line without an end is framed too, so "1\n2" gives "1,2,", yet an
    // empty file gives no token.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"10\n\n,\n---\n", "10,,,,---,"}, {"1\n2", "1,2,"},    {"a\r\n\r\nb\r\n", "a,,b,"},
        {"a\rb\n", "a\rb,"},              {"\r", "\r,"},       {"\n", ","},
        {"", ""}};
    for (const auto &[file, wire] : cases) {
        EXPECT_EQ(frameJobFile(file), wire) << file;
        // Framing can outgrow the file by one byte at most. Each LF turns into a comma and a CR LF
        // shrinks to one, but an unended last line gains a comma: the 3 bytes of "1\n2" become the
        // 4 of "1,2,".
        std::string out(file.size() + 1, '?'); // the room the caller gives
        // This overload writes into the buffer and returns the number of bytes written, which sets
        // the length here; the rest of the buffer still holds question marks.
        EXPECT_EQ(std::string(out.data(), frameJobFile(file, out.data())), wire) << file;
    }
}

TEST(FramedJob, LinesOutCountsWholeLinesOnly)
{
    const std::string file = "10\n\n,\n---\n"; // "10,,,,---,"
    const std::vector<std::pair<std::size_t, std::size_t>> cases{
        {0, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {9, 3}, {10, 4}, {99, 4}};
    for (const auto &[bytes, lines] : cases)
        EXPECT_EQ(linesOut(file, bytes), lines) << bytes << " bytes";
}

// A job file's bytes: the same lines as the job reader splits them.
TEST(FramedJob, FromTheFileAsTheReaderSplitsIt)
{
    for (const std::string file : {"10\n20\n", "a\r\n\r\n\xff\n\nb\r\n", "1\n2", ",\n\r\n",
                                   "a\rb\n", "\n", "", "\r"}) {
        const Tokens lines = perciva::jobfile::splitLines(file);
        EXPECT_EQ(frameJobFile(file), frameTokens(lines)) << file;
        EXPECT_EQ(jobLineCount(file), lines.size()) << file;
        std::size_t end = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // `end` is where line i's frame stops on the wire: its text plus one comma. With that
            // comma out the line counts; one byte earlier it does not, even for an empty line,
            // whose frame is the comma alone.
            end += lines[i].size() + 1;
            EXPECT_EQ(linesOut(file, end), i + 1) << file;
            EXPECT_EQ(linesOut(file, end - 1), i) << file;
        }
    }
}

// EXECUTE frames a large job a piece of whole lines at a time: the pieces
// framed one by one make the same stream.
TEST(FramedJob, PiecesOfWholeLinesMakeTheSameStream)
{
    const std::string longLine(50, 'x');
    for (const std::string &file : std::vector<std::string>{"10\n20\n30\n", "1\r\n22\r\n333\r\n4444",
                                                             "a\n" + longLine + "\nb\n", longLine,
                                                             "\n\n\n\n\n\n", ""}) {
        // Size 1 is smaller than every line with its end except a bare "\n", so it forces the case
        // of a longer line, while 1000 takes each of these files in one piece.
        for (const std::size_t size : {1, 3, 8, 1000}) {
            std::string pieces;
            // The loop moves on only through `at = end`. An empty file never enters it and leaves
            // `pieces` empty, as the whole framing does.
            for (std::size_t at = 0; at < file.size();) {
                const std::size_t end = jobPieceEnd(file, at, size);
                // A fatal check, since a piece of no bytes would leave `at` in place and the loop
                // would never finish.
                ASSERT_GT(end, at) << file;
                ASSERT_LE(end, file.size()) << file;
                const std::string_view piece = std::string_view(file).substr(at, end - at);
                // Whole lines, of about the size asked, a longer line alone.
                EXPECT_TRUE(end == file.size() || piece.back() == '\n') << file << " " << size;
                // A piece may exceed `size` only if it is a single line: its first LF is then its
                // last byte, or find() returns npos, which is larger than any index. With size 1,
                // "1\r\n" passes because its LF is at index 2 of 3 bytes.
                EXPECT_TRUE(piece.size() <= size || piece.find('\n') >= piece.size() - 1)
                    << file << " " << size;
                // Joining works only because the cuts fall on line ends. A cut inside "10\n" would
                // frame "1" and "0" as two lines, "1,0,", and a cut between CR and LF would keep
                // the CR and add an empty line.
                pieces += frameJobFile(piece);
                at = end;
            }
            EXPECT_EQ(pieces, frameJobFile(file)) << file << " " << size;
        }
    }
}

TEST(JobLog, TheLinesThatWentOutThenTheMark)
{
    // The lines are "10", "," and "30", and the log puts their texts together without a separator:
    // the comma in "10,30" is the second line itself.
    const std::string file = "10\n,\r\n30";
    EXPECT_EQ(jobLogText(file, 3), "10,30");
    EXPECT_EQ(jobLogText(file, 1), "10 <<< STOPPED: 2 of 3 lines not sent >>>");
    EXPECT_EQ(jobLogText(file, 0), " <<< STOPPED: 3 of 3 lines not sent >>>");
    // With no lines in the job nothing was left unsent, so no mark appears, although the count of
    // sent lines is 0 here as in the check before.
    EXPECT_EQ(jobLogText("", 0), "");
}

// Without an open port the log shows the job's lines, never as if sent.
TEST(JobLog, NotSentWithoutConnection)
{
    EXPECT_EQ(unsentJobLogText("10\n,\r\n30\n"), "10,30 <<< NOT SENT: no connection >>>");
    // This mark does not depend on a line count: even an empty job gets it, unlike in jobLogText.
    EXPECT_EQ(unsentJobLogText(""), " <<< NOT SENT: no connection >>>");
}

TEST(StalledLine, SaysWhatToCheckAndTheWayBack)
{
    const std::string sending = stalledLineMessage("/dev/ttyUSB0", StallDuring::Sending);
    EXPECT_EQ(sending, "The machine is not accepting data on /dev/ttyUSB0: the line took nothing for 5 "
                       "seconds.\nCheck that the machine is switched on and that its cable carries the "
                       "RTS/CTS handshake lines.\nWhat was not sent has been discarded and the port is "
                       "closed; press DISCONNECT, then READY to connect again.");
    const std::string closing = stalledLineMessage("/dev/ttyUSB0", StallDuring::Closing);
    // The text for closing is the one for sending up to "; press", ended with a full stop: it
    // closes with "the port is closed." and leaves out the steps to reconnect.
    EXPECT_EQ(closing, sending.substr(0, sending.find("; press")) + ".");
}

// What the box says of the holder, as far as the system told it.
TEST(BusyDevice, FirstLineAsEverOpenFailureThenWhoHoldsIt)
{
    // The holder is given as process number, program name and user, and each may be unknown. An
    // empty user drops only that phrase. An empty program name also changes the advice, from
    // closing that program to general examples, and a holder with nothing filled in loses the
    // process number too.
    EXPECT_EQ(busyDeviceMessage("/dev/ttyUSB0", {4242, "perciva", "anna"}),
              "Could not open device /dev/ttyUSB0\nAnother program has the device open: perciva (process "
              "4242) of the user \"anna\". Close perciva there, or choose another device.");
    EXPECT_EQ(busyDeviceMessage("/dev/ttyUSB0", {77, "minicom", ""}),
              "Could not open device /dev/ttyUSB0\nAnother program has the device open: minicom (process "
              "77). Close minicom there, or choose another device.");
    EXPECT_EQ(busyDeviceMessage("/dev/ttyUSB0", {4242, "", ""}),
              "Could not open device /dev/ttyUSB0\nAnother program has the device open (process 4242). "
              "Close it there (another perciva, a serial monitor), or choose another device.");
    EXPECT_EQ(busyDeviceMessage("/dev/ttyACM0", {}),
              "Could not open device /dev/ttyACM0\nAnother program has the device open. Close it there "
              "(another perciva, a serial monitor), or choose another device.");
}

TEST(MissingDevice, AsksForTheCable)
{
    EXPECT_EQ(missingDeviceMessage("/dev/ttyUSB0"),
              "Could not open device /dev/ttyUSB0\nThere is no such device: is the machine's cable plugged "
              "in? Plug it in, or choose the device it is on in the port settings.");
}

struct LockHolderCase {
    const char *locks;
    // The process number, or 0 when no process can be named.
    long long holder;
};

class LockHolder : public ::testing::TestWithParam<LockHolderCase> {};

// The device /dev/pts/3 on the file system 00:1a: which process holds a
// lock on it, in the system's list of locks.
TEST_P(LockHolder, OfTheDevice)
{
    // The arguments are the device's major and minor numbers and its inode; together they must
    // match the field written as "00:1a:3".
    EXPECT_EQ(lockHolder(GetParam().locks, 0x00, 0x1a, 3), GetParam().holder);
}

// All three parts have to match: inode 4 or minor 1b is passed over, and the search goes on to the
// third line, which counts although it has no line end. The inode is compared whole, so 33 is not
// 3. Letters in the hexadecimal part may be of either case. Entries marked "->" are skipped, a
// process number of -1 comes back as 0, and lines with too few fields are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockHolder,
    ::testing::Values(
        LockHolderCase{"", 0},
        LockHolderCase{"1: FLOCK  ADVISORY  WRITE 17614 00:1a:3 0 EOF\n", 17614},
        // Another device of the same file system, the same inode elsewhere.
        LockHolderCase{"1: FLOCK  ADVISORY  WRITE 10 00:1a:4 0 EOF\n2: FLOCK  ADVISORY  WRITE 11 00:1b:3 0 EOF\n"
                       "3: POSIX  ADVISORY  WRITE 12 00:1a:3 0 EOF",
                       12},
        // A waiter holds nothing; an open file description's lock names no
        // process.
        LockHolderCase{"1: FLOCK  ADVISORY  WRITE 20 00:1a:3 0 EOF\n1: -> FLOCK  ADVISORY  WRITE 21 00:1a:3 0 EOF\n",
                       20},
        LockHolderCase{"1: OFDLCK ADVISORY  WRITE -1 00:1a:3 0 EOF\n", 0},
        // Numbers in hexadecimal.
        LockHolderCase{"7: FLOCK  ADVISORY  WRITE 99 00:1A:3 0 EOF\n", 99},
        LockHolderCase{"7: FLOCK  ADVISORY  WRITE 99 00:1a:33 0 EOF\n", 0},
        LockHolderCase{"garbage\n7: FLOCK\n", 0}));
