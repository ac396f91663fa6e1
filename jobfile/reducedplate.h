#pragma once
// A plate laid out in the reduced (Windows) edition, as the full edition
// takes it in. The reduced edition's "test.txt" (reducedjob.h) holds the
// origin, the plate Z and an 11-line record of each open hole; it is no job
// for the machine, but everything a job needs can be read back from it.
//
// A file is taken for one only by its whole shape, as the reduced SAVE
// writes it: 1, 12 or 24 lines (LF or CR LF), "..." last, "---" on line 12
// of 24; in each record the origin, plate Z, X, Y and lines 6 to 8 whole
// numbers, lines 9 and 10 the origin again and line 11 "0"; both records
// with the same origin and plate Z. A full job (42 or 44 lines) never is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace perciva::jobfile {

// One hole as its edits hold it: X and Y as the file has them, the sizes and
// the depth computed back (line 7 - origin X, line 8 - origin Y, line 6 -
// plate Z).
struct ReducedPlateHole {
    std::string x, y;
    std::int32_t x2 = 0, y2 = 0, z = 0;
};

struct ReducedPlateFile {
    // As the file has them; empty for the one-line file of a plate with no
    // hole open, which holds no plate values.
    std::string originX, originY, plateZ;
    std::vector<ReducedPlateHole> holes; // hole slot 1, then hole slot 2
};

// The plate, when `bytes` is a file the reduced SAVE writes; nothing otherwise.
std::optional<ReducedPlateFile> readReducedPlate(std::string_view bytes);

} // namespace perciva::jobfile
