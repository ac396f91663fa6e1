#pragma once
// The errors a handler can raise. None of them is caught by the handler that
// raises it: it abandons that handler and every handler it is nested in, and
// the outermost slot shows it once in the error box (see frame/slotguard.h).

#include "quotedtext.h"

#include <stdexcept>
#include <string>

namespace perciva {

// Base of every error the user is shown in the error box.
// Its message is kept whole (what() would stop at a NUL byte that a line of
// a binary file may carry).
struct Error : std::runtime_error {
    explicit Error(const std::string &text) : std::runtime_error(text), message(text) {}
    std::string message;
};

// A text that the whole-number reading refuses. The message quotes a long
// text shortened; offendingText keeps it whole.
struct ConversionError : Error {
    explicit ConversionError(const std::string &text)
        : Error(quotedText(text) + " is an invalid integer"), offendingText(text) {}
    std::string offendingText;
};

// A job that SAVE refuses because LOAD could not read it back as it stands
// on screen: a number beyond 32 bits, or a text that would read back as a
// marker or as more than one line.
struct SaveError : Error {
    using Error::Error;
};

// A job file that cannot be opened, read, created or written.
struct FileError : Error {
    using Error::Error;
};

// The serial device cannot be opened or went away.
struct SerialError : Error {
    using Error::Error;
};

// Not an error for the user: a wait was given up because the window is going
// away. It unwinds like an error but shows nothing.
struct Abandoned {};

} // namespace perciva
