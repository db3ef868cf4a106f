// The syntax colouring a text buffer can carry: a parser that splits one line into colour
// blocks and returns the state (cookie) carried into the next line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct TEXTBLOCK {
    int charPos = 0;
    int colorIndex = 0;
    int bgColorIndex = 0;
};

// blocks may be nullptr when only the cookie is wanted; otherwise it has room for
// (line length + 1) blocks and blockCount holds the blocks already there.
class CTextSyntax {
public:
    virtual ~CTextSyntax() = default;
    virtual unsigned ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                               int& blockCount) = 0;
    // A lighter parse that only needs to find comments; the same as ParseLine by default.
    virtual unsigned ParseComments(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                                   int& blockCount)
    {
        return ParseLine(cookie, line, blocks, blockCount);
    }
};

// Chooses the syntax of a file from its extension ("cpp", without the dot); nullptr for none.
using SyntaxSelector = std::function<std::shared_ptr<CTextSyntax>(const std::string& extension)>;
