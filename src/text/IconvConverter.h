// One iconv conversion direction, kept open for a whole file. Text that the target cannot
// represent, and bytes that are not valid in the source, become "?" and are counted, so a
// conversion never fails half-way.
#pragma once

#include <iconv.h>
#include <string>
#include <string_view>

class CIconvConverter {
public:
    CIconvConverter() = default;
    ~CIconvConverter();
    CIconvConverter(const CIconvConverter&) = delete;
    CIconvConverter& operator=(const CIconvConverter&) = delete;

    // Opens the direction between two iconv names; false when iconv does not know one of them.
    // sourceUnit is the width of the source's code unit: a bad source sequence skips one unit.
    bool Open(const std::string& target, const std::string& source, int sourceUnit = 1);
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Appends the conversion of input to output; returns the number of replaced characters.
    int Convert(std::string_view input, std::string& output);

    // The iconv names of an encoding kind: UTF-16LE, UTF-16BE, UTF-8, or the code page's name
    // (empty when iconv does not know it).
    static std::string NameOf(int encodingKind, int codePage);

private:
    void AppendReplacement(std::string& output);
    size_t SkipLength(const char* in, size_t left) const;

    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
    int m_sourceUnit = 1;
    bool m_sourceUtf8 = false;
    std::string m_replacement; // "?" in the target encoding
};
