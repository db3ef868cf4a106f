// Small helpers shared by the text tests: writing bytes to a file and loading them into a
// buffer, and reading a buffer's whole text back.
#pragma once

#include "text/GhostTextEditBuffer.h"
#include "TempDir.h"

#include <string>

// Every line's text with its own terminator, filler lines included (they have neither).
inline std::string WholeText(const CSwiftTextBuffer& buffer)
{
    std::string text;
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        text.append(buffer.GetLineInfo(line).FullText());
    }
    return text;
}

// The text of the real lines only: what saving with each line's own terminator writes.
inline std::string RealText(const CGhostTextEditBuffer& buffer)
{
    std::string text;
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        if (!buffer.IsFillerLine(line)) {
            text.append(buffer.GetLineInfo(line).FullText());
        }
    }
    return text;
}

// Loads bytes written to a file named name in folder; returns the load result.
inline int LoadBytes(CSwiftTextEditBufferEx& buffer, const CTempDir& folder,
                     const std::string& bytes, int codePage = 65001,
                     const std::string& name = "input.txt", int eolMode = 0)
{
    std::string error;
    return buffer.LoadFile(folder.WriteFile(name, bytes), eolMode, codePage, error);
}
