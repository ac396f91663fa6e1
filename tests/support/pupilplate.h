#pragma once
// A pupil's plate laid out in the reduced (Windows) edition, and what the
// full edition makes of it. The one copy of its test.txt is
// tests/support/pupil-plate.txt (PERCIVA_PUPIL_PLATE names it); the reduced
// edition's tests check that its SAVE writes exactly that file from the plate
// below and draws the holes where kPupilMarkers says, the full edition's that
// LOAD draws them at the same pixels and SAVE then writes kPupilJob.

#include <QByteArray>
#include <QRect>
#include <QStringList>

namespace perciva::testing {

// Origin X, origin Y, plate Z, then each hole's X, Y, X2, Y2, Z as typed.
inline const QStringList kPupilPlate{"10", "20", "5"};
inline const QStringList kPupilHoles[] = {{"30", "40", "50", "20", "3"}, {"100", "60", "40", "30", "2"}};

// Where the reduced edition draws the markers trou1 and trou2 after OK, in
// the plate view's pixels.
inline const QRect kPupilMarkers[] = {{320, 272, 100, 40}, {460, 312, 80, 60}};

// The full job of that plate, as the full edition's SAVE writes it: the whole
// plate as the work area (far edges 270 and 150), both holes, no circle.
inline QByteArray pupilJob()
{
    QByteArray job;
    for (const char *line : {"10", "20", "5", "270", "150", "30", "40", "8", "80", "60", "30", "40", "0", "---",
                             "10", "20", "5", "270", "150", "100", "60", "7", "140", "90", "100", "60", "0",
                             "---"})
        job += QByteArray(line) + '\n';
    for (int i = 0; i < 13; ++i)
        job += "0\n";
    return job + "...\n";
}

} // namespace perciva::testing
