#include "framing.h"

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
    for (char byte : utf8)
        tokens.emplace_back(1, byte);
    return tokens;
}

FramedJob frameJob(const std::vector<std::string> &lines)
{
    FramedJob job;
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + 1;
    job.bytes.reserve(size);
    job.lineEnds.reserve(lines.size());
    for (const std::string &line : lines) {
        job.bytes += line;
        job.bytes += ',';
        job.lineEnds.push_back(job.bytes.size());
    }
    return job;
}

FramedJob frameJobFile(std::string_view file)
{
    // One pass over the file into a buffer of its size (plus the last
    // line's comma): each line's bytes, then its comma in place of its LF
    // (or CR LF).
    FramedJob job;
    // Room for every line's end at once: a file of millions of empty lines
    // would otherwise move the list over and over.
    job.lineEnds.reserve(std::size_t(std::count(file.begin(), file.end(), '\n')) + 1);
    job.bytes.resize(file.size() + 1);
    char *out = job.bytes.data();
    std::size_t size = 0;
    std::size_t start = 0;
    while (start < file.size()) {
        const void *lf = std::memchr(file.data() + start, '\n', file.size() - start);
        const std::size_t end = lf ? std::size_t(static_cast<const char *>(lf) - file.data()) : file.size();
        std::size_t length = end - start;
        if (lf && length > 0 && file[end - 1] == '\r')
            --length;
        std::memcpy(out + size, file.data() + start, length);
        size += length;
        out[size++] = ',';
        job.lineEnds.push_back(size);
        start = lf ? end + 1 : file.size();
    }
    job.bytes.resize(size);
    return job;
}

std::string jobLogText(const FramedJob &job, std::size_t linesSent)
{
    const std::size_t total = job.lineEnds.size();
    const std::size_t sent = std::min(linesSent, total);
    std::string text;
    text.reserve(sent == 0 ? 0 : job.lineEnds[sent - 1]);
    std::size_t begin = 0;
    for (std::size_t i = 0; i < sent; ++i) {
        text.append(job.bytes, begin, job.lineEnds[i] - 1 - begin); // without its comma
        begin = job.lineEnds[i];
    }
    if (sent == total)
        return text;
    return text + " <<< STOPPED: " + std::to_string(total - sent) + " of " + std::to_string(total) +
           " lines not sent >>>";
}

std::size_t linesOut(const FramedJob &job, std::size_t bytesOut)
{
    return std::size_t(std::upper_bound(job.lineEnds.begin(), job.lineEnds.end(), bytesOut) -
                       job.lineEnds.begin());
}

} // namespace perciva::machine
