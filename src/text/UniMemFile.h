// Reads a text file line by line. The whole file is read into memory with read(2) when it is
// opened (never mapped, so a file that another program truncates meanwhile yields what was
// read instead of a crash) and decoded from there.
#pragma once

#include "IconvConverter.h"
#include "UniLocalFile.h"

#include <cstdint>
#include <memory>
#include <string_view>

// Lines come out in the default code page: bytes as they are when the file is in that code
// page, decoded per character for UCS-2 and marked UTF-8, converted whole for UTF-32 and per
// line otherwise. Bytes that do not decode are kept as escaped bytes (platform/Utf8.h) when
// that code page is UTF-8, and counted in undecodableCount.
// Files of 2 GiB and more are refused. Not for use from several threads at once.
class UniMemFile : public UniLocalFile {
public:
    // The largest file read as text; larger ones are refused.
    static constexpr uint64_t kMaxFileSize = 0x80000000u - 1;

    ~UniMemFile() override = default;

    bool OpenRead(const std::string& path) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    bool DetectBom() override;
    bool ReadLine(std::string& text, std::string& terminator) override;
    bool ReadLine(std::string& text) override;
    // The next line and its terminator as one run of text, for loading without copies: a view
    // of the file's own bytes when they are read as they are (IsReadInPlace), otherwise of the
    // line decoded into this object. Valid until the next read or Close. Returns what ReadLine
    // returns; terminatorLength is the length of the terminator that ends fullText (0: none).
    bool ReadLineView(std::string_view& fullText, size_t& terminatorLength);
    // True when lines are the file's bytes as they are: a file without a byte-order mark in
    // the default code page, or in one that cannot be converted.
    bool IsReadInPlace();
    // Makes IsReadInPlace ask again.
    void OnEncodingChanged() override;
    // True once a NUL was read (GetStatistics without the copy, for a check per line).
    bool HasReadZero() const { return m_statistics.zeroCount > 0; }
    // Hands over the bytes the file was read into, so that the views ReadLineView gave stay
    // valid after this object is gone. The file then reads as if at its end; its encoding and
    // statistics stay.
    std::unique_ptr<char[]> ReleaseBytes();
    int64_t GetPosition() const override { return static_cast<int64_t>(m_position); }
    // An upper bound of the number of lines ReadLine will give, for sizing a line table. The
    // line-break bytes of a converted code page are known once IsReadInPlace was asked.
    size_t EstimateLineCount() const;
    bool WriteText(std::string_view) override { return false; }

private:
    // The first position at or after a start where one byte value occurs (m_size when it does
    // not). The reader only moves forward, so one memchr answers every request until the
    // reader passes what it found: each byte value is scanned once per file, at memchr speed.
    struct NEXT_BYTE {
        char byte;
        size_t searchedFrom = SIZE_MAX; // SIZE_MAX: nothing searched yet
        size_t found = 0;
    };

    bool ReadWholeFile(int fd);
    void ForgetFoundBytes();
    size_t FindNext(NEXT_BYTE& next, size_t from);
    // Moves the position past the line at it: its text ends at textEnd and is followed by
    // terminatorLength bytes of terminator. With nulEndsLine a NUL ends the text too (it is
    // skipped and recorded); otherwise NULs inside the text are recorded. Counts the
    // terminator. The position must be before the end.
    void SkipLineInBytes(bool nulEndsLine, size_t& textEnd, size_t& terminatorLength);
    bool ReadInPlace(std::string_view& fullText, size_t& terminatorLength);
    bool ReadSameCodePage(std::string& text, std::string& terminator);
    bool ReadUnicode(std::string& text, std::string& terminator);
    bool ReadOtherCodePage(std::string& text, std::string& terminator);
    // Appends the plain ASCII characters at the position (no CR, LF or NUL) and moves past
    // them. They read the same in every encoding and internal code page, so a run of them is
    // taken at once instead of character by character.
    void AppendAsciiRun(std::string& text);
    // Takes what is left when it is less than one code unit into text (KeepUndecodable).
    void KeepIncompleteCharacter(std::string& text);
    // Appends bytes of the file that do not decode: as escaped bytes when the text in memory
    // is UTF-8 (counted in undecodableCount), else as one "?" (counted as lost).
    void KeepUndecodable(std::string_view fileBytes, std::string& bytes);
    // Decodes the character at the position into its default-code-page bytes; -1 as the code
    // point for a sequence that is not valid. False when less than one code unit is left.
    bool NextCharacter(std::string& bytes, int32_t& codePoint);
    int32_t NextUtf8(std::string& bytes);
    int32_t NextUcs2(std::string& bytes);
    void AppendCodePoint(int32_t codePoint, std::string& bytes);
    unsigned ReadUnit(size_t offset) const;
    void EndTerminator(std::string& terminator, const char* value);
    bool PrepareConverter();
    // A code page whose code unit is wider than a byte (UTF-32) has no CR and LF bytes to split
    // lines at: the whole file is converted into the default code page once, and then read as
    // a file in that code page.
    void DecodeWholeFile();
    // Sets the bytes that stand for CR and LF in the code page named source (iconv name).
    void FindLineBreakBytes(const std::string& source);

    bool m_open = false;
    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_textStart = 0;
    size_t m_position = 0;
    bool m_internalUtf8 = true;
    int m_converterState = 0; // 0 not tried, 1 open, -1 no converter: bytes pass as they are
    CIconvConverter m_converter;
    bool m_decodedWhole = false;
    int m_readInPlace = 0; // 0 not asked yet, 1 read in place, -1 decoded
    NEXT_BYTE m_nextCr{'\r'};
    NEXT_BYTE m_nextLf{'\n'};
    NEXT_BYTE m_nextNul{'\0'};
    std::string m_decodedLine; // what ReadLineView gives when the bytes need decoding
    std::string m_decodedTerminator;
};
