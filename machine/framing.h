#pragma once
// What goes on the wire to the machine, free of any widget. Every token is
// its bytes followed by exactly one comma; nothing else is ever sent (no line
// end, no length, no escaping: a token that is itself a comma goes out as two
// commas).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace perciva::machine {

using Tokens = std::vector<std::string>;

// The token's bytes and its comma.
std::string frameToken(std::string_view token);

// Several tokens back to back, each with its comma.
std::string frameTokens(const Tokens &tokens);

// The test program "TEXT": the token "t", then every byte of the UTF-8 text
// as a token of its own.
Tokens textTokens(std::string_view utf8);

// EXECUTE: every line of a job as one token, in file order, in one stream
// of bytes, with where each line's comma ends so that the lines that went
// out can be counted when the line stops part way.
struct FramedJob {
    std::string bytes;
    std::vector<std::size_t> lineEnds; // just past each line's comma
};
FramedJob frameJob(const std::vector<std::string> &lines);
// The same from a job file's bytes: lines end at LF, a CR before the LF is
// not part of the line, and a last line without LF counts; a file that ends
// with LF has no empty line after it.
FramedJob frameJobFile(std::string_view file);

// EXECUTE's line in the log: the job's first `linesSent` lines, back to
// back, then, when the line stopped part way, a mark with the count of lines
// not sent.
std::string jobLogText(const FramedJob &job, std::size_t linesSent);

// How many whole lines (each with its comma) the first `bytesOut` bytes of
// the job hold.
std::size_t linesOut(const FramedJob &job, std::size_t bytesOut);

} // namespace perciva::machine
