// A text buffer that loads itself from a file in any supported encoding and saves itself back
// in the file's encoding, so that an unedited file is written byte for byte as it was read.
#pragma once

#include "SwiftTextEditBuffer.h"
#include "TextFileTypes.h"

#include <string>

class UniMemFile;
class UniStdioFile;

// What a save does with characters that the file's encoding cannot hold.
enum class CharacterLoss {
    Refuse, // the save fails with a message naming the file, the encoding and the first line
    Accept, // they are written as "?" (the user was asked and agreed)
};

// Loading decodes to the default code page (GetDefaultCodePage) and remembers the file's
// encoding kind and code page; saving converts back. A file whose characters could not all be
// held in memory is loaded read-only (lost-characters lock), so it is never saved damaged.
class CSwiftTextEditBufferEx : public CSwiftTextEditBuffer {
public:
    explicit CSwiftTextEditBufferEx(bool trackChanges = false);

    // eolMode 0 guesses the mode from the file; codePage is the encoding of a file that has no
    // byte-order mark: GetDefaultCodePage() for the usual guess, or the code page the user
    // named for a file whose encoding cannot be detected (CP_UTF16LE/BE and CP_UTF32LE/BE
    // included). Returns LoadFailed (errorText set, buffer reset to one empty line; also when
    // memory runs out), LoadOk, LoadMixedEol or LoadBinary (a NUL was found; buffer reset to
    // one empty line). Bytes that do not decode are kept (GetUndecodableCount).
    virtual int LoadFile(const std::string& path, EolMode eolMode, int codePage,
                         std::string& errorText);
    // Writes the lines in the remembered encoding; eolMode 0 uses the buffer's mode (or each
    // line's own terminator once SetKeepMixedEol was called), 1 to 3 that mode. Without direct
    // the old file is replaced only by a complete new one (CSafeFileSave); direct writes the
    // path itself. Returns 0 when saved, 1 on failure with errorText set and nothing changed.
    // With CharacterLoss::Refuse the save fails before anything is written when the encoding
    // cannot hold every character, or when characters were lost when the file was loaded.
    virtual int SaveFile(const std::string& path, bool direct, std::string& errorText,
                         EolMode eolMode = EolMode::Auto, bool clearModified = true,
                         CharacterLoss loss = CharacterLoss::Refuse);
    // After a SaveFile that succeeded: empty, or the sentence telling what the old file carried
    // (extended attributes, ACLs, setuid and setgid bits) that the new one could not be given.
    const std::string& GetSaveWarning() const { return m_saveWarning; }
    // Called after a successful load.
    virtual void OnAfterLoad() {}
    // The message that refuses a save to `path` that would lose characters, or empty when it
    // would not: a caller asks the user before saving with CharacterLoss::Accept.
    std::string FindCharacterLoss(const std::string& path) const;

    int GetEncodingKind() const { return m_encodingKind; }
    void SetEncodingKind(int encodingKind) { m_encodingKind = encodingKind; }
    int GetCodePage() const { return m_codePage; }
    void SetCodePage(int codePage) { m_codePage = codePage; }
    bool HadLostCharacters() const { return m_lostCharacters; }
    // Bytes of the loaded file that did not decode in its encoding; they are kept as escaped
    // bytes (platform/Utf8.h) and written back as they were. For a warning.
    int GetUndecodableCount() const { return m_undecodableCount; }

    // How LoadFile finds the syntax of a file from its extension; by default the syntax
    // library's choice (SelectSyntaxForExtension).
    static void SetSyntaxSelector(SyntaxSelector selector);

protected:
    // Lines that belong to the file (the comparison buffers leave their filler lines out).
    virtual bool IsFileLine(int /*line*/) const { return true; }

private:
    // Empties the buffer after a failed load and forgets the encoding and losses of the file
    // loaded before, as in a new buffer.
    void ResetToNew();
    bool ReadLines(UniMemFile& file, int& result);
    bool WriteLines(UniStdioFile& file, EolMode eolMode);
    void SelectSyntax(const std::string& path);

    int m_encodingKind = EncodingUnknown;
    int m_codePage;
    bool m_lostCharacters = false;
    int m_undecodableCount = 0;
    std::string m_saveWarning;
};
