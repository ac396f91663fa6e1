/*
 * Checks how a job of a plate and three optional slots (two holes and a circle) becomes the lines
 * of a job file, and how such lines become steps that fill the edits again. The writing tests go
 * from the single sum and text checks up through whole records to fullJobLines, and pin down which
 * bad value is reported first. The reading tests pull steps from a FullJobReader until it ends or
 * throws, then compare them as short texts. The worked example ties both directions together: one
 * test must produce it and another must read it back. The last tests measure how far open slots
 * reach beyond a given work area.
 */
#include "errors.h"
#include "fulljob.h"
#include "jobrecords.h"
#include "workedexample.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace perciva::jobfile;
using perciva::ConversionError;
using perciva::SaveError;
using Lines = std::vector<std::string>;

namespace {

// Stands for the record of a closed slot when count is 13. Smaller counts build partial records
// that put a chosen line at an exact place in the file.
Lines zeros(int count)
{
    // The parentheses select the vector constructor that repeats a value. The count is converted
    // to an unsigned size, so it must not be negative.
    return Lines(count, "0");
}

// Appends the parts in the order given, so the line number of any entry is the sum of the sizes
// before it plus its own place. The tests rely on this arithmetic to aim at particular lines.
Lines concat(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The message of the error of type E that f throws, or "" when it throws none.
template <class E, class F>
std::string errorOf(F &&f)
{
    // Only E is caught. An error of another type leaves this function and fails the calling test,
    // so an expected "" also shows that no other exception was thrown.
    try {
        f();
    } catch (const E &e) {
        return e.what();
    }
    return {};
}

const PlateValues kPlate{"10", "20", "5", 270, 150};

const Lines kWorkedExample = perciva::testing::workedExampleLines();

} // namespace

// Space removal ------------------------------------------------------------

struct SpacesCase {
    // The text given and the text wanted back.
    std::string text, expected;
};
class RemoveSpaces : public ::testing::TestWithParam<SpacesCase> {};

TEST_P(RemoveSpaces, RemovesEverySpaceAndNothingElse)
{
    EXPECT_EQ(removeSpaces(GetParam().text), GetParam().expected);
}

// Only the ordinary space character goes: the tab and the two-byte UTF-8 no-break space stay, and
// so do the bytes of an accented letter. A hex escape takes in every hex digit after it, so a new
// case with a letter from a to f right behind one must split the literal.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveSpaces,
                         ::testing::Values(SpacesCase{"", ""}, SpacesCase{" 0", "0"},
                                           SpacesCase{"1 2  3 ", "123"}, SpacesCase{"   ", ""},
                                           SpacesCase{"\t7\xc2\xa0", "\t7\xc2\xa0"},
                                           SpacesCase{"caf\xc3\xa9 x", "caf\xc3\xa9x"}));

// Record helpers -------------------------------------------------------------

const LineName kName{"hole 1", "X + X2"};

TEST(RecordHelpers, SumsArePlainDecimalWithinThirtyTwoBits)
{
    // The sum is formatted afresh from the numbers, so leading zeros and a plus sign in the inputs
    // leave no trace: "007" and "+1" give "8".
    EXPECT_EQ(sumLine("5", "3", kName), "8");
    EXPECT_EQ(sumLine("007", "+1", kName), "8");
    EXPECT_EQ(sumLine("2147483646", "1", kName), "2147483647");
    EXPECT_EQ(sumLine("-2147483647", "-1", kName), "-2147483648");
    // The two extremes together make -1, so operands at the limits are fine as long as their sum
    // fits.
    EXPECT_EQ(sumLine("2147483647", "-2147483648", kName), "-1");
    // LOAD's differences are exact, whatever their size.
    EXPECT_EQ(differenceLine("-2147483648", "2147483647"), "-4294967295");
    EXPECT_EQ(differenceLine("80", "30"), "50");
}

