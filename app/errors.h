#pragma once
// The errors a handler can raise. None of them is caught by the handler that
// raises it: it abandons that handler and every handler it is nested in, and
// the outermost slot shows it once in the error box (see frame/slotguard.h).

#include "quotedtext.h"
#include "words.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace perciva {

// Base of every error the user is shown in the error box.
// Its message is kept whole (what() would stop at a NUL byte that a line of
// a binary file may carry).
struct Error : std::runtime_error {
    explicit Error(const std::string &text, std::string statusText = {})
        : std::runtime_error(text), message(text), status(std::move(statusText)) {}
    std::string message;
    // What the status line says of it after the words of the action it
    // stopped ("Nothing saved: ..."); empty for the message's first line.
    std::string status;
    // The status says all by itself (what was done before the error, say),
    // without the action's words.
    bool statusIsWhole = false;
};

// A text that the whole-number reading refuses. The message quotes a long
// text shortened; offendingText keeps it whole. Read from an edit, the error
// names the edit as the user sees it ("Hole 1, X2 (mm)") and what it wants.
struct ConversionError : Error {
    explicit ConversionError(const std::string &text)
        : Error(words("perciva", "%1 is not a whole number").arg(quotedText(text))), offendingText(text) {}
    ConversionError(const std::string &text, const std::string &fieldName)
        : Error(text.empty() ? words("perciva", "%1 is empty: a whole number of millimetres is wanted")
                                   .arg(fieldName)
                             : words("perciva", "%1: %2 is not a whole number of millimetres")
                                   .arg(fieldName)
                                   .arg(quotedText(text)),
                text.empty() ? words("perciva", "%1 is empty").arg(fieldName)
                             : words("perciva", "%1 %2 is not a whole number").arg(fieldName).arg(quotedText(text))),
          offendingText(text), field(fieldName) {}
    std::string offendingText;
    std::string field; // empty when the text came from elsewhere (a line of a file)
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
