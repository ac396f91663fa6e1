#include "jobcheck.h"

#include "jobrecords.h"
#include "quotedtext.h"
#include "textlines.h"
#include "wholenumber.h"
#include "words.h"

#include <optional>
#include <vector>

namespace perciva::jobfile {

namespace {

constexpr std::size_t kLinesWithoutCircle = 42;
constexpr std::size_t kLinesWithCircle = 44;
constexpr std::size_t kRecordStart[] = {1, 15, 29};

// A number as SAVE writes the numbers it computes: plain decimal.
bool isPlainNumber(std::string_view line)
{
    const std::optional<std::int32_t> value = parseWholeNumber(line);
    return value && intToStr(*value) == line;
}

class Checker {
public:
    explicit Checker(const std::vector<std::string_view> &lines) : lines_(lines) {}

    // The first line no job holds, in the order of the file; false when
    // every line up to the end of the layout is a job's.
    bool findOddLine(bool circle)
    {
        return record(kRecordStart[0], false) || marker(14, kRecordSeparator)
            || record(kRecordStart[1], false)
            || marker(28, circle ? kCircleSeparator : kRecordSeparator)
            || record(kRecordStart[2], circle)
            || marker(circle ? kLinesWithCircle : kLinesWithoutCircle, kEndMarker);
    }

    std::size_t oddLine = 0;
    std::string why;
    JobFault fault = JobFault::None;
    std::string oddText, wantedText;

private:
    // Line n, when the file has it.
    const std::string_view *line(std::size_t n) const
    {
        return n <= lines_.size() ? &lines_[n - 1] : nullptr;
    }

    bool odd(std::size_t n, const std::string &wanted, JobFault kind = JobFault::Changed)
    {
        oddLine = n;
        fault = kind;
        oddText = quotedText(*line(n));
        why = words("perciva::jobfile", "line %1 reads %2 where a job has %3")
                  .arg(std::to_string(n))
                  .arg(oddText)
                  .arg(wanted);
        return true;
    }

    bool marker(std::size_t n, std::string_view text)
    {
        const std::string_view *l = line(n);
        if (l && *l != text)
            wantedText = std::string(text);
        return l && *l != text && odd(n, quotedText(text), JobFault::NotTheMark);
    }

    bool number(std::size_t n)
    {
        const std::string_view *l = line(n);
        return l && !isPlainNumber(*l) && odd(n, words("perciva::jobfile", "a whole number"), JobFault::NotANumber);
    }

    // Line n holds the number of the text on line `copied`, as SAVE writes
    // the return corner (X + X2 - X2) after the X it copied.
    bool sameNumber(std::size_t n, std::size_t copied)
    {
        const std::string_view *l = line(n);
        if (!l)
            return false;
        const std::optional<std::int32_t> value = parseWholeNumber(*line(copied));
        if (!value)
            return odd(n, words("perciva::jobfile", "the number of line %1, which holds none")
                              .arg(std::to_string(copied)));
        const std::string wanted = intToStr(*value);
        return *l != wanted
            && odd(n, words("perciva::jobfile", "%1, the number of line %2")
                          .arg(quotedText(wanted))
                          .arg(std::to_string(copied)));
    }

    bool sameText(std::size_t n, std::size_t copied)
    {
        const std::string_view *l = line(n);
        return l && *l != *line(copied) && odd(n, words("perciva::jobfile", "line %1 again").arg(std::to_string(copied)));
    }

    // A record from line `start`: the plate values (origin and plate Z copied,
    // the far edges computed), X and Y copied, the depth line, the corners
    // and "0". A slot that is not open has thirteen "0", which fit the same
    // rules.
    bool record(std::size_t start, bool circle)
    {
        auto at = [&](std::size_t recordLine) { return start + recordLine - 1; };
        if (number(at(4)) || number(at(5)) || number(at(8)))
            return true;
        const std::size_t corner = circle ? at(11) : at(9);
        if (circle && (sameText(at(9), at(6)) || sameText(at(10), at(7))))
            return true;
        return number(corner) || number(corner + 1) || sameNumber(corner + 2, at(6))
            || sameNumber(corner + 3, at(7)) || marker(corner + 4, kZeroLine);
    }

    const std::vector<std::string_view> &lines_;
};

} // namespace

JobCheck checkJob(std::string_view bytes)
{
    // The lines as EXECUTE sends them, up to the one after a job's last.
    std::vector<std::string_view> lines;
    forEachLine(bytes, [&](std::string_view line) {
        lines.push_back(line);
        return lines.size() <= kLinesWithCircle;
    });
    const std::size_t count = lineCount(bytes);
    JobCheck check;
    check.lineCount = count;
    // The circle separator tells the layout; without a line 28 it is the
    // shorter one.
    const bool circle = lines.size() >= 28 && lines[27] == kCircleSeparator;
    const std::size_t wanted = circle ? kLinesWithCircle : kLinesWithoutCircle;
    Checker checker(lines);
    if (checker.findOddLine(circle)) {
        check.firstOddLine = checker.oddLine;
        check.why = checker.why;
        check.fault = checker.fault;
        check.oddText = checker.oddText;
        check.wantedText = checker.wantedText;
        return check;
    }
    if (count == 0) {
        check.fault = JobFault::Empty;
        check.why = words("perciva::jobfile", "it has no lines");
        return check;
    }
    if (count != wanted) {
        check.fault = count > wanted ? JobFault::TooLong : JobFault::TooShort;
        check.wantedLines = wanted;
        check.firstOddLine = count > wanted ? wanted + 1 : 0;
        check.why = count > wanted
            ? words("perciva::jobfile", "line %1 follows the end marker \"...\" of line %2")
                  .arg(std::to_string(wanted + 1))
                  .arg(std::to_string(wanted))
                  .str()
            : words("perciva::jobfile", "it ends at line %1, where a job has %2 lines")
                  .arg(std::to_string(count))
                  .arg(std::to_string(wanted))
                  .str();
        return check;
    }
    check.isJob = true;
    return check;
}

} // namespace perciva::jobfile