TEST(RecordHelpers, SumBeyondThirtyTwoBitsIsRefusedWithItsValues)
{
    // The message is compared whole because it must carry both operands, the sum and the permitted
    // range. The sum 2147483648 is one past the upper limit.
    EXPECT_EQ(errorOf<SaveError>([] { sumLine("2147483647", "1", kName); }),
              "Cannot save hole 1: X + X2 = 2147483647 + 1 = 2147483648 is beyond the whole "
              "numbers a job file holds (-2147483648 to 2147483647). Nothing was saved.");
    // savedSum takes numbers where sumLine takes texts, and refuses with the same wording. The sum
    // here, -4294967296, does not fit in 32 bits itself, so it has to be formed in a wider type to
    // be shown correctly.
    EXPECT_EQ(errorOf<SaveError>([] { savedSum(-2147483648LL, -2147483648LL, {"the circle", "plate Z + Z"}); }),
              "Cannot save the circle: plate Z + Z = -2147483648 + -2147483648 = -4294967296 is "
              "beyond the whole numbers a job file holds (-2147483648 to 2147483647). Nothing was "
              "saved.");
}

TEST(RecordHelpers, CopiedTextMustReadBackAsItself)
{
    const LineName name{"hole 2", "origin X"};
    // Only an exact match with a listed marker is refused. "---" passes because it is not in this
    // list, and " ... " passes because its spaces make it a different text.
    for (const char *fine : {"", "12", "abc", "....", "---", " ... ", "+++0", "caf\xc3\xa9"})
        EXPECT_EQ(errorOf<SaveError>([&] { checkCopiedText(fine, name, {"...", "+++"}); }), "") << fine;
    EXPECT_EQ(errorOf<SaveError>([&] { checkCopiedText("+++", name, {"...", "+++"}); }),
              "Cannot save hole 2: origin X \"+++\" would read back as a marker, not as origin X. "
              "Nothing was saved.");
    // The same text that was just refused passes once "+++" is off the list, so the caller decides
    // which markers matter for a line.
    EXPECT_EQ(errorOf<SaveError>([&] { checkCopiedText("+++", name, {"..."}); }), "");
    // A carriage return or line feed is refused even with no markers listed, since it would split
    // one value over two lines and shift the lines after it.
    for (const char *split : {"a\nb", "a\r", "\r\n", "\n"})
        EXPECT_NE(errorOf<SaveError>([&] { checkCopiedText(split, name, {}); }).find("holds a line end"),
                  std::string::npos)
            << split;
}

TEST(RecordHelpers, JoinEndsEveryLine)
{
    // No lines give an empty text, not a lone line end. In the next case the empty middle line
    // still gets its own end, so the number of line ends equals the number of lines.
    EXPECT_EQ(joinLines({}, "\n"), "");
    EXPECT_EQ(joinLines({"a", "", "b"}, "\n"), "a\n\nb\n");
    EXPECT_EQ(joinLines({"..."}, "\r\n"), "...\r\n");
}

// Writing --------------------------------------------------------------------

TEST(FullJobLines, WorkedExample)
{
    // SlotValues holds X, Y, X2, Y2, Z in that order, with Z last. For hole 1 the computed lines
    // are 5 + 3 = 8 for the depth, 30 + 50 = 80 and 40 + 20 = 60 for the far corner. Hole 2 is
    // closed and the circle is open.
    const FullJob job{kPlate, SlotValues{"30", "40", "50", "20", "3"}, std::nullopt,
                      SlotValues{"100", "60", "40", "40", "2"}};
    EXPECT_EQ(fullJobLines(job), kWorkedExample);
}

TEST(FullJobLines, NothingOpenIsFortyTwoLinesOfZerosAndMarkers)
{
    // Closed slots convert nothing, whatever their edits and the plate hold.
    const FullJob job{{"x", "y", "z", 0, 0}, std::nullopt, std::nullopt, std::nullopt};
    // The count is 13 + 1 + 13 + 1 + 13 + 1 = 42. A closed circle takes 13 zeros after "---",
    // whereas an open one takes 15 lines after "+++".
    EXPECT_EQ(fullJobLines(job),
              concat({zeros(13), {"---"}, zeros(13), {"---"}, zeros(13), {"..."}}));
}

TEST(FullJobLines, EditTextsAreCopiedAndNumbersFormatted)
{
    const Lines record =
        holeRecord({"0", "0", "0", 270, 150}, {"007", "-0", "3", "+4", "1"}, "hole 1");
    EXPECT_EQ(record[5], "007"); // line 6: the text
    EXPECT_EQ(record[6], "-0");
    // 7 + 3 = 10, from "007" and "3".
    EXPECT_EQ(record[8], "10");  // line 9: X + X2
    EXPECT_EQ(record[10], "7");  // line 11: the return corner, formatted
    EXPECT_EQ(record[11], "0");
    ASSERT_EQ(record.size(), 13u);
}

