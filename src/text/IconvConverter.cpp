#include "IconvConverter.h"

#include "TextFileTypes.h"
#include "platform/CodePages.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cerrno>

CIconvConverter::~CIconvConverter()
{
    if (IsOpen()) {
        iconv_close(m_cd);
    }
}

bool CIconvConverter::Open(const std::string& target, const std::string& source, int sourceUnit,
                           UndecodableBytes undecodable)
{
    if (IsOpen()) {
        iconv_close(m_cd);
    }
    m_sourceUnit = sourceUnit;
    m_sourceUtf8 = source == "UTF-8";
    m_escapeUndecodable =
        undecodable == UndecodableBytes::Escape && target == "UTF-8" && !m_sourceUtf8;
    m_cd = iconv_open(target.c_str(), source.c_str());
    if (!IsOpen()) {
        return false;
    }
    // The replacement is "?" as the target writes it (two bytes in UTF-16, EBCDIC differs).
    m_replacement.clear();
    iconv_t question = iconv_open(target.c_str(), "UTF-8");
    if (question != reinterpret_cast<iconv_t>(-1)) {
        char in[] = "?";
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        if (iconv(question, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) {
            m_replacement.assign(out, outPtr);
        }
        iconv_close(question);
    }
    if (m_replacement.empty()) {
        m_replacement = "?";
    }
    return true;
}

int CIconvConverter::Convert(std::string_view input, std::string& output, int* escaped)
{
    int replaced = 0;
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        size_t oldSize = output.size();
        size_t room = inLeft * 4 + 16;
        output.resize(oldSize + room);
        char* out = output.data() + oldSize;
        size_t outLeft = room;
        size_t result = iconv(m_cd, &in, &inLeft, &out, &outLeft);
        int error = errno;
        output.resize(oldSize + (room - outLeft));
        if (result != static_cast<size_t>(-1)) {
            // glibc counts characters it replaced on its own; each one was not exact.
            replaced += static_cast<int>(result);
            continue;
        }
        if (error == E2BIG) {
            continue;
        }
        // EILSEQ or EINVAL: an unconvertible character or a cut sequence.
        size_t skip = ConvertRefused(in, inLeft, output, replaced, escaped);
        in += skip;
        inLeft -= skip;
    }
    // Flush any shift state the target keeps (ISO-2022 and the like).
    size_t oldSize = output.size();
    output.resize(oldSize + 16);
    char* out = output.data() + oldSize;
    size_t outLeft = 16;
    iconv(m_cd, nullptr, nullptr, &out, &outLeft);
    output.resize(oldSize + (16 - outLeft));
    return replaced;
}

size_t CIconvConverter::ConvertRefused(const char* in, size_t left, std::string& output,
                                       int& replaced, int* escaped)
{
    unsigned char byte = 0;
    if (m_sourceUtf8 && DecodeEscapedByte(std::string_view(in, left), 0, byte)) {
        output += static_cast<char>(byte);
        return kEscapedByteLength;
    }
    size_t skip = SkipLength(in, left);
    if (m_escapeUndecodable) {
        for (size_t k = 0; k < skip; ++k) {
            AppendEscapedByte(output, static_cast<unsigned char>(in[k]));
        }
        if (escaped) {
            *escaped += static_cast<int>(skip);
        }
        return skip;
    }
    output += m_replacement;
    ++replaced;
    return skip;
}

size_t CIconvConverter::SkipLength(const char* in, size_t left) const
{
    if (!m_sourceUtf8) {
        return std::min(left, static_cast<size_t>(m_sourceUnit));
    }
    // A UTF-8 character the target lacks is skipped whole, so it gives one "?", not several;
    // a broken sequence gives one per byte, never taking the character after it.
    return Utf8CharLength(std::string_view(in, left), 0);
}

std::string CIconvConverter::NameOf(int encodingKind, int codePage)
{
    switch (encodingKind) {
    case EncodingUcs2Le:
        return "UTF-16LE";
    case EncodingUcs2Be:
        return "UTF-16BE";
    case EncodingUtf8:
        return "UTF-8";
    default:
        return GetCodePageIconvName(codePage);
    }
}
