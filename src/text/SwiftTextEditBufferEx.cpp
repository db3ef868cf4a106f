#include "SwiftTextEditBufferEx.h"

#include "SafeFileSave.h"
#include "TextFileSupport.h"
#include "UniMemFile.h"
#include "UniStdioFile.h"
#include "platform/CodePages.h"
#include "syntax/SyntaxParserFactory.h"

#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

namespace {

std::mutex selectorMutex;
SyntaxSelector& Selector()
{
    static SyntaxSelector selector = [](const std::string& extension) {
        return SelectSyntaxForExtension(extension);
    };
    return selector;
}

// The selector's answers by extension, under selectorMutex: the choice matches the extension
// against every parser's patterns, which costs more than loading a small file, and a folder
// comparison loads many files of few extensions. Forgotten when the selector changes, and
// when it holds this many extensions.
constexpr size_t MAX_REMEMBERED_EXTENSIONS = 256;
std::unordered_map<std::string, std::shared_ptr<CTextSyntax>>& ChosenSyntaxes()
{
    static std::unordered_map<std::string, std::shared_ptr<CTextSyntax>> chosen;
    return chosen;
}

} // namespace

CSwiftTextEditBufferEx::CSwiftTextEditBufferEx(bool trackChanges)
    : CSwiftTextEditBuffer(trackChanges), m_codePage(GetDefaultCodePage())
{
}

void CSwiftTextEditBufferEx::SetSyntaxSelector(SyntaxSelector selector)
{
    std::lock_guard lock(selectorMutex);
    Selector() = std::move(selector);
    ChosenSyntaxes().clear();
}

void CSwiftTextEditBufferEx::SelectSyntax(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    std::string extension = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                ? path.substr(dot + 1)
                                : std::string();
    std::shared_ptr<CTextSyntax> syntax;
    {
        std::lock_guard lock(selectorMutex);
        auto& chosen = ChosenSyntaxes();
        if (const auto known = chosen.find(extension); known != chosen.end()) {
            syntax = known->second;
        } else if (Selector()) {
            syntax = Selector()(extension);
            if (chosen.size() >= MAX_REMEMBERED_EXTENSIONS)
                chosen.clear();
            chosen.emplace(std::move(extension), syntax);
        }
    }
    SetSyntax(std::move(syntax));
}

int CSwiftTextEditBufferEx::LoadFile(const std::string& path, EolMode eolMode, int codePage,
                                     std::string& errorText)
{
    errorText.clear();
    UniMemFile file;
    if (!file.OpenRead(path)) {
        errorText = FileErrorText(file.GetLastFileError());
        ResetToNew();
        return LoadFailed;
    }
    // UTF-16 without a byte-order mark goes to the UTF-16 reader: the code-page reader splits
    // lines at single CR and LF bytes, which would turn characters such as U+0A0D into line
    // breaks. The buffer keeps the code page, so a save writes the file without a mark again.
    // A UTF-32 byte-order mark begins like the UTF-16 one. With a UTF-32 code page asked for,
    // marks are not looked for: the mark reads as the character U+FEFF, which a save writes
    // back.
    const bool markless = GetCodePageUnitSize(codePage) == 4 || !file.DetectBom();
    const bool marklessUtf16 = markless && (codePage == CP_UTF16LE || codePage == CP_UTF16BE);
    if (marklessUtf16) {
        file.SetEncodingKind(codePage == CP_UTF16LE ? EncodingUcs2Le : EncodingUcs2Be);
    } else if (markless) {
        file.SetCodePage(codePage);
    }
    int result = LoadOk;
    bool read = false;
    try {
        read = ReadLines(file, result);
    } catch (const std::bad_alloc&) {
        errorText = NotEnoughMemoryText(path);
        result = LoadFailed;
    }
    if (!read) {
        ResetToNew();
        return result;
    }
    SelectSyntax(path);
    TextFileStatistics statistics = file.GetStatistics();
    SetEolMode(eolMode != EolMode::Auto ? eolMode : GuessEolMode(statistics));
    ResetUndoState();
    SetModified(false);
    InvalidateParserState(-1);
    m_encodingKind = marklessUtf16 ? EncodingCodePage : file.GetEncodingKind();
    m_codePage = marklessUtf16 ? codePage : file.GetCodePage();
    m_lostCharacters = statistics.lossCount > 0;
    m_undecodableCount = statistics.undecodableCount;
    SetLostCharactersLock(m_lostCharacters);
    MarkInitialised();
    OnAfterLoad();
    NotifyViews(nullptr, nullptr, UPDATE_RESET, -1);
    return IsMixedEol(statistics) ? LoadMixedEol : LoadOk;
}

void CSwiftTextEditBufferEx::ResetToNew()
{
    // Nothing of the previous file may stay: a save would write its byte-order mark.
    ResetToEmpty(EolMode::Crlf);
    m_encodingKind = EncodingUnknown;
    m_codePage = GetDefaultCodePage();
    m_lostCharacters = false;
    m_undecodableCount = 0;
}