TEST(FullJobLines, HoleAndCircleRecordsAtTheEdgesOfThirtyTwoBits)
{
    // X is at the upper limit and Y and Z at the lower one. With X2 0 and Y2 2147483647, the far
    // corner is 2147483647 and -1, so each computed line just fits.
    const SlotValues slot{"2147483647", "-2147483648", "0", "2147483647", "-2147483648"};
    const PlateValues plate{"0", "0", "0", 0, 0};
    EXPECT_EQ(holeRecord(plate, slot, "hole 1"),
              (Lines{"0", "0", "0", "0", "0", "2147483647", "-2147483648", "-2147483648",
                     "2147483647", "-1", "2147483647", "-2147483648", "0"}));
    const Lines circle = circleRecord(plate, slot);
    ASSERT_EQ(circle.size(), 15u);
    // The circle repeats X and Y before its far corner, which is why it is two lines longer than a
    // hole. From the ninth line on come X, Y, X + X2, Y + Y2, X, Y and "0".
    EXPECT_EQ((Lines(circle.begin() + 8, circle.end())),
              (Lines{"2147483647", "-2147483648", "2147483647", "-1", "2147483647",
                     "-2147483648", "0"}));
}

// A computed line that LOAD could not read back stops the save; the first
// such line, in line order, is the one named, after any refused text before it.
struct RangeCase {
    // Also becomes the suffix of the test's name through the lambda at the end of the
    // instantiation. GoogleTest accepts letters, digits and underscores there, and the names must
    // differ within the suite.
    const char *name;
    FullJob job;
    std::string refusal; // what the message starts with; "" for no refusal
};
// GoogleTest finds this overload through the namespace of the type, so it has to stay beside the
// struct. Failures then show the case name instead of a dump of its bytes.
void PrintTo(const RangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class SaveRefusal : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SaveRefusal, NamesTheSlotTheLineAndTheValues)
{
    // A ConversionError would pass through errorOf and fail the test. The case with "y" as its Y
    // therefore proves that X + X2 was refused before Y was converted.
    const std::string error = errorOf<SaveError>([] { fullJobLines(GetParam().job); });
    EXPECT_EQ(error.substr(0, GetParam().refusal.size()), GetParam().refusal) << error;
    // The prefix check alone accepts any message when the expected refusal is "", because an empty
    // prefix always matches. This line makes the cases without a refusal demand that no error
    // came.
    EXPECT_EQ(error.empty(), GetParam().refusal.empty()) << error;
}

const PlateValues kZeroPlate{"0", "0", "0", 0, 0};

