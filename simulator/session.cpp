/*
 * Keeps the time of the machine's answers on top of a model of the machine. received feeds bytes
 * to the model and moves the end of the burst forward; advance closes a burst gone quiet, queues
 * the time of its answer and writes the answers now due. The caller supplies the time, and calls
 * advance after received and again at nextDeadline.
 */
#include "session.h"

#include <algorithm>
#include <cstdlib>

namespace perciva::sim {

// 1 mm at 7000 mm/min takes 8.57 ms and gives 9.
std::chrono::milliseconds travelTime(std::int64_t travel, std::int64_t feedMmPerMin)
{
    if (feedMmPerMin <= 0 || travel <= 0)
        return std::chrono::milliseconds(0);
    // Rounded up: a move never takes less than its time.
    return std::chrono::milliseconds((travel * 60000 + feedMmPerMin - 1) / feedMmPerMin);
}

std::string unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == 'r')
            out += '\r';
        else if (c == 'n')
            out += '\n';
        else if (c == 't')
            out += '\t';
        else if (c == 'x' && i + 2 < text.size()) {
            // The check of i + 2 makes sure both digits are there: \x0D becomes the byte 13.
            out += char(std::strtol(std::string(text.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else
            out += c;
    }
    return out;
}

// model_ reads options_, not the parameter just moved from, so options_ must stay declared before
// model_.
Session::Session(SessionOptions options) : options_(std::move(options)), model_(options_.start) {}

void Session::received(std::string_view bytes, Clock::time_point now, SessionOutput &out)
{
    if (bytes.empty())
        return;
    std::vector<std::string> tokens;
    model_.receive(bytes, &tokens);
    for (const std::string &token : tokens)
        out.printed.push_back("< " + shown(token));
    burstEnd_ = now + kBurstGap;
}

void Session::advance(Clock::time_point now, SessionOutput &out)
{
    if (burstEnd_ && now >= *burstEnd_) {
        burstEnd_.reset();
        const Burst burst = model_.endOfBurst();
        if (burst.answered) {
            if (options_.silent) {
                out.printed.push_back("  (silent: no answer)");
            } else {
                // The moves start when the machine is done with earlier ones.
                const Clock::time_point start = busyUntil_ ? std::max(now, *busyUntil_) : now;
                // With no delay, a 1000 ms burst ending at 0 and a 500 ms one ending at 300 are
                // answered at 1000 and 1500. The delay is left out of busyUntil_, so it does not
                // add up over bursts.
                busyUntil_ = start + travelTime(burst.travel, options_.feedMmPerMin);
                answersDue_.push_back(*busyUntil_ + options_.delay);
            }
        }
        printState(out);
    }
    bool answered = false;
    // Due times never decrease along the queue, so the front is the earliest; nextDeadline relies
    // on this too.
    while (!answersDue_.empty() && now >= answersDue_.front()) {
        answersDue_.pop_front();
        out.written += options_.reply;
        out.printed.push_back("> " + shown(options_.reply));
        answered = true;
    }
    if (answered) {
        model_.answered();
        printState(out);
    }
}

std::optional<Clock::time_point> Session::nextDeadline() const
{
    std::optional<Clock::time_point> next = burstEnd_;
    if (!answersDue_.empty() && (!next || answersDue_.front() < *next))
        next = answersDue_.front();
    return next;
}

void Session::printState(SessionOutput &out) const
{
    if (!options_.state)
        return;
    for (const std::string &line : describe(model_))
        out.printed.push_back("= " + line);
    out.printed.push_back("=");
}

} // namespace perciva::sim
