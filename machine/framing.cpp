/*
 * Builds the comma-terminated byte stream for the machine and works out what became of it. For a
 * job, jobPieceEnd picks a run of whole lines and frameJobFile turns it into bytes; afterwards
 * linesOut converts a byte count back into whole lines, and jobLogText writes them for the log.
 * These functions must agree on what a line is, which is why they share forEachLine and lineCount.
 */
#include "framing.h"

#include "sendoutcome.h"
#include "textlines.h"

#include <algorithm>
#include <cstring>

namespace perciva::machine {

std::string frameToken(std::string_view token)
{
    std::string bytes;
    bytes.reserve(token.size() + 1);
    bytes.append(token);
    bytes.push_back(',');
    return bytes;
}

std::string frameTokens(const Tokens &tokens)
{
    std::string bytes;
    for (const std::string &token : tokens)
        bytes += frameToken(token);
    return bytes;
}

Tokens textTokens(std::string_view utf8)
{
    Tokens tokens{"t"};
    tokens.reserve(utf8.size() + 1);
    // Splits by byte, not by character: a two-byte UTF-8 character becomes two tokens.
    for (char byte : utf8)
        tokens.emplace_back(1, byte);
    return tokens;
}

using jobfile::forEachLine;

std::size_t frameJobFile(std::string_view file, char *out)
{
    // Without CR LF (the usual case) the stream is the file with each LF
    // turned into a comma: one pass over the bytes, however short the
    // lines. Otherwise line by line.
    if (file.find("\r\n") == std::string_view::npos) {
        // back() below needs at least one byte.
        if (file.empty())
            return 0;
        // "A\nB" becomes "A,B,": the last line has no LF to replace, so its comma is the one extra
        // byte the buffer must hold.
        std::transform(file.begin(), file.end(), out, [](char c) { return c == '\n' ? ',' : c; });
        std::size_t size = file.size();
        if (file.back() != '\n')
            out[size++] = ',';
        return size;
    }
    std::size_t size = 0;
    forEachLine(file, [&](std::string_view line) {
        std::memcpy(out + size, line.data(), line.size());
        size += line.size();
        out[size++] = ',';
        return true;
    });
    return size;
}

std::string frameJobFile(std::string_view file)
{
    std::string bytes(file.size() + 1, '\0');
    bytes.resize(frameJobFile(file, bytes.data()));
    return bytes;
}

std::size_t jobPieceEnd(std::string_view file, std::size_t start, std::size_t size)
{
    // start must not lie past the end of the file, as this subtraction is unsigned.
    if (file.size() - start <= size)
        return file.size();
    // Looks backwards from the last byte that fits. With start 0, size 10 and LFs at 4 and 8, the
    // piece ends at 9.
    const std::size_t lastLf = file.rfind('\n', start + size - 1);
    // An LF before start belongs to an earlier piece; taking it would make the piece end before it
    // begins.
    if (lastLf != std::string_view::npos && lastLf >= start)
        return lastLf + 1;
    // The line is longer than a piece, so it is taken whole up to its own LF.
    const std::size_t lf = file.find('\n', start + size);
    return lf == std::string_view::npos ? file.size() : lf + 1;
}

std::size_t jobLineCount(std::string_view file)
{
    return jobfile::lineCount(file);
}

std::size_t linesOut(std::string_view file, std::size_t bytesOut)
{
    std::size_t lines = 0, framed = 0;
    forEachLine(file, [&](std::string_view line) {
        // Counts the comma too: for lines "AB" and "C", 4 bytes out cover "AB," but not "C,",
        // which gives 1.
        framed += line.size() + 1;
        if (framed > bytesOut)
            return false;
        ++lines;
        return true;
    });
    return lines;
}

std::string jobLogText(std::string_view file, std::size_t linesSent)
{
    std::string text;
    text.reserve(file.size());
    std::size_t lines = 0;
    forEachLine(file, [&](std::string_view line) {
        if (lines < linesSent)
            text.append(line);
        // Goes on counting past the lines sent, as the mark below needs the total.
        ++lines;
        return true;
    });
    if (linesSent >= lines)
        return text;
    return text + " <<< STOPPED: " + std::to_string(lines - linesSent) + " of " + std::to_string(lines) +
           " lines not sent >>>";
}

std::string unsentJobLogText(std::string_view file)
{
    return jobLogText(file, jobLineCount(file)) + " " + std::string(kNotSentMark);
}

} // namespace perciva::machine
