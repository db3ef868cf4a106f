// One line of a text buffer: its characters followed by its terminator, its flags and the
// revision of its last change. A file of very short lines holds one record per line, so the
// record is kept at 24 bytes; views keep their own per-line data beside the buffer.
#pragma once

#include <cstdint>
#include <string_view>

// Line flags. The low bits are for the views; the comparison owns the high ones.
constexpr uint32_t LF_MARKED = 0x00080000;           // found by NextMarkedLine / PreviousMarkedLine
constexpr uint32_t LF_FILLER = 0x01000000;           // aligns with lines only the other side has
constexpr uint32_t LF_DIFFERENT = 0x02000000;        // real line inside a change section
constexpr uint32_t LF_MINOR_DIFFERENCE = 0x04000000; // differs only in ignored ways
constexpr uint32_t LF_ONE_SIDED = 0x08000000;        // present on this side only
constexpr uint32_t LF_DIFFERENCE_MASK = LF_DIFFERENT | LF_MINOR_DIFFERENCE | LF_ONE_SIDED;

// The text either lives in a heap buffer the line owns (after any change) or in the shared
// storage of its buffer (as loaded), which the buffer keeps until it is emptied. Move-only.
class CSwiftTextLineInfo {
public:
    CSwiftTextLineInfo() = default;
    explicit CSwiftTextLineInfo(std::string_view fullText) { SetText(fullText); }
    ~CSwiftTextLineInfo() { Free(); }
    CSwiftTextLineInfo(CSwiftTextLineInfo&& other) noexcept;
    CSwiftTextLineInfo& operator=(CSwiftTextLineInfo&& other) noexcept;
    CSwiftTextLineInfo(const CSwiftTextLineInfo&) = delete;
    CSwiftTextLineInfo& operator=(const CSwiftTextLineInfo&) = delete;

    // Text without terminator, the terminator, and both together.
    std::string_view Text() const { return {m_text, static_cast<size_t>(m_length)}; }
    std::string_view Terminator() const { return {m_text + m_length, m_eolLength}; }
    std::string_view FullText() const
    {
        return {m_text, static_cast<size_t>(m_length) + m_eolLength};
    }
    int Length() const { return m_length; }
    int TerminatorLength() const { return m_eolLength; }
    int Capacity() const { return static_cast<int>(m_capacityBlocks * kBlock); }

    // Stores a copy; a final CR LF, CR or LF becomes the terminator.
    void SetText(std::string_view fullText);
    // Inserts text without a terminator at byte `at` of the text. The owned text grows by an
    // eighth more than it needs, so that keys typed into a long line move its tail and do
    // not copy it into a new block each time.
    void InsertText(int at, std::string_view text);
    // Points at text kept by the buffer (not owned, not copied).
    void SetSharedText(const char* fullText, int size);

    uint32_t Flags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    uint32_t Revision() const { return m_revision; }
    void SetRevision(uint32_t revision) { m_revision = revision; }

    static int TerminatorLengthOf(std::string_view fullText);

private:
    static constexpr uint32_t kBlock = 16; // owned text grows in steps of this many bytes

    void Free();

    char* m_text = const_cast<char*>("");
    int m_length = 0;
    uint32_t m_flags = 0;
    uint32_t m_revision = 0;
    uint32_t m_capacityBlocks : 30 = 0; // owned bytes / kBlock; 0: the text is not owned
    uint32_t m_eolLength : 2 = 0;
};
static_assert(sizeof(CSwiftTextLineInfo) == 24, "one record per line: keep it small");
