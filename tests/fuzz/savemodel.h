#pragma once
// The SAVE → LOAD round-trip targets' own reading of when SAVE must refuse a
// job, and the check that SAVE did exactly that.

#include "check.h"

#include "errors.h"
#include "wholenumber.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

enum class Verdict { Saved, NotANumber, Refused };

inline bool isNumber(const std::string &text)
{
    return perciva::parseWholeNumber(text).has_value();
}

// One open slot, in the order SAVE reads it: each sum's two texts, then
// whether their sum fits in 32 bits; then the copied texts that LOAD reads
// as whole numbers (`numbers`); last the texts it copies, which must read
// back as themselves: no marker, no line end.
inline Verdict slotVerdict(std::initializer_list<std::pair<const std::string &, const std::string &>> sums,
                           std::initializer_list<const std::string *> copied,
                           std::initializer_list<std::string_view> markers,
                           std::initializer_list<const std::string *> numbers = {})
{
    for (const auto &[a, b] : sums) {
        if (!isNumber(a) || !isNumber(b))
            return Verdict::NotANumber;
        const std::int64_t sum = std::int64_t{perciva::strToInt(a)} + perciva::strToInt(b);
        if (sum < INT32_MIN || sum > INT32_MAX)
            return Verdict::Refused;
    }
    for (const std::string *text : numbers)
        if (!isNumber(*text))
            return Verdict::NotANumber;
    for (const std::string *text : copied) {
        for (std::string_view marker : markers)
            if (*text == marker)
                return Verdict::Refused;
        if (text->find_first_of("\r\n") != std::string::npos)
            return Verdict::Refused;
    }
    return Verdict::Saved;
}

// Runs SAVE and checks that it refused, or wrote, as expected. True when it
// wrote the file.
template <typename Save>
bool savedAsExpected(Verdict expected, Save save)
{
    try {
        save();
    } catch (const perciva::ConversionError &e) {
        FUZZ_CHECK(expected == Verdict::NotANumber);
        FUZZ_CHECK(!isNumber(e.offendingText));
        FUZZ_CHECK(!e.field.empty()); // named by the edit it came from
        return false;
    } catch (const perciva::SaveError &e) {
        FUZZ_CHECK(expected == Verdict::Refused);
        FUZZ_CHECK(e.message.starts_with("Cannot save "));
        return false;
    }
    FUZZ_CHECK(expected == Verdict::Saved);
    return true;
}

} // namespace fuzz
