// Feeds arbitrary bytes to the registry file parser. Besides not crashing, whatever it
// keeps of the input must write out as text that parses back cleanly to the same tree.
// corpus/registry holds the inputs that once found faults (a key path deep enough to
// overflow the stack).
#include "platform/RegistryTree.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CRegistryTree tree;
    if (tree.Parse(std::string(reinterpret_cast<const char*>(data), size)) ==
        RegistryParse::NotRegistry)
        return 0;
    std::string text = tree.Serialize();
    CRegistryTree again;
    if (again.Parse(text) != RegistryParse::Clean || again.Serialize() != text)
        std::abort();
    return 0;
}
