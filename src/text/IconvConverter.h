// One iconv conversion direction, kept open for a whole file. A conversion never fails
// half-way: a reader's source bytes that do not decode can become escaped bytes of its UTF-8
// (Utf8.h), so nothing of the file is lost; out of UTF-8, escaped bytes are written back as
// the bytes they stand for. Everything else the target cannot represent becomes "?" and is
// counted.
#pragma once

#include <iconv.h>
#include <string>
#include <string_view>

// What a conversion does with source bytes that do not decode.
enum class UndecodableBytes {
    Replace, // "?", counted as replaced
    Escape,  // kept as escaped bytes (a reader's conversion into UTF-8 only)
};

class CIconvConverter {
public:
    CIconvConverter() = default;
    ~CIconvConverter();
    CIconvConverter(const CIconvConverter&) = delete;
    CIconvConverter& operator=(const CIconvConverter&) = delete;

    // Opens the direction between two iconv names; false when iconv does not know one of them.
    // sourceUnit is the width of the source's code unit: a bad source sequence skips one unit.
    // Escape takes effect only when the target is UTF-8.
    bool Open(const std::string& target, const std::string& source, int sourceUnit = 1,
              UndecodableBytes undecodable = UndecodableBytes::Replace);
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Appends the conversion of input to output; returns the number of characters replaced
    // by "?" (lost). escaped, when given, grows by the number of source bytes kept as escaped
    // bytes because they did not decode.
    int Convert(std::string_view input, std::string& output, int* escaped = nullptr);

    // The iconv names of an encoding kind: UTF-16LE, UTF-16BE, UTF-8, or the code page's name
    // (empty when iconv does not know it).
    static std::string NameOf(int encodingKind, int codePage);

private:
    size_t SkipLength(const char* in, size_t left) const;
    // Handles the input at in that iconv refused; returns the number of bytes taken.
    size_t ConvertRefused(const char* in, size_t left, std::string& output, int& replaced,
                          int* escaped);

    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
    int m_sourceUnit = 1;
    bool m_sourceUtf8 = false;
    bool m_escapeUndecodable = false;
    std::string m_replacement; // "?" in the target encoding
};
