#pragma once
// Where a probe loaded with LD_PRELOAD writes: the file its variable names,
// opened afresh. Programs the program starts (the machine simulator among
// them) are not probed, so the variable and LD_PRELOAD go from the
// environment here. -1 when the variable is unset or the file cannot be
// opened: the probe then stays out of the way.

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

inline int openProbeOutput(const char *variable)
{
    const char *path = std::getenv(variable);
    if (!path || !*path)
        return -1;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ::unsetenv(variable);
    ::unsetenv("LD_PRELOAD");
    return fd;
}
