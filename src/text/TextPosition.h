// A position in a text buffer: 0-based line index and 0-based byte offset into its text.
#pragma once

struct TEXTPOS {
    int line = 0;
    int ch = 0;

    friend bool operator==(const TEXTPOS&, const TEXTPOS&) = default;
};
