// Feeds arbitrary bytes to the registry file parser. Besides not crashing, whatever it
// accepts must write out as text that parses back to the same tree.
#include "platform/RegistryTree.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CRegistryTree tree;
    if (!tree.Parse(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    std::string text = tree.Serialize();
    CRegistryTree again;
    if (!again.Parse(text) || again.Serialize() != text)
        std::abort();
    return 0;
}
