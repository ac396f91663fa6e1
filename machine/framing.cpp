#include "framing.h"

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

} // namespace perciva::machine
