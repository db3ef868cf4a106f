// The document of a text editor window: one file in an editable buffer with the encoding, line
// endings and language it was read in, saved back through a temporary file, and watched so
// that a change made by another program can be read again.
#pragma once

#include "text/SwiftTextEditBufferEx.h"
#include "text/TextCompareDoc.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class IMessagePoster;
class IPrompt;

// What the document needs from its window: the save-as dialog, and word of a (re)load so the
// pane can show the new text.
class ITextEditFrame {
public:
    virtual ~ITextEditFrame() = default;
    // The path, encoding and line endings to save as; false when cancelled.
    virtual bool AskSaveAs(TEXT_SAVE_AS_CHOICE& choice) = 0;
    // The document holds a new buffer with the file's text; the old one goes after this.
    virtual void OnReloaded() = 0;
};

// User-interface thread only. Every question and failure goes through the prompt. The path is
// the file system's bytes; empty until the document is opened.
class CTextEditDoc {
public:
    explicit CTextEditDoc(IPrompt* prompt);
    ~CTextEditDoc();
    CTextEditDoc(const CTextEditDoc&) = delete;
    CTextEditDoc& operator=(const CTextEditDoc&) = delete;

    void SetFrame(ITextEditFrame* frame) { m_frame = frame; }
    // Where the watch service reports changes to the file (QM_FILE_CHANGED); none: no watch.
    void SetWatchTarget(IMessagePoster* target) { m_watchTarget = target; }
    // Starts or stops watching the file as the setting "FileWatch" now says.
    void UpdateFileWatch();
    bool IsWatched() const { return m_watchId != 0; }

    // Reads the file; a path that does not exist yet gives an empty text that the first save
    // creates. 0, or -1 after telling why: the file cannot be read, or it holds binary data
    // (NUL bytes), which saving as text would destroy.
    int Open(const std::string& path);
    const std::string& GetPath() const { return m_path; }
    CSwiftTextEditBufferEx& Buffer() { return *m_buffer; }
    const CSwiftTextEditBufferEx& Buffer() const { return *m_buffer; }
    bool IsModified() const { return m_buffer->IsModified(); }
    // Characters were lost on loading: the text may be read but never saved over the file.
    bool IsReadOnly() const { return !m_buffer->IsEditable(); }

    // Saves to the document's path, or asks for one when the file cannot be written there.
    // False, with the document still modified, when nothing was saved (the user was told).
    bool Save();
    // Asks for a path, encoding and line endings and saves there; the document takes the path.
    bool SaveAs();
    // The close step: nothing modified, or the user answered No, or Yes and the save worked.
    bool SaveModified();
    // The line endings (1 CRLF, 2 CR, 3 LF) and the encoding (a kind, or a code page when
    // codePage is not 0) the next save writes; the document is modified when they change.
    void SetEolMode(EolMode eolMode);
    void SetEncoding(int encodingKind, int codePage);
    // Shows the text in a language chosen by hand: it holds for the file while the window is
    // open, through every reload, instead of the language its name gives.
    void SetLanguage(std::shared_ptr<CTextSyntax> syntax);
    // Reads the file again, after the user agreed to lose unsaved changes; false when not.
    bool Reload();
    // The watch service's report of a change to the file: offers to read it again.
    void OnFileChanged(uint32_t watchId);

    // The C or C++ file that belongs with this one (header for a source and the other way
    // round), or "" when the language is not C/C++ or no such file exists.
    std::string FindSourceHeaderPartner() const;
    // Whether the language is C/C++, for which Go to Source/Header is offered.
    bool IsSourceOrHeader() const;
    // "Go to Header File\tF12", "Go to Source File\tF12", or "" for another file name.
    static std::string SourceHeaderMenuText(const std::string& path);

private:
    // Writes the text to `path`; a save that would lose characters is asked about first.
    bool WriteTo(const std::string& path);
    // False when the user declines to lose the unsaved changes.
    bool MayDiscardEdits();
    void StartWatch();
    void StopWatch();

    IPrompt* m_prompt;
    ITextEditFrame* m_frame = nullptr;
    IMessagePoster* m_watchTarget = nullptr;
    // Replaced by a fresh one when the file is read again.
    std::unique_ptr<CSwiftTextEditBufferEx> m_buffer;
    std::string m_path;
    // Empty: the language of the file's name.
    std::optional<std::shared_ptr<CTextSyntax>> m_chosenLanguage;
    uint32_t m_watchId = 0;
};
