// quorvane-cli export: writes one text file as a syntax-coloured HTML page, loaded and coloured
// as the program's editor loads and colours it.
#include "CliCommand.h"
#include "report/ReportPage.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "syntax/SyntaxTextExport.h"
#include "text/SwiftTextEditBufferEx.h"
#include "text/TextFileSupport.h"

namespace {

struct EXPORT_REQUEST {
    bool lineNumbers = true;
    std::string input;
    std::string output;
};

// Walks the arguments once and fills `request`. The argument after "-o" is always taken as the
// output path, even if it starts with a dash. The first remaining argument is the input, and a
// second one is an error. On false, `error` holds the message that RunExportCommand passes to
// CliFail.
bool ParseRequest(const CliArguments& arguments, EXPORT_REQUEST& request, std::string& error)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--no-line-numbers") {
            request.lineNumbers = false;
        } else if (argument == "-o") {
            // Without this check, "-o" as the last argument would make arguments[++i] read past
            // the end.
            if (i + 1 == arguments.size()) {
                error = "'-o' needs the path of the page to write.";
                return false;
            }
            request.output = arguments[++i];
        } else if (argument.rfind("-", 0) == 0 && argument.size() > 1) {
            // Only arguments longer than one character count as options, so a lone "-" is taken as
            // the input path.
            error = "unknown option '" + argument + "'; try 'quorvane-cli --help'.";
            return false;
        } else if (request.input.empty()) {
            request.input = argument;
        } else {
            error = "export takes one file; '" + argument + "' is one too many.";
            return false;
        }
    }
    // Both are required: there is no default output page and no reading from standard input.
    if (request.input.empty() || request.output.empty()) {
        error = "export needs a file and '-o' with the page to write; try 'quorvane-cli --help'.";
        return false;
    }
    return true;
}

} // namespace

int RunExportCommand(const CliArguments& arguments)
{
    EXPORT_REQUEST request;
    std::string error;
    if (!ParseRequest(arguments, request, error))
        return CliFail(error);
    CSwiftTextEditSettings& settings = CSwiftTextEditSettings::Instance();
    // The settings are loaded before the file because the code page and the highlighting switch
    // below come from them.
    settings.Load(CSettingsStore::User());

    CSwiftTextEditBufferEx buffer;
    // Any status other than LoadFailed or LoadBinary goes on to export. `error` is filled only for
    // a failed read.
    int loaded = buffer.LoadFile(request.input, EolMode::Auto, settings.m_defaultCodePage, error);
    if (loaded == LoadFailed)
        return CliFail("cannot read '" + request.input + "': " + error);
    if (loaded == LoadBinary)
        return CliFail("'" + request.input + "' is no text file; only text files can be exported.");

    SYNTAX_EXPORT_TEXT text;
    text.path = request.input;
    // When highlighting is off in the settings, no parser is passed.
    text.parser = settings.m_highlightSyntax ? buffer.GetSyntax().get() : nullptr;
    text.tabSize = buffer.GetTabSize();
    // The buffer holds the text in the default code page, whatever the file's encoding.
    text.charset = PageCharset();
    // For example, "a\nb\n" gives the lines "a", "b" and "", and the pop leaves two. "a\n\n" gives
    // "a", "", "" and keeps "a" and "".
    for (int line = 0; line < buffer.GetLineCount(); ++line)
        text.lines.push_back(buffer.GetLineText(line));
    // The empty line after a final line break is no line of the file.
    if (!text.lines.empty() && text.lines.back().empty())
        text.lines.pop_back();

    CSyntaxTextExport exporter(settings);
    exporter.m_lineNumbers = request.lineNumbers;
    // A nonzero result means the page could not be written, and `error` then holds the reason.
    if (exporter.WriteToFile(text, request.output, CProgress(), error) != 0)
        return CliFail(error);
    return EXIT_SAME;
}