// Within a record the computed lines come as depth, X + X2, Y + Y2. In depthBeforeFarCorner both
// -2147483648 + -1 and 2147483647 + 1 are out of range, and the depth is named. In edgesFit all
// three sums are -1, although every operand sits at a limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRefusal,
    ::testing::Values(
        RangeCase{"depth", {{"0", "0", "2147483647", 0, 0}, SlotValues{"1", "1", "1", "1", "1"}, std::nullopt, std::nullopt},
                  "Cannot save hole 1: plate Z + Z = 2147483647 + 1 = 2147483648 is beyond"},
        RangeCase{"farCornerX",
                  {kZeroPlate, std::nullopt, SlotValues{"2147483647", "0", "1", "0", "0"}, std::nullopt},
                  "Cannot save hole 2: X + X2 = 2147483647 + 1 = 2147483648 is beyond"},
        RangeCase{"farCornerYOfTheCircle",
                  {kZeroPlate, std::nullopt, std::nullopt,
                   SlotValues{"0", "-2147483648", "0", "-1", "0"}},
                  "Cannot save the circle: Y + Y2 = -2147483648 + -1 = -2147483649 is beyond"},
        RangeCase{"depthBeforeFarCorner",
                  {{"0", "0", "-2147483648", 0, 0},
                   SlotValues{"2147483647", "0", "1", "0", "-1"}, std::nullopt, std::nullopt},
                  "Cannot save hole 1: plate Z + Z = -2147483648 + -1"},
        RangeCase{"farXBeforeARefusedY",
                  {kZeroPlate, SlotValues{"2147483647", "y", "1", "0", "0"}, std::nullopt, std::nullopt},
                  "Cannot save hole 1: X + X2"},
        RangeCase{"hole1BeforeHole2",
                  {kZeroPlate, SlotValues{"0", "2147483647", "0", "1", "0"},
                   SlotValues{"2147483647", "0", "1", "0", "0"}, std::nullopt},
                  "Cannot save hole 1: Y + Y2"},
        // The plate values of closed slots are not written, so not looked at.
        RangeCase{"closedSlotsWriteNothingToRefuse",
                  {{"...", "+++", "2147483647", 0, 0}, std::nullopt, std::nullopt, std::nullopt},
                  ""},
        RangeCase{"edgesFit",
                  {{"0", "0", "-2147483648", 0, 0},
                   SlotValues{"-2147483648", "2147483647", "2147483647", "-2147483648", "2147483647"},
                   std::nullopt, std::nullopt},
                  ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Each job usually holds several bad texts at once, so the case shows which of them is met first.
struct OrderCase {
    const char *name;
    FullJob job;
    std::string refused; // the text refused
    std::string field;   // the edit it came from, as the window shows it
    // Left out by cases that check only the text and the field. The default member value keeps the
    // shorter initializer lists valid.
    std::string message = {}; // the whole message, where the case shows it
};
void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConversionOrder : public ::testing::TestWithParam<OrderCase> {};

// The first refused text in line order is named, with the edit it came from
// and what is wanted.
TEST_P(ConversionOrder, FirstRefusedValueInLineOrderIsNamed)
{
    // errorOf would return only the message, and this test also compares the separate members of
    // the error.
    try {
        fullJobLines(GetParam().job);
        // Reached only when nothing was thrown. Without it a job that is wrongly accepted would
        // pass, as the checks all sit in the handler.
        ADD_FAILURE() << "nothing refused";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.offendingText, GetParam().refused);
        EXPECT_EQ(e.field, GetParam().field);
        // An empty message means that the case does not state one, not that an empty message is
        // expected.
        if (!GetParam().message.empty()) {
            EXPECT_EQ(e.message, GetParam().message);
        }
    }
}

const PlateValues kPlateOf0{"0", "0", "0", 0, 0};
// Every number in this slot converts, so a refusal in a job that uses it must come from the plate.
const SlotValues kOnes{"1", "1", "1", "1", "1"};

// The numbers of a record are converted in the order plate Z, Z, X, X2, Y, Y2, and the two origin
// texts are checked after them. The first cases repair one value at a time: with Z "z" and plate Z
// "p" the "p" is named, and once both are good the "a" in X is next. Whole numbers beyond 32 bits
// are refused like any other bad text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionOrder,
    ::testing::Values(
        OrderCase{"plateZBeforeZ",
                  {{"0", "0", "p", 0, 0}, SlotValues{"a", "b", "c", "d", "z"}, std::nullopt, std::nullopt},
                  "p", "Plate Z (mm)", "Plate Z (mm): \"p\" is not a whole number of millimetres"},
        OrderCase{"zBeforeX", {kPlateOf0, SlotValues{"a", "b", "c", "d", ""}, std::nullopt, std::nullopt},
                  "", "Hole 1, Z (mm)", "Hole 1, Z (mm) is empty: a whole number of millimetres is wanted"},
        OrderCase{"xBeforeX2", {kPlateOf0, SlotValues{"a", "b", "c", "d", "1"}, std::nullopt, std::nullopt},
                  "a", "Hole 1, X (mm)"},
        OrderCase{"x2BeforeY", {kPlateOf0, SlotValues{"1", "b", "5a", "d", "1"}, std::nullopt, std::nullopt},
                  "5a", "Hole 1, X2 (mm)", "Hole 1, X2 (mm): \"5a\" is not a whole number of millimetres"},
        OrderCase{"yBeforeY2", {kPlateOf0, SlotValues{"1", "b", "1", "d", "1"}, std::nullopt, std::nullopt},
                  "b", "Hole 1, Y (mm)"},
        OrderCase{"y2",
                  {kPlateOf0, SlotValues{"1", "1", "1", "99999999999", "1"}, std::nullopt, std::nullopt},
                  "99999999999", "Hole 1, Y2 (mm)"},
        OrderCase{"slot1BeforeSlot2",
                  {kPlateOf0, SlotValues{"1", "1", "1", "q", "1"}, SlotValues{"r", "1", "1", "1", "1"},
                   std::nullopt},
                  "q", "Hole 1, Y2 (mm)"},
        OrderCase{"hole2WithoutDepth", {kPlateOf0, std::nullopt, SlotValues{"1", "1", "1", "1", ""}, std::nullopt},
                  "", "Hole 2, Z (mm)", "Hole 2, Z (mm) is empty: a whole number of millimetres is wanted"},
        OrderCase{"circleWithoutDepth", {kPlateOf0, std::nullopt, std::nullopt, SlotValues{"1", "1", "1", "1", ""}},
                  "", "Circle, Z (mm)"},
        OrderCase{"circleY", {kPlateOf0, std::nullopt, std::nullopt, SlotValues{"1", "y", "1", "1", "1"}},
                  "y", "Circle, Y (mm)", "Circle, Y (mm): \"y\" is not a whole number of millimetres"},
        // Origin texts are copied, and checked once the record's numbers are
        // read: LOAD writes them back into the origin edits, which read them
        // as whole numbers, so a text they refuse is never saved.
        OrderCase{"originCheckedAfterTheNumbers",
                  {{"o", "o", "0", 0, 0}, std::nullopt, SlotValues{"1", "1", "1", "1", "x"}, std::nullopt},
                  "x", "Hole 2, Z (mm)"},
        OrderCase{"originX", {{"2147483648", "0", "0", 0, 0}, kOnes, std::nullopt, std::nullopt},
                  "2147483648", "Origin X (mm)",
                  "Origin X (mm): \"2147483648\" is not a whole number of millimetres"},
        OrderCase{"originY", {{"0", "12junk", "0", 0, 0}, std::nullopt, std::nullopt, kOnes},
                  "12junk", "Origin Y (mm)", "Origin Y (mm): \"12junk\" is not a whole number of millimetres"},
        // Nor, so, a marker.
        OrderCase{"originThatReadsAsTheCircleSeparator",
                  {{"+++", "0", "0", 0, 0}, SlotValues{"0", "0", "0", "0", "0"}, std::nullopt, std::nullopt},
                  "+++", "Origin X (mm)", "Origin X (mm): \"+++\" is not a whole number of millimetres"},
        OrderCase{"originThatReadsAsTheEndMarker",
                  {{"0", "...", "0", 0, 0}, std::nullopt, std::nullopt, SlotValues{"0", "0", "0", "0", "0"}},
                  "...", "Origin Y (mm)", "Origin Y (mm): \"...\" is not a whole number of millimetres"}),
    [](const auto &info) { return std::string(info.param.name); });