bool CSwiftTextEditBufferEx::ReadLines(UniMemFile& file, int& result)
{
    ClearLines();
    // Lines read in place are views of the file's bytes: the buffer keeps those bytes rather
    // than a copy of every line, which would double the memory while the file loads. Asked
    // first: it settles which bytes break lines, which the estimate counts.
    bool inPlace = file.IsReadInPlace();
    ReserveLines(file.EstimateLineCount());
    std::string_view fullText;
    size_t terminatorLength = 0;
    bool previousTerminated = true;
    bool more = true;
    // A file yields one line more than it has terminators: the text after the last one.
    while (more) {
        more = file.ReadLineView(fullText, terminatorLength);
        if (file.HasReadZero()) {
            result = LoadBinary;
            return false;
        }
        if (!more && !previousTerminated) {
            break;
        }
        if (inPlace) {
            AppendLineInPlace(fullText);
        } else {
            AppendSharedLine(fullText);
        }
        previousTerminated = terminatorLength != 0;
    }
    if (inPlace) {
        KeepSharedBlock(file.ReleaseBytes());
    }
    ShrinkLines();
    return true;
}

int CSwiftTextEditBufferEx::SaveFile(const std::string& path, bool direct, std::string& errorText,
                                     EolMode eolMode, bool clearModified, CharacterLoss loss)
{
    errorText.clear();
    m_saveWarning.clear();
    if (path.empty()) {
        errorText = "No file name was given.";
        return 1;
    }
    if (eolMode == EolMode::Auto && !GetKeepMixedEol()) {
        eolMode = GetEolMode();
    }
    if (loss == CharacterLoss::Refuse) {
        errorText = FindCharacterLoss(path);
        if (!errorText.empty()) {
            return 1;
        }
    }
    CSafeFileSave save;
    if (!direct && !save.Begin(path)) {
        errorText = save.GetErrorText();
        return 1;
    }
    UniStdioFile file;
    if (!file.OpenWrite(direct ? path : save.GetTempPath())) {
        errorText = FileErrorText(file.GetLastFileError());
        return 1;
    }
    file.SetEncodingKind(m_encodingKind);
    file.SetCodePage(m_codePage);
    if (!WriteLines(file, eolMode) || !file.Finish()) {
        errorText = FileErrorText(file.GetLastFileError());
        return 1;
    }
    file.Close();
    if (!direct && !save.Commit()) {
        errorText = save.GetErrorText();
        return 1;
    }
    m_saveWarning = save.GetWarningText();
    if (clearModified) {
        MarkSaved();
    }
    return 0;
}

bool CSwiftTextEditBufferEx::WriteLines(UniStdioFile& file, EolMode eolMode)
{
    if (!file.WriteBom()) {
        return false;
    }
    int last = GetLineCount() - 1;
    while (last > 0 && !IsFileLine(last)) {
        --last;
    }
    for (int line = 0; line <= last; ++line) {
        if (!IsFileLine(line)) {
            continue;
        }
        if (line == last) {
            return file.WriteText(GetLineText(line));
        }
        std::string_view terminator = eolMode == EolMode::Auto
                                          ? GetLineTerminator(line)
                                          : std::string_view(EolString(eolMode));
        // A line that keeps its own terminator goes out in one piece.
        bool written = terminator == GetLineTerminator(line)
                           ? file.WriteText(GetLineInfo(line).FullText())
                           : file.WriteText(GetLineText(line)) && file.WriteText(terminator);
        if (!written) {
            return false;
        }
    }
    return true;
}

std::string CSwiftTextEditBufferEx::FindCharacterLoss(const std::string& path) const
{
    std::string encoding = EncodingName(m_encodingKind, m_codePage);
    if (m_lostCharacters) {
        return "\"" + path + "\" was loaded as " + encoding +
               ", and some of its characters could not be read. Saving would replace them "
               "with \"?\". Load it again with its right encoding, or accept the loss to save "
               "it anyway.";
    }
    UniStdioFile checker;
    checker.SetEncodingKind(m_encodingKind);
    checker.SetCodePage(m_codePage);
    if (!checker.NeedsConversion()) {
        return {};
    }
    int fileLine = 0;
    for (int line = 0; line < GetLineCount(); ++line) {
        if (!IsFileLine(line)) {
            continue;
        }
        ++fileLine;
        if (checker.CountUnwritable(GetLineText(line)) > 0) {
            return "\"" + path + "\" cannot be saved as " + encoding + ": line " +
                   std::to_string(fileLine) +
                   " holds characters that this encoding cannot represent. Save it in another "
                   "encoding such as UTF-8, or accept that those characters are written as "
                   "\"?\".";
        }
    }
    return {};
}
