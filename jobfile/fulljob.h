#pragma once
// The full edition's job file: one value per line, LF line ends.
//
//   lines  1-13  record of hole slot 1 (thirteen "0" when it is not open)
//   line  14     "---"
//   lines 15-27  record of hole slot 2 (thirteen "0" when it is not open)
//   line  28     "+++" and a 15-line circle record on lines 29-43 when the
//                circle is open, else "---" and thirteen "0" on lines 29-41
//   last line    "..."
//
// A record of an open slot starts with the five plate values (origin X,
// origin Y, plate Z, the track bars' far edges), then the slot's X and Y
// texts, the depth line (plate Z + Z), the far corner (X + X2, Y + Y2), the
// return corner (far corner - X2, - Y2) and "0". The circle's record repeats
// its X and Y texts before the far corner.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace perciva::jobfile {

inline constexpr std::string_view kFullLineEnd = "\n";
inline constexpr std::string_view kFullExtension = ".tavex";

// The texts SAVE reads from the edits (spaces already removed) and the
// track bars' positions.
struct PlateValues {
    std::string originX, originY, plateZ;
    std::int32_t farX = 0, farY = 0;
};
struct SlotValues {
    std::string x, y, x2, y2, z;
};
// A slot that is not open has no values.
struct FullJob {
    PlateValues plate;
    std::optional<SlotValues> hole1, hole2, circle;
};

// The records. Their numbers are converted in line order (plate Z and Z for
// the depth line, then X and X2, then Y and Y2); the first refused text throws
// ConversionError and nothing is returned. A computed line beyond 32 bits, or
// a copied text that would not read back as itself, throws SaveError naming
// the slot (`name` for a hole) as its line comes.
std::vector<std::string> holeRecord(const PlateValues &plate, const SlotValues &slot,
                                    std::string_view name);
std::vector<std::string> circleRecord(const PlateValues &plate, const SlotValues &slot);
std::vector<std::string> closedRecord();

// All 42 or 44 lines, records in file order.
std::vector<std::string> fullJobLines(const FullJob &job);

// What SAVE tells of a job that does not fit the work area the window shows
// (widthMm x heightMm), as OK would fit it: for each open slot, in file order,
// that runs past the work area's far edge, "hole 1 runs 730 mm past the work
// area" (by the larger of its overruns along X and Y). The job's numbers
// must be whole numbers (fullJobLines has read them).
std::vector<std::string> workAreaOverruns(const FullJob &job, std::int64_t widthMm,
                                          std::int64_t heightMm);

// What LOAD writes into the frame.
enum class Target {
    OriginX, // text of xorigin
    OriginY, // text of yorigin
    PlateZ,  // text of zedit
    FarX,    // position of TrackBar1
    FarY,    // position of TrackBar2
    X,       // the slot's X edit
    Y,
    Z,
    Width,   // the slot's X2 edit
    Height,  // the slot's Y2 edit
};

struct LoadStep {
    enum class Kind {
        Set,        // write text (or, for a track bar, position) into target
        OpenCircle, // a "+++" line
        EndMarker,  // a "..." line: LOAD stops here
    };
    Kind kind = Kind::Set;
    Target target = Target::X;
    int slot = 0; // X to Height: 0 hole slot 1, 1 hole slot 2, 2 the circle
    std::string text;
    std::int32_t position = 0;
};

// Reads a job file's lines in order and says, one step at a time, what LOAD
// does with them: the action of each line by its number, the end marker and
// the circle separator, in the order LOAD applies them to a line (actions of
// lines 1 to 10 come before the end marker is recognised, those of lines 15
// to 24 between the end marker and the circle separator, those of lines 29 to
// 40 after both).
//
// A line that has to be converted (a track bar's position, or a depth line or
// far corner and the record line it is measured from) and is not a whole
// number throws ConversionError from next(), after every earlier step has
// been handed out. Lines after the end marker are never looked at.
class FullJobReader {
public:
    explicit FullJobReader(std::vector<std::string> lines);

    // The next step, or nothing at the end of the file (and after the end
    // marker).
    std::optional<LoadStep> next();

    // Every line read so far, joined without separators.
    const std::string &loadText() const { return loadText_; }

    // The number of the line being read, from 1 (0 before the first): the
    // line of the step just handed out, or of the refused text's step.
    int lineNumber() const { return n_; }

    // Whether the record of slot 0 (hole slot 1), 1 (hole slot 2) or 2 (the
    // circle) is thirteen "0" lines, as SAVE writes a slot that is not open.
    bool isClosedRecord(int slot) const;

private:
    std::optional<LoadStep> action();
    std::optional<LoadStep> plateValue(int slot, int recordLine);
    const std::string &recordLine(int slot, int recordLine) const;

    std::vector<std::string> lines_;
    int n_ = 0;            // number of the line being handled, from 1
    int part_ = 0;         // where LOAD is in handling that line
    int plateSlot_ = -1;   // the record that supplies the plate values
    bool finished_ = false;
    std::string loadText_;
};

} // namespace perciva::jobfile
