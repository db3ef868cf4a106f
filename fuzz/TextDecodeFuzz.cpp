// Feeds arbitrary bytes to the text-file loader. The first byte picks the code page the file
// is read in when it has no byte-order mark; the rest is the file. Bytes that do not decode
// are kept, so a file that loads without losing a character must save back to exactly the
// bytes it was read from, in every code page offered.
#include "FuzzHome.h"
#include "text/SwiftTextEditBufferEx.h"
#include "text/TextFileSupport.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct CodePageCase {
    int codePage;
    bool roundTrips;
};

constexpr CodePageCase kCodePages[] = {{65001, true}, {1252, true}, {1200, true},  {1201, true},
                                       {37, true},    {932, true},  {12000, true}, {12001, true}};

std::filesystem::path g_folder;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = MakeFuzzHome();
    SetDefaultCodePage(65001);
    // Every line is written with its own terminator, so an unedited file saves unchanged.
    SetKeepMixedEol();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const CodePageCase& codePage = kCodePages[data[0] % std::size(kCodePages)];
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::filesystem::path input = g_folder / "input.txt";
    std::filesystem::path output = g_folder / "output.txt";
    std::ofstream(input, std::ios::binary | std::ios::trunc) << bytes;

    CSwiftTextEditBufferEx buffer;
    std::string errorText;
    int result = buffer.LoadFile(input, 0, codePage.codePage, errorText);
    if (result != LoadOk && result != LoadMixedEol)
        return 0;
    // A safe save syncs the disk on every run: only inputs with the top bit of the first byte
    // set go that way. Both ways write the same bytes.
    bool direct = (data[0] & 0x80) == 0;
    if (buffer.SaveFile(output, direct, errorText, EolAuto, true, CharacterLoss::Accept) != 0)
        std::abort();
    if (codePage.roundTrips && !buffer.HadLostCharacters() && ReadFile(output) != bytes)
        std::abort();
    return 0;
}
