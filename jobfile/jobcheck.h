#pragma once
// Whether a file is a job as SAVE writes it, before EXECUTE sends its lines
// to the machine, whose controller takes every line as a command. The lines
// SAVE copies from edits may hold any text; everything else is fixed by the
// layout of fulljob.h: the count of lines, the markers, and the lines SAVE
// computes (whole numbers, the return corner equal to the X and Y copied
// before it, the closing "0").

#include <cstddef>
#include <string>
#include <string_view>

namespace perciva::jobfile {

// What is wrong with a file that is no job, in kinds a message can put in
// plain words.
enum class JobFault {
    None,
    Empty,      // no lines at all
    TooShort,   // every line a job's, but fewer than a job has
    TooLong,    // lines after the end marker
    NotANumber, // a line where a job has a whole number
    NotTheMark, // a line where a job has a fixed text ("---", "+++", "...", "0")
    Changed,    // a line that does not agree with the lines SAVE wrote before it
};

struct JobCheck {
    bool isJob = false;
    JobFault fault = JobFault::None;
    // The odd line, quoted as a message shows it (quotedtext.h); for
    // NotTheMark the text a job has there; for TooShort the lines a job of
    // this layout has.
    std::string oddText, wantedText;
    std::size_t wantedLines = 0;
    std::size_t lineCount = 0; // as EXECUTE counts them (jobfile/textlines.h)
    // For a file that is not a job: the first line that a job could not
    // hold (from 1; 0 when it is the count of lines that is wrong), that
    // line, and what is wrong with it, in words:
    // "line 4 reads \"abc\" where a job has a whole number".
    // The file is looked at up to the line after a job's last, and counted.
    std::size_t firstOddLine = 0;
    std::string why;
};

JobCheck checkJob(std::string_view bytes);

} // namespace perciva::jobfile
