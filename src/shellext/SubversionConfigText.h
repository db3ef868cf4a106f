// The options of Subversion's per-user configuration file that the integration changes, in
// "[helpers]": "diff-cmd", the program `svn diff` runs, and "merge-tool-cmd", the program svn's
// conflict resolution starts. The file is the user's, so it is edited as text: only that
// option's lines change, every other byte (comments included) stays.
#pragma once

#include "ConfigFileEdit.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kSvnDiffOption = "diff-cmd";
inline constexpr std::string_view kSvnMergeOption = "merge-tool-cmd";

class CSubversionConfigText {
public:
    // The option that takes effect: of several, the last one in the last "[helpers]" section
    // (section and option names match regardless of case, as Subversion matches them).
    static std::optional<CONFIG_OPTION_SPAN> FindDiffCommand(std::string_view text);

    // Whether Subversion would read `value` back unchanged: the file holds no quoting, so a
    // value must be one line without blanks at its ends and without the "%(" that starts a
    // reference to another option.
    static bool CanHold(std::string_view value);

    // Sets diff-cmd to `value` (which CanHold): the option that takes effect is rewritten in
    // place, else a line is added at the top of the last "[helpers]", else a section is
    // appended.
    static CONFIG_OPTION_EDIT SetDiffCommand(std::string_view text, const std::string& value);

    // The same for another option of "[helpers]".
    static std::optional<CONFIG_OPTION_SPAN> FindOption(std::string_view text,
                                                        std::string_view option);
    static CONFIG_OPTION_EDIT SetOption(std::string_view text, std::string_view option,
                                        const std::string& value);
    static std::optional<std::string> RestoreOption(std::string_view text, std::string_view option,
                                                    const std::optional<std::string>& replaced,
                                                    std::string_view added);

    // Undoes an edit of SetDiffCommand in `text` as it is now (the user may have changed other
    // lines since): the option's lines become `replaced` again, or go, together with the
    // `added` header in front of them. Nothing when the option is gone.
    static std::optional<std::string> RestoreDiffCommand(std::string_view text,
                                                         const std::optional<std::string>& replaced,
                                                         std::string_view added);
};
