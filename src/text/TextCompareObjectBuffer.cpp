/*
 * Strips the difference flags from an edited line, ignoring out-of-range numbers.
 */
#include "TextCompareObjectBuffer.h"

void CTextCompareObjectBuffer::OnLineChanged(int line)
{
    if (line >= 0 && line < GetLineCount()) {
        LineAt(line).SetFlags(GetLineFlags(line) & ~LF_DIFFERENCE_MASK);
    }
}
