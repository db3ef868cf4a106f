// Well-formedness of UTF-8 text, for writers that must pass valid UTF-8 on unchanged and
// escape everything else.
#pragma once

#include <cstddef>
#include <string_view>

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 (an empty text, a
// stray continuation byte, a cut sequence, overlong forms, surrogates and code points above
// U+10FFFF are not well formed).
size_t Utf8SequenceLength(std::string_view text);