// Reading --------------------------------------------------------------------

namespace {

struct Read {
    std::vector<LoadStep> steps;
    // Stays empty when reading came to its normal end.
    std::string error; // the conversion error that stopped reading, if any
    std::string loadText;
};

// Plays the part of the caller of a load: it pulls steps until there are none and keeps those
// handed out before an error, so that a test can check both.
Read readAll(const Lines &lines)
{
    FullJobReader reader(lines);
    Read read;
    try {
        // An empty optional ends the load. Since steps come one at a time, a bad line does not
        // cost the steps before it.
        while (std::optional<LoadStep> step = reader.next())
            read.steps.push_back(*step);
    } catch (const perciva::ConversionError &e) {
        read.error = e.what();
    }
    // Asked for after the loop, also when an error stopped it. After an end marker it holds the
    // lines up to and including that marker, joined without line ends.
    read.loadText = reader.loadText();
    return read;
}

// A step as a short text: "xtrou1=30" (the edit written and its text),
// "TrackBar1=270", "+++", "...".
std::string show(const LoadStep &step)
{
    // Only a Set step goes on past the switch. The other two kinds are shown as their marker
    // alone.
    switch (step.kind) {
    case LoadStep::Kind::OpenCircle:
        return "+++";
    case LoadStep::Kind::EndMarker:
        return "...";
    case LoadStep::Kind::Set:
        break;
    }
    // Indexed by the numeric value of Target, so the names must follow the order of its
    // enumerators. A new target needs a name at the same place, or the lookup shifts or runs off
    // the end.
    static const char *const names[] = {"xorigin", "yorigin", "zedit", "TrackBar1", "TrackBar2",
                                        "xtrou", "ytrou", "ztrou", "xtroufin", "ytroufin"};
    // Slot 0 is hole 1 and has no suffix, slot 1 is hole 2 and slot 2 is the circle.
    const char *const slotSuffix[] = {"", "1", "2"};
    const std::string name = names[static_cast<int>(step.target)];
    // These two targets are track bars and carry a number in position, where the others carry a
    // text.
    if (step.target == Target::FarX || step.target == Target::FarY)
        return name + "=" + std::to_string(step.position);
    // Relies on the two origins and plate Z being the first enumerators. They belong to the plate,
    // so no slot suffix is added; what remains are slot edits.
    if (step.target <= Target::PlateZ)
        return name + "=" + step.text;
    return name + slotSuffix[step.slot] + "=" + step.text;
}

std::vector<std::string> shown(const Read &read)
{
    std::vector<std::string> texts;
    for (const LoadStep &step : read.steps)
        texts.push_back(show(step));
    return texts;
}

} // namespace

