// The view option words of the languages for this run of the program: each starts as its
// language defines it and takes the view options the user switches in any pane (such as
// wrapping long lines), so that every later view of that language follows.
#pragma once

#include <cstdint>
#include <map>

class CSyntaxParser;

// Long lines are shown on several screen rows.
constexpr uint32_t VIEW_OPTION_WRAP_LINES = 0x800;

// User-interface thread only.
class CLanguageViewOptions {
public:
    static CLanguageViewOptions& Instance();

    // The word of `language`; null stands for plain text without a language.
    uint32_t Get(const CSyntaxParser* language) const;
    void SetBit(const CSyntaxParser* language, uint32_t bit, bool on);

private:
    std::map<int, uint32_t> m_words; // by language id; only the languages changed so far
};
