// Small helpers the benchmark programs share: elapsed time, peak memory
// and the sizes asked for.
#pragma once

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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

// The sizes given on the command line, or `fallback` when none is.
inline std::vector<long> Sizes(int argc, char** argv, std::vector<long> fallback)
{
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atol(argv[i]));
    return sizes.empty() ? fallback : sizes;
}

} // namespace benchutil
