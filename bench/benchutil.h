// Small helpers the benchmark programs share: elapsed time and peak memory.
#pragma once

#include <chrono>
#include <fstream>
#include <string>

namespace benchutil {

// Seconds since `t0`.
inline double Seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The process's peak resident memory in KiB (VmHWM), -1 when unknown.
inline long PeakKiB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

} // namespace benchutil