TEST(FullJobReader, WorkedExampleStopsAtItsEndMarker)
{
    // Two lines are added behind the end marker to show that they produce no step and do not reach
    // the load text.
    const Read read = readAll(concat({kWorkedExample, {"1", "2"}}));
    // Reading undoes the sums of writing: for hole 1 the depth is 8 - 5 = 3 and the far corner
    // gives 80 - 30 = 50 and 60 - 40 = 20.
    EXPECT_EQ(shown(read),
              (Lines{"xorigin=10", "yorigin=20", "zedit=5", "TrackBar1=270", "TrackBar2=150",
                     "xtrou=30", "ytrou=40", "ztrou=3", "xtroufin=50", "ytroufin=20",
                     // hole slot 2: its zero record supplies no plate values
                     "xtrou1=0", "ytrou1=0", "ztrou1=0", "xtroufin1=0", "ytroufin1=0",
                     // the circle: its plate values are not applied a second time
                     "+++", "xtrou2=100", "ytrou2=60", "ztrou2=2", "xtroufin2=40", "ytroufin2=40",
                     "..."}));
    EXPECT_TRUE(read.error.empty());
    // Lines after the end marker are never read.
    std::string joined;
    for (const std::string &line : kWorkedExample)
        joined += line;
    EXPECT_EQ(read.loadText, joined);
}

