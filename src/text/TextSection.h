// One difference section of a text comparison: a hunk of the line difference engine placed
// in both aligned buffers, with the filler lines that make its two sides equally long.
#pragma once

// Kinds of a section. Sections made from the engine's hunks are ignorable or changes; the
// final-newline step makes the one-sided kinds; minor sections differ only in what the rules
// ignore. Ignorable and minor sections are dropped once their lines are aligned.
enum {
    SectionIgnorable = 0,
    SectionLeftOnly = 1,
    SectionChange = 2,
    SectionRightOnly = 3,
    SectionMinor = 4
};

// Real line ranges are 0-based and inclusive (an empty range has last = first - 1); the
// apparent ranges are the buffer lines the section occupies after alignment, equal on both
// sides. A first filler line of -1 means the side has none in the section.
struct CTextSection {
    int firstLeft = 0;
    int firstRight = 0;
    int lastLeft = -1;
    int lastRight = -1;
    int firstApparentLeft = 0;
    int firstApparentRight = 0;
    int lastApparentLeft = -1;
    int lastApparentRight = -1;
    int firstFillerLeft = -1;
    int firstFillerRight = -1;
    int kind = SectionChange;

    int First(int side) const { return side == 0 ? firstLeft : firstRight; }
    int Last(int side) const { return side == 0 ? lastLeft : lastRight; }
    int Count(int side) const { return Last(side) - First(side) + 1; }
    int FirstFiller(int side) const { return side == 0 ? firstFillerLeft : firstFillerRight; }
    bool operator==(const CTextSection&) const = default;
};
