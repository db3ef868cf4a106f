// The fixed word lists the language parsers classify words by, with the kind a match gets and
// whether letter case counts.
#pragma once

#include "syntax/SyntaxBlock.h"

#include <span>
#include <string_view>
#include <vector>

enum class WordCase { Exact, Ignore };

struct WORD_LIST {
    std::string_view language; // the name of the language definition that uses it
    std::string_view name;
    SyntaxKind kind;
    WordCase wordCase;
    std::span<const std::string_view> words;

    // Whether `word` equals an entry (same length, same bytes, ASCII letters by the list's
    // rule).
    bool Contains(std::string_view word) const;
};

// Every list, grouped by language.
const std::vector<WORD_LIST>& WordLists();

// The list of `language` called `name`; an unknown pair is a programming error.
const WORD_LIST& FindWordList(std::string_view language, std::string_view name);
