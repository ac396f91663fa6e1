// The full edition's LOAD, fed any bytes through the code LOAD uses (the
// lines of the file, then the reader), against a plain reading of the
// format: what each line number does, when the end marker and the circle
// separator act, and which record supplies the plate values.

#include "check.h"

#include "errors.h"
#include "fulljob.h"
#include "textlines.h"
#include "wholenumber.h"

#include <cstdint>

using namespace perciva;
using namespace perciva::jobfile;

namespace {

// A step as text, and how the reading ended, so that both readings compare.
struct Reading {
    std::vector<std::string> steps;
    std::string end; // "end marker", "end of file" or the conversion error
    // Lines joined with nothing between them, up to and including the one where reading stopped,
    // whether at the end marker or on a failed conversion.
    std::string loadText;
};

std::string setStep(Target target, int slot, const std::string &text)
{
    return "set " + std::to_string(int(target)) + " " + std::to_string(slot) + " " + text;
}

Reading reference(const std::vector<std::string> &lines)
{
    // First line of each of the three records, counted from 1.
    static constexpr int start[] = {1, 15, 29};
    Reading r;
    // Takes line numbers from 1 and checks no bounds, so callers must keep n within the file.
    auto line = [&](int n) -> const std::string & { return lines[std::size_t(n) - 1]; };
    // A record is closed only if its first 13 lines are all exactly "0". One cut short by the end
    // of the file counts as open and can still supply the plate values.
    auto closed = [&](int slot) {
        for (int n = start[slot]; n < start[slot] + 13; ++n)
            if (n > int(lines.size()) || line(n) != "0")
                return false;
        return true;
    };
    // Converts a before b, so when both are bad the error comes from a. The subtraction is done in
    // 64 bits.
    auto difference = [](const std::string &a, const std::string &b) {
        const std::int64_t first = strToInt(a);
        return std::to_string(first - strToInt(b));
    };
    // Stays -1 until the first open record is reached; later records never replace it.
    int plateSlot = -1;
    auto act = [&](int n) {
        const int slot = n < 15 ? 0 : n < 29 ? 1 : 2;
        const int k = n - start[slot] + 1; // line of the record
        const int widthLine = slot == 2 ? 11 : 9;
        const std::string &l = line(n);
        if (k <= 5) {
            if (slot != plateSlot)
                return;
            static constexpr Target plate[] = {Target::OriginX, Target::OriginY, Target::PlateZ,
                                               Target::FarX, Target::FarY};
            std::string text = l;
            // Only the far corner is converted here; the other plate lines, X and Y pass as plain
            // text and cannot raise a conversion error.
            if (k >= 4)
                text += " at " + std::to_string(strToInt(l));
            r.steps.push_back(setStep(plate[k - 1], slot, text));
        } else if (k == 6) {
            r.steps.push_back(setStep(Target::X, slot, l));
        } else if (k == 7) {
            r.steps.push_back(setStep(Target::Y, slot, l));
        } else if (k == 8) {
            r.steps.push_back(setStep(Target::Z, slot, difference(l, line(start[slot] + 2))));
        } else if (k == widthLine) {
            r.steps.push_back(setStep(Target::Width, slot, difference(l, line(start[slot] + 5))));
        } else if (k == widthLine + 1) {
            r.steps.push_back(setStep(Target::Height, slot, difference(l, line(start[slot] + 6))));
        }
    };
    try {
        for (int n = 1; n <= int(lines.size()); ++n) {
            r.loadText += line(n);
            // The choice looks ahead through the record and must come before act(n), which needs
            // plateSlot for this very line.
            for (int slot = 0; slot < 3; ++slot)
                if (n == start[slot] && plateSlot < 0 && !closed(slot))
                    plateSlot = slot;
            if (n <= 10)
                act(n);
            if (line(n) == "...") {
                r.steps.push_back("end marker");
                r.end = "end marker";
                return r;
            }
            if (n >= 15 && n <= 24)
                act(n);
            if (line(n) == "+++")
                r.steps.push_back("open circle");
            if (n >= 29 && n <= 40)
                act(n);
        }
        r.end = "end of file";
    } catch (const ConversionError &e) {
        r.end = e.message;
    }
    return r;
}

Reading read(std::vector<std::string> lines)
{
    FullJobReader reader(std::move(lines));
    Reading r;
    try {
        while (const std::optional<LoadStep> step = reader.next()) {
            switch (step->kind) {
            case LoadStep::Kind::EndMarker:
                r.steps.push_back("end marker");
                r.end = "end marker";
                // Leaves only the switch; the loop asks again, so a step returned after the end
                // marker would show up as a mismatch.
                break;
            case LoadStep::Kind::OpenCircle:
                r.steps.push_back("open circle");
                break;
            case LoadStep::Kind::Set: {
                std::string text = step->text;
                if (step->target == Target::FarX || step->target == Target::FarY)
                    text += " at " + std::to_string(step->position);
                r.steps.push_back(setStep(step->target, step->slot, text));
                break;
            }
            }
        }
        if (r.end.empty())
            r.end = "end of file";
        // Nothing after the end.
        FUZZ_CHECK(!reader.next());
    } catch (const ConversionError &e) {
        r.end = e.message;
    }
    // Taken after the catch, so the text is compared for failed readings too.
    r.loadText = reader.loadText();
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string> lines =
        splitLines(std::string_view(reinterpret_cast<const char *>(data), size));
    const Reading expected = reference(lines);
    const Reading got = read(lines);
    FUZZ_CHECK(got.steps == expected.steps);
    FUZZ_CHECK(got.end == expected.end);
    FUZZ_CHECK(got.loadText == expected.loadText);
    return 0;
}
