#pragma once
// The words of a message made away from Qt (an error of a job file, a port
// that will not open), in the user's language: an English pattern with %1,
// %2 ... for what fills it, looked up in the program's translation once the
// window has installed one (setWordsLookup), else used as written.
//
//     words("perciva::machine", "Could not open device %1").arg(device)
//
// lupdate reads words("context", "pattern") as it reads
// QCoreApplication::translate (translations/CMakeLists.txt tells it so).

#include <string>
#include <string_view>
#include <vector>

namespace perciva {

class Words {
public:
    Words(const char *context, const char *pattern);

    // The next of %1, %2 ... filled with `value`, as QString::arg does.
    Words &arg(std::string_view value);
    Words &arg(long long value);

    // The pattern with every %N filled by the Nth value; a %N with no value
    // stays as it is.
    std::string str() const;
    operator std::string() const { return str(); }

private:
    std::string pattern_;
    std::vector<std::string> values_;
};

inline Words words(const char *context, const char *pattern)
{
    return Words(context, pattern);
}

// Marks for lupdate a text kept as it is (a constant, a name a table holds)
// and looked up where it is shown, with Words(context, text).
#define PERCIVA_WORDS_NOOP(context, text) text

// What looks a pattern up: the window's translation. None at first (and in
// the tests of the logic): every pattern is used as written.
using WordsLookup = std::string (*)(const char *context, const char *pattern);
void setWordsLookup(WordsLookup lookup);

} // namespace perciva
