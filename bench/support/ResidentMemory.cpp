/*
 * Reads memory figures from the process's status file under /proc.
 */
#include "ResidentMemory.h"

#include <fstream>
#include <string>

namespace {
double statusField(const std::string& path, const std::string& field)
{
    std::ifstream status(path);
    std::string line;
    // The kernel gives kB, so 2048 becomes 2.0; an unreadable file or absent field gives 0.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}
}

double ResidentMemory::mebibytes()
{
    return statusField("/proc/self/status", "VmRSS:");
}

double ResidentMemory::peakMebibytes(long pid)
{
    return statusField("/proc/" + std::to_string(pid) + "/status", "VmHWM:");
}
