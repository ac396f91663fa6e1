#pragma once
// What every fuzz target uses: a check that stops the run with a message
// libFuzzer then reports as a crash, with the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "mismatch at %s:%d: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace fuzz {

// The input's bytes split at each LF, without anything else: the fields of a
// structured input.
inline std::vector<std::string> fields(std::string_view bytes)
{
    std::vector<std::string> out(1);
    for (char c : bytes) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

} // namespace fuzz