struct PlateCase {
    const char *name;
    Lines lines;
    Lines plateSteps; // the plate values applied, in order
};
void PrintTo(const PlateCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlateValueChoice : public ::testing::TestWithParam<PlateCase> {};

TEST_P(PlateValueChoice, FirstRecordThatIsNotThirteenZerosSuppliesThem)
{
    // Collects only the steps that set plate values. A call of rfind with position 0 can match
    // only at the start of the text, so it serves as a prefix test.
    Lines plate;
    for (const std::string &step : shown(readAll(GetParam().lines)))
        if (step.rfind("xorigin", 0) == 0 || step.rfind("yorigin", 0) == 0 ||
            step.rfind("zedit", 0) == 0 || step.rfind("TrackBar", 0) == 0)
            plate.push_back(step);
    EXPECT_EQ(plate, GetParam().plateSteps);
}

const Lines kHole2Record{"1", "2", "3", "200", "100", "4", "5", "9", "14", "16", "4", "5", "0"};
// Fifteen lines, with X and Y repeated on the ninth and tenth. The far corner 3, 3 follows them
// and stands for a width and height of 3 - 1 = 2.
const Lines kCircleRecord{"7", "8", "0", "90", "80", "1", "1", "2", "1", "1", "3", "3", "1", "1", "0"};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlateValueChoice,
    ::testing::Values(
        PlateCase{"onlyHoleSlot2",
                  concat({zeros(13), {"---"}, kHole2Record, {"---"}, zeros(13), {"..."}}),
                  {"xorigin=1", "yorigin=2", "zedit=3", "TrackBar1=200", "TrackBar2=100"}},
        PlateCase{"onlyCircle",
                  concat({zeros(13), {"---"}, zeros(13), {"+++"}, kCircleRecord, {"..."}}),
                  {"xorigin=7", "yorigin=8", "zedit=0", "TrackBar1=90", "TrackBar2=80"}},
        PlateCase{"nothingOpen",
                  concat({zeros(13), {"---"}, zeros(13), {"---"}, zeros(13), {"..."}}), {}},
        // A record cut short by the end of the file is not thirteen zeros.
        PlateCase{"shortZeroRecord", zeros(3), {"xorigin=0", "yorigin=0", "zedit=0"}},
        // An open slot whose plate values are all "0" still supplies them.
        PlateCase{"openSlotAtZero",
                  concat({{"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "0", "0", "0"},
                          {"..."}}),
                  {"xorigin=0", "yorigin=0", "zedit=0", "TrackBar1=0", "TrackBar2=0"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FullJobReader, LinesOneToTenAreAppliedBeforeTheEndMarkerIsSeen)
{
    // The third line is taken as plate Z before it ends the load.
    EXPECT_EQ(shown(readAll({"1", "2", "...", "4"})),
              (Lines{"xorigin=1", "yorigin=2", "zedit=...", "..."}));
    // Beyond line 14 an end marker is recognised first.
    const Read read = readAll(concat({zeros(13), {"---", "...", "x"}}));
    EXPECT_EQ(shown(read), (Lines{"xtrou=0", "ytrou=0", "ztrou=0", "xtroufin=0", "ytroufin=0",
                                  "..."}));
    EXPECT_EQ(read.loadText, std::string(13, '0') + "---...");
}

TEST(FullJobReader, CircleSeparatorOpensTheCircleWhereverItStands)
{
    // Needs input that yields at least two steps, as it counts back from the end. The steps are
    // kept in a named vector so that both iterators belong to the same object.
    auto lastTwo = [](const Lines &lines) {
        const Lines steps = shown(readAll(lines));
        return Lines(steps.end() - 2, steps.end());
    };
    // On line 3 the plate Z is set first, on line 20 the X of hole slot 2;
    // on line 34 the circle opens before its X is set.
    EXPECT_EQ(lastTwo({"1", "2", "+++"}), (Lines{"zedit=+++", "+++"}));
    EXPECT_EQ(lastTwo(concat({zeros(13), {"---"}, zeros(5), {"+++"}})),
              (Lines{"xtrou1=+++", "+++"}));
    EXPECT_EQ(lastTwo(concat({zeros(13), {"---"}, zeros(13), {"---"}, zeros(5), {"+++"}})),
              (Lines{"+++", "xtrou2=+++"}));
    // Lines without an action open it too, and "---" on line 28 does not.
    const Read read = readAll(concat({zeros(10), {"+++"}, zeros(2), {"---"}, zeros(10), {"+++"},
                                      zeros(2), {"---"}, zeros(13), {"..."}}));
    EXPECT_TRUE(read.error.empty());
    EXPECT_EQ(std::count_if(read.steps.begin(), read.steps.end(),
                            [](const LoadStep &s) { return s.kind == LoadStep::Kind::OpenCircle; }),
              2);
}

TEST(FullJobReader, TheLoadTextJoinsEveryLineOfAFileWithoutEndMarker)
{
    const Read read = readAll({"10", "", "5", "270", "150", "caf\xc3\xa9"});
    EXPECT_EQ(read.loadText, "105270150caf\xc3\xa9");
    // Five plate values and the X of hole 1. The empty line counts as a step too, and the last
    // text is accepted because X is passed on without conversion.
    EXPECT_EQ(read.steps.size(), 6u);
    EXPECT_TRUE(readAll({}).steps.empty());
}

struct StopCase {
    const char *name;
    Lines lines;
    // Counts every step, including the opening of the circle, not just the edits set.
    std::size_t stepsBefore;
    std::string refused;
};
void PrintTo(const StopCase &c, std::ostream *os)
{
    *os << c.name;
}

class StopsAtRefusedLine : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopsAtRefusedLine, EarlierStepsAreHandedOutFirst)
{
    const Read read = readAll(GetParam().lines);
    EXPECT_EQ(read.steps.size(), GetParam().stepsBefore);
    // The reader names only the refused text. Unlike an error on saving, the message has no edit
    // name and no unit.
    EXPECT_EQ(read.error, "\"" + GetParam().refused + "\" is not a whole number");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopsAtRefusedLine,
    ::testing::Values(
        StopCase{"line9NotANumber", {"10", "20", "5", "270", "150", "30", "40", "8", "x", "60"}, 8,
                 "x"},
        StopCase{"trackBarBeyond32Bits", {"0", "0", "0", "4294967296"}, 3, "4294967296"},
        StopCase{"depthAgainstTextPlateZ", {"0", "0", "z", "0", "0", "1", "1", "3"}, 7, "z"},
        StopCase{"widthAgainstTextX", {"0", "0", "0", "0", "0", "a", "1", "3", "5"}, 8, "a"},
        StopCase{"onlySeparators", {"---", "---", "---", "---", "---"}, 3, "---"},
        StopCase{"depthOfHoleSlot2", concat({zeros(13), {"---"}, zeros(7), {"1e3"}}), 12, "1e3"},
        // The circle opens before line 32 is converted.
        StopCase{"circleOpensBeforeTrackBar",
                 concat({zeros(13), {"---"}, zeros(13), {"+++", "0", "0", "0", "+++"}}), 15,
                 "+++"},
        StopCase{"circleHeight",
                 concat({zeros(13), {"---"}, zeros(13), {"+++"}, zeros(11), {"--1"}}), 20,
                 "--1"}),
    [](const auto &info) { return std::string(info.param.name); });

// A job that runs past the work area ----------------------------------------

TEST(WorkAreaOverruns, EachOpenSlotThatRunsPastByItsLargerOverrun)
{
    // An overrun is the far edge less the size of the work area, taken along X and Y. For the
    // second job that is 10 + 300 - 270 = 40 and 140 + 30 - 150 = 20, so 40 is reported.
    const PlateValues plate{"0", "0", "0", 270, 150};
    // X 0 with X2 1000: 730 mm past a work area 270 mm wide.
    EXPECT_EQ(workAreaOverruns({plate, SlotValues{"0", "0", "1000", "10", "1"}, std::nullopt, std::nullopt}, 270, 150),
              Lines{"hole 1 runs 730 mm past the work area"});
    // Along Y, and the larger of the two.
    EXPECT_EQ(workAreaOverruns({plate, std::nullopt, SlotValues{"10", "140", "300", "30", "1"}, std::nullopt}, 270, 150),
              Lines{"hole 2 runs 40 mm past the work area"});
    // Slots are listed in file order, one line each: hole 1 ends at 260 + 20 = 280 along X, the
    // circle at 100 + 60 = 160 along Y.
    EXPECT_EQ(workAreaOverruns({plate, SlotValues{"260", "0", "20", "10", "1"}, std::nullopt,
                                SlotValues{"0", "100", "10", "60", "1"}},
                               270, 150),
              (Lines{"hole 1 runs 10 mm past the work area", "the circle runs 10 mm past the work area"}));
    // A job that fits, up to the far edge, says nothing; nor does a slot
    // that is not open, nor one left of the work area (OK leaves it).
    EXPECT_EQ(workAreaOverruns({plate, SlotValues{"0", "0", "270", "150", "1"}, std::nullopt, std::nullopt}, 270, 150), Lines{});
    // The far edges are -40 + 10 = -30 and -5 + 10 = 5, both within the limits. Only the far side
    // is measured.
    EXPECT_EQ(workAreaOverruns({plate, SlotValues{"-40", "-5", "10", "10", "1"}, std::nullopt, std::nullopt}, 270, 150), Lines{});
    // The plate is larger than this 10 by 10 area, yet with no slot open there is nothing to
    // report.
    EXPECT_EQ(workAreaOverruns({plate, std::nullopt, std::nullopt, std::nullopt}, 10, 10), Lines{});
    // The work area as the window shows it, not the plate.
    EXPECT_EQ(workAreaOverruns({plate, SlotValues{"0", "0", "100", "10", "1"}, std::nullopt, std::nullopt}, 60, 150),
              Lines{"hole 1 runs 40 mm past the work area"});
}
