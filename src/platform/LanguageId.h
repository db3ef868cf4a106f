// The user's language as a Windows language identifier (primary language in the low 10
// bits, sublanguage above), the number that version resources tag their strings with.
#pragma once

#include <cstdint>
#include <string>

constexpr uint16_t LANGID_ENGLISH_US = 0x0409;

// The identifier of a POSIX locale name such as "de_DE.UTF-8" or "pt_BR@euro": the exact
// language and country when the table knows them, else the language with the default
// sublanguage; English (US) for "C", "POSIX", an empty name or an unknown language.
uint16_t LanguageIdFromLocaleName(const std::string& localeName);
// The identifier of the user's message locale (LC_ALL, LC_MESSAGES, LANG in that order).
uint16_t GetUserDefaultLanguageId();
