// Reads a text file line by line. The whole file is read into memory with read(2) when it is
// opened (never mapped, so a file that another program truncates meanwhile yields what was
// read instead of a crash) and decoded from there.
#pragma once

#include "IconvConverter.h"
#include "UniLocalFile.h"

#include <memory>

// Lines come out in the default code page: bytes as they are when the file is in that code
// page, decoded per character for UCS-2 and marked UTF-8, converted per line otherwise.
// Files of 2 GiB and more are refused. Not for use from several threads at once.
class UniMemFile : public UniLocalFile {
public:
    ~UniMemFile() override = default;

    bool OpenRead(const std::string& path) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    bool DetectBom() override;
    bool ReadLine(std::string& text, std::string& terminator) override;
    bool ReadLine(std::string& text) override;
    int64_t GetPosition() const override { return static_cast<int64_t>(m_position); }
    // An upper bound of the number of lines ReadLine will give, for sizing a line table.
    size_t EstimateLineCount() const;
    bool WriteText(std::string_view) override { return false; }

private:
    bool ReadWholeFile(int fd);
    bool ReadSameCodePage(std::string& text, std::string& terminator);
    bool ReadUnicode(std::string& text, std::string& terminator);
    bool ReadOtherCodePage(std::string& text, std::string& terminator);
    // Decodes the character at the position into its default-code-page bytes; -1 as the code
    // point for a sequence that is not valid. False when less than one code unit is left.
    bool NextCharacter(std::string& bytes, int32_t& codePoint);
    int32_t NextUtf8(std::string& bytes);
    int32_t NextUcs2(std::string& bytes);
    void AppendCodePoint(int32_t codePoint, std::string& bytes);
    unsigned ReadUnit(size_t offset) const;
    void EndTerminator(std::string& terminator, const char* value);
    bool PrepareConverter();

    bool m_open = false;
    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_textStart = 0;
    size_t m_position = 0;
    bool m_internalUtf8 = true;
    int m_converterState = 0; // 0 not tried, 1 open, -1 no converter: bytes pass as they are
    CIconvConverter m_converter;
};
