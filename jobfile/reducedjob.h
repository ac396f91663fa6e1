#pragma once
// The reduced edition's job file, "./test.txt": an 11-line record for each
// open hole slot ("---" before the second), then "...", every line ended by
// CR LF. Lines 7 and 8 of a record add the origin to the hole's size.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace perciva::jobfile {

inline constexpr const char *kReducedJobFile = "./test.txt";
inline constexpr const char *kReducedLineEnd = "\r\n";

// Edit texts, spaces already removed.
struct ReducedPlate {
    std::string originX, originY, plateZ;
};
struct ReducedHole {
    std::string x, y, x2, y2, z;
};

// The 11 lines of one open hole slot. The numbers are read in the order
// plate Z, Z, origin X, X2, origin Y, Y2; a refused text throws
// ConversionError before anything is returned. A computed line beyond 32
// bits, or a copied text that would not read back as itself, throws SaveError
// naming the slot (`name`).
std::vector<std::string> reducedRecord(const ReducedPlate &plate, const ReducedHole &hole,
                                       std::string_view name);

// The whole file for the open slots (none, hole slot 1, or both).
std::string reducedJobText(const ReducedPlate &plate, const std::vector<ReducedHole> &openSlots);

// What LOAD does with line n (counted from 1) of the file.
enum class ReducedField { None, OriginX, OriginY, PlateZ, X, Y, Depth, Width, Height };
struct ReducedAction {
    ReducedField field;
    int slot;             // 0: hole slot 1, 1: hole slot 2
    int plateZLine;       // for Depth: the line number holding this record's plate Z
};
ReducedAction reducedLoadAction(int lineNumber);

// One line's action as LOAD applies it.
struct ReducedLoadStep {
    ReducedField field = ReducedField::None;
    int slot = 0;
    // OriginX to Y: the line, to be written as it is. Depth: the decimal
    // text of line - the record's plate Z.
    std::string text;
    // Width and Height: the line's value; LOAD subtracts the value that the
    // origin edit holds by then.
    std::int32_t value = 0;
};

// Reads the file's lines in order and hands out the action of each line that
// has one. The end marker is recognised before its line is applied, so that
// the one-line file of a job with no open slot loads as nothing. A line that
// has to be converted and is not a whole number throws ConversionError from
// next(), after every earlier step has been handed out.
class ReducedJobReader {
public:
    explicit ReducedJobReader(std::vector<std::string> lines);

    // The next step, or nothing at the end marker or the end of the file.
    std::optional<ReducedLoadStep> next();

    // Whether reading stopped at the end marker (LOAD then fits nothing).
    bool endMarkerMet() const { return endMarkerMet_; }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0; // index of the next line
    bool endMarkerMet_ = false;
};

} // namespace perciva::jobfile
