// How much memory the system can give a new allocation without swapping, so that work whose
// size the user chooses (a stream held whole, a huge selection copied) is refused before it
// would exhaust the machine.
#pragma once

#include <cstdint>

// MemAvailable of /proc/meminfo in bytes; 0 when it cannot be read.
uint64_t GetAvailableMemory();
