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

// EXECUTE: every line of a job file as one token, in file order, in one
// stream of bytes. Lines end at LF, a CR before the LF is not part of the
// line, and a last line without LF counts; a file that ends with LF has no
// empty line after it. The stream is written to `out`, which has room for
// file.size() + 1 bytes (each line end becomes a comma, and a last line
// without LF gets one); returns how many bytes it holds.
std::size_t frameJobFile(std::string_view file, char *out);
std::string frameJobFile(std::string_view file);

// EXECUTE sends a job in pieces of whole lines, framed one at a time into
// one buffer: about kJobPieceBytes each, a longer line alone. Returns where
// the piece that begins at `start` ends (just past its last LF, or at the
// end of the file).
inline constexpr std::size_t kJobPieceBytes = 64 * 1024;
std::size_t jobPieceEnd(std::string_view file, std::size_t start, std::size_t size = kJobPieceBytes);

// How many lines the job file holds.
std::size_t jobLineCount(std::string_view file);

// How many whole lines (each with its comma) the first `bytesOut` bytes of
// the file's stream hold.
std::size_t linesOut(std::string_view file, std::size_t bytesOut);

// EXECUTE's line in the log: the file's first `linesSent` lines, back to
// back, then, when the line stopped part way, a mark with the count of lines
// not sent.
std::string jobLogText(std::string_view file, std::size_t linesSent);

// EXECUTE's line in the log when the port was closed: the file's lines, back
// to back, then the mark that none of them was sent (kNotSentMark).
std::string unsentJobLogText(std::string_view file);

} // namespace perciva::machine
