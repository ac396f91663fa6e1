#pragma once
// The reduced edition's job file, "./test.txt": an 11-line record for each
// open hole slot ("---" before the second), then "...", every line ended by
// CR LF. Lines 7 and 8 of a record add the origin to the hole's size.

#include <string>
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
// ConversionError before anything is returned.
std::vector<std::string> reducedRecord(const ReducedPlate &plate, const ReducedHole &hole);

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

} // namespace perciva::jobfile
