#pragma once
// The whole-number reading used for every millimetre value.
//
// Leading blanks and tabs are skipped, then an optional '+' or '-', an optional
// radix prefix ("$", "0x", "0X", "x", "X": 16; "&": 8; "%": 2) and the digits
// of that base. Nothing may follow the digits and the signed value must fit in
// 32 bits. Anything else, the empty text included, is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace perciva {

std::optional<std::int32_t> parseWholeNumber(std::string_view text);

// As parseWholeNumber, but a refused text throws ConversionError naming it.
std::int32_t strToInt(std::string_view text);
// The same for the text of a field the user typed into, named as the window
// shows it ("Hole 1, X2 (mm)"): the error names the field.
std::int32_t strToInt(std::string_view text, const std::string &fieldName);

// Plain decimal text: optional '-', digits, no leading zeros, no blanks.
std::string intToStr(std::int64_t value);

} // namespace perciva
