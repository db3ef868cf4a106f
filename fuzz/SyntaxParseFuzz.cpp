// Feeds arbitrary bytes to every language parser. The first byte picks the parser, the rest is
// split into lines at line feeds and coloured line by line with the cookie carried, as a text
// buffer does. A parser must stay inside the block array it is given, keep its blocks in
// order, and answer the same cookie whether or not it is asked for blocks.
#include "syntax/SyntaxParserFactory.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// One guard block past the room a line may use shows a write beyond it.
constexpr int GUARD = -12345;

void ParseLines(CSyntaxParser& parser, std::string_view text)
{
    unsigned cookie = 0;
    unsigned cookieWithoutBlocks = 0;
    while (true) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        std::vector<TEXTBLOCK> blocks(line.size() + 2);
        blocks[line.size() + 1].charPos = GUARD;
        blocks[0] = {0, SyntaxKind::Normal};
        int count = 1;
        cookie = parser.ParseLine(cookie, line, blocks.data(), count);
        int none = 0;
        cookieWithoutBlocks = parser.ParseLine(cookieWithoutBlocks, line, nullptr, none);
        if (count < 1 || count > int(line.size()) + 1 || blocks[line.size() + 1].charPos != GUARD ||
            cookie != cookieWithoutBlocks || none != 0)
            std::abort();
        for (int i = 1; i < count; ++i) {
            if (blocks[size_t(i)].charPos < blocks[size_t(i) - 1].charPos ||
                blocks[size_t(i)].charPos > int(line.size()))
                std::abort();
        }
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    std::shared_ptr<CSyntaxParser> parser = factory.GetByIndex(data[0] % factory.GetCount());
    ParseLines(*parser, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
