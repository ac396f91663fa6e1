#pragma once
// The background write of a job: its pieces go out through the write pump on
// a thread of their own while the window goes on drawing and answering in a
// nested event loop that leaves the user's input waiting.

#include "linepump.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace perciva::machine {

class JobWriter {
public:
    // How the pieces went: the bytes of all pieces before the last one
    // written, how that one went, and what came in meanwhile.
    struct Written {
        long long before = 0;
        long long lastSize = 0;
        WriteOutcome last;
        std::string received;
        std::exception_ptr failure; // what `next` threw, to be raised once the line is settled
    };

    JobWriter(int line, const LineWaits &waits) : line_(line), waits_(waits) {}

    // Writes the pieces `next` gives (it is called on the writing thread)
    // until it gives none or one is not all taken. Returns once the writer
    // is done, whatever else ends event loops meanwhile.
    Written write(const std::function<std::optional<std::string_view>()> &next);

private:
    int line_;
    LineWaits waits_;
};

} // namespace perciva::machine
