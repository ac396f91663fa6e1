#pragma once
// The record of every exchange with the machine: one line in the system log
// (syslog, identifier "perciva", facility user) for each connect,
// disconnect, START, EXECUTE and CLEAR, naming the account that ran it. On a
// desktop with systemd the journal keeps the lines, with the sender's uid
// that the system itself vouches for; a teacher reads them with
// `journalctl -t perciva`. A pupil can add lines but neither alter nor erase
// any.
//
// The lines are English, whatever the window's language: they are for
// scripts and for the teacher's searches.
//
// Logging never holds up or fails the action it records: the lines go to a
// thread of their own, which hands them to syslog(3). (glibc's syslog waits
// for as long as the log daemon takes none, on a socket that is never made
// non-blocking.) Without a log daemon the lines are dropped; when the
// thread is held up, up to kRecordWaiting lines wait and the rest are
// counted, and the count is logged once the log takes lines again.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace perciva::machine {

inline constexpr std::size_t kRecordWaiting = 1000;

enum class RecordLevel { Info, Warning };

// "anna (uid 1001)": the account perciva runs under.
std::string recordAccount();

// Adds a line: the account, then `what`.
void record(const std::string &what, RecordLevel level = RecordLevel::Info) noexcept;

// Waits until the lines recorded so far have been handed to the system
// log, or `bound` has passed; true when they were. At the program's end.
bool recordFlushed(std::chrono::milliseconds bound);

// How EXECUTE ended, as the record says it.
enum class ExecuteEnd { Whole, Stopped, NotConnected, Cancelled, WindowsPlate };

// "EXECUTE /home/anna/job.tavex: 42 of 42 lines sent whole", "... stopped
// after 17 of 42 lines: <why>", "...: not connected, 0 of 42 lines sent",
// "...: cancelled at the question, 0 of 12 lines sent", "...: refused, a
// plate of the Windows edition, 0 of 13 lines sent".
std::string executeRecord(const std::string &path, std::size_t sent, std::size_t total, ExecuteEnd end,
                          const std::string &why = std::string());

} // namespace perciva::machine
