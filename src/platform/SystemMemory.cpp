/*
 * Scans /proc/meminfo key by key for MemAvailable, which is given in kilobytes, and returns it in
 * bytes.
 */
#include "SystemMemory.h"

#include <fstream>
#include <limits>
#include <string>

uint64_t GetAvailableMemory()
{
    std::ifstream meminfo("/proc/meminfo");
    for (std::string key; meminfo >> key;) {
        uint64_t kilobytes = 0;
        if (key == "MemAvailable:")
            return meminfo >> kilobytes ? kilobytes * 1024 : 0;
        // Skips the value and unit of any other key.
        meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}
