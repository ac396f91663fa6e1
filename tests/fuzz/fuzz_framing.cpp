// What goes on the wire: EXECUTE's bytes for any job file (each line of the
// file, then a comma) and the TEXT test's tokens (t, then every byte of the
// text as a token of its own), against their rules written out byte by byte.

#include "check.h"

#include "framing.h"
#include "textlines.h"

#include <cstdint>

using namespace perciva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    // EXECUTE: a line end becomes a comma, the CR of a CR LF goes with it, a
    // last line without its line end gets its comma all the same.
    std::string expected;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            continue;
        expected += bytes[i] == '\n' ? ',' : bytes[i];
    }
    if (size > 0 && bytes.back() != '\n')
        expected += ',';
    const machine::Tokens lines = jobfile::splitLines(bytes);
    const std::string wire = machine::frameTokens(lines);
    FUZZ_CHECK(wire == expected);
    std::string oneByOne;
    for (const std::string &line : lines)
        oneByOne += machine::frameToken(line);
    FUZZ_CHECK(oneByOne == wire);

    // What EXECUTE really sends: the job framed straight from the file's
    // bytes, a piece of whole lines at a time (pieces as small as the input
    // asks), the same stream; the lines a stream cut anywhere holds, and the
    // log line of that cut.
    FUZZ_CHECK(machine::frameJobFile(bytes) == wire);
    FUZZ_CHECK(machine::jobLineCount(bytes) == lines.size());
    const std::size_t pieceSize = size == 0 ? 1 : 1 + data[size - 1] % 16;
    std::string pieces;
    for (std::size_t at = 0; at < size;) {
        const std::size_t end = machine::jobPieceEnd(bytes, at, pieceSize);
        FUZZ_CHECK(end > at && end <= size);
        FUZZ_CHECK(end == size || bytes[end - 1] == '\n');
        pieces += machine::frameJobFile(bytes.substr(at, end - at));
        at = end;
    }
    FUZZ_CHECK(pieces == wire);
    const std::size_t cut = size == 0 ? 0 : data[0] * wire.size() / 255;
    const std::size_t sent = machine::linesOut(bytes, cut);
    std::size_t end = 0;
    for (std::size_t i = 0; i < sent; ++i)
        end += lines[i].size() + 1;
    FUZZ_CHECK(sent <= lines.size());
    FUZZ_CHECK(end <= cut);
    FUZZ_CHECK(sent == lines.size() || end + lines[sent].size() + 1 > cut);
    std::string joined;
    for (std::size_t i = 0; i < sent; ++i)
        joined += lines[i];
    const std::string logLine = machine::jobLogText(bytes, sent);
    FUZZ_CHECK(logLine.starts_with(joined));
    FUZZ_CHECK((logLine == joined) == (sent == lines.size()));

    // TEXT: "t," then every byte and a comma.
    const std::string text = machine::frameTokens(machine::textTokens(bytes));
    FUZZ_CHECK(text.size() == 2 + 2 * size);
    FUZZ_CHECK(text.starts_with("t,"));
    for (std::size_t i = 0; i < size; ++i) {
        FUZZ_CHECK(text[2 + 2 * i] == bytes[i]);
        FUZZ_CHECK(text[3 + 2 * i] == ',');
    }
    return 0;
}
