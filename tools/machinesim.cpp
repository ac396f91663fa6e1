// perciva-machine-sim: a stand-in for the workshop machine on a pseudo-terminal,
// to try perciva (and test it) without the machine.
//
//     perciva-machine-sim [--silent] [--slow] [--delay MS] [--reply TEXT]
//
// It prints the serial device to connect to (first line of its output), then
// every token perciva sends, one per line. After a burst of input that held a
// jog ("x", "y") or test ("t1" to "t5", "t") command it answers like the
// machine, "ok" CR LF by default, which ends perciva's waiting state. Other
// commands (Z, O/I, CLEAR, job lines) get no answer.
//   --silent      never answer: the waiting state stays until "Stop waiting"
//   --slow        answer 3 seconds after the burst
//   --delay MS    answer MS milliseconds after the burst
//   --reply TEXT  the answer; \r, \n, \t, \\ and \xHH are understood
// Ctrl+C ends it.

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <optional>
#include <poll.h>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// A burst ends when nothing more arrives for this long.
constexpr auto kBurstGap = std::chrono::milliseconds(50);

struct Options {
    bool silent = false;
    std::chrono::milliseconds delay{0};
    std::string reply = "ok\r\n";
};

[[noreturn]] void usage(const char *program)
{
    std::fprintf(stderr, "usage: %s [--silent] [--slow] [--delay MS] [--reply TEXT]\n", program);
    std::exit(2);
}

std::string unescape(const std::string &text)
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
            out += char(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else
            out += c;
    }
    return out;
}

// Printable ASCII as it is, everything else escaped, in quotes.
std::string shown(const std::string &bytes)
{
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + char(c);
        else if (c >= 0x20 && c < 0x7f)
            out += char(c);
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

bool isMotionCommand(const std::string &token)
{
    return token == "x" || token == "y" || token == "t" ||
           (token.size() == 2 && token[0] == 't' && token[1] >= '1' && token[1] <= '5');
}

Options parse(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--silent")
            options.silent = true;
        else if (arg == "--slow")
            options.delay = std::chrono::seconds(3);
        else if (arg == "--delay" && i + 1 < argc)
            options.delay = std::chrono::milliseconds(std::atol(argv[++i]));
        else if (arg == "--reply" && i + 1 < argc)
            options.reply = unescape(argv[++i]);
        else
            usage(argv[0]);
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);

    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    // Raw bytes both ways, as on the machine's serial line. The slave stays
    // open here too, so that perciva can close and reopen the device.
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    std::printf("%s\n", ::ptsname(master));
    std::fflush(stdout);

    std::string token;           // bytes of the token being received
    bool burstHasCommand = false;
    std::optional<Clock::time_point> burstEnd;   // when the running burst counts as over
    std::deque<Clock::time_point> repliesDue;   // when to answer, one per burst

    for (;;) {
        int timeout = -1;
        const auto now = Clock::now();
        const std::optional<Clock::time_point> replyDue =
            repliesDue.empty() ? std::nullopt : std::optional(repliesDue.front());
        for (const auto &due : {burstEnd, replyDue})
            if (due) {
                const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - now).count();
                timeout = timeout < 0 ? int(std::max<long long>(wait, 0))
                                      : std::min(timeout, int(std::max<long long>(wait, 0)));
            }
        pollfd fd{master, POLLIN, 0};
        const int ready = ::poll(&fd, 1, timeout);
        if (ready < 0 && errno != EINTR) {
            std::perror("poll");
            return 1;
        }
        if (ready > 0 && (fd.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n < 0 && errno != EINTR && errno != EAGAIN) {
                std::perror("read");
                return 1;
            }
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] != ',') {
                    token += buffer[i];
                    continue;
                }
                std::printf("< %s\n", shown(token).c_str());
                burstHasCommand = burstHasCommand || isMotionCommand(token);
                token.clear();
            }
            std::fflush(stdout);
            if (n > 0)
                burstEnd = Clock::now() + kBurstGap;
        }
        if (burstEnd && Clock::now() >= *burstEnd) {
            burstEnd.reset();
            if (burstHasCommand) {
                if (options.silent)
                    std::printf("  (silent: no answer)\n");
                else
                    repliesDue.push_back(Clock::now() + options.delay);
            }
            burstHasCommand = false;
            std::fflush(stdout);
        }
        if (!repliesDue.empty() && Clock::now() >= repliesDue.front()) {
            repliesDue.pop_front();
            if (::write(master, options.reply.data(), options.reply.size()) < 0)
                std::perror("write");
            std::printf("> %s\n", shown(options.reply).c_str());
            std::fflush(stdout);
        }
    }
}
