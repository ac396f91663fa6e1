#pragma once
// What is wrong with a file that is no job (jobcheck.h), in words a teacher
// reads at once: which line, what it holds, and what a job has there, never
// how that line is computed from the others.

#include "jobcheck.h"

#include <QString>

namespace perciva::jobfile {

// "line 4 holds "abc" where a job has a number", "it has 3 lines, where a
// job has 42 (44 with a circle)", ...; empty for a job.
QString notAJobWords(const JobCheck &check);

} // namespace perciva::jobfile
