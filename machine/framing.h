#pragma once
// What goes on the wire to the machine, free of any widget. Every token is
// its bytes followed by exactly one comma; nothing else is ever sent (no line
// end, no length, no escaping: a token that is itself a comma goes out as two
// commas).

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

} // namespace perciva::machine
