// Feeds arbitrary bytes to the version-resource reader as if they were a PE file: it must
// answer "no version" or a version, never read outside the bytes or crash.
#include "platform/VersionResource.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CVersionResource resource;
    if (resource.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size))) {
        for (const std::string& key : resource.StringTableKeys())
            resource.QueryString(key, "CompanyName");
    }
    return 0;
}
