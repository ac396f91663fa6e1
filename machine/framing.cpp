#include "framing.h"

#include <algorithm>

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

std::size_t linesOut(const FramedJob &job, std::size_t bytesOut)
{
    return std::size_t(std::upper_bound(job.lineEnds.begin(), job.lineEnds.end(), bytesOut) -
                       job.lineEnds.begin());
}

} // namespace perciva::machine
