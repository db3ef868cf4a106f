// The one way the core asks the user something or tells of a failure: a message with its icon,
// buttons and default answer, answered by whichever front end runs the core. The window shows
// a message box, quorvane-cli prints the text to stderr and takes the default, tests answer
// from a script.
#pragma once

#include <string>
#include <vector>

enum class PromptIcon { None, Information, Question, Warning, Error };

enum class PromptAnswer { Ok, Cancel, Yes, No, YesToAll, NoToAll };

struct PromptMessage {
    std::string text; // whole sentences; '\n' breaks a line
    PromptIcon icon = PromptIcon::None;
    std::vector<PromptAnswer> buttons{PromptAnswer::Ok};
    // The answer taken without asking (no front end, quorvane-cli): always the safe one,
    // which replaces, deletes and loses nothing.
    PromptAnswer defaultAnswer = PromptAnswer::Ok;
};

// Implementations may be called from a worker thread; the window's implementation shows its
// box on the user-interface thread and blocks the worker until it is answered.
class IPrompt {
public:
    virtual ~IPrompt() = default;
    virtual PromptAnswer Ask(const PromptMessage& message) = 0;
};

// `message` answered by `prompt`, or its default answer when there is no prompt.
PromptAnswer Ask(IPrompt* prompt, const PromptMessage& message);

// A failure told with an error icon and an OK button.
void ShowError(IPrompt* prompt, const std::string& text);
// A warning with an OK button.
void ShowWarning(IPrompt* prompt, const std::string& text);
// A yes/no question whose safe answer is `safe`.
PromptAnswer AskYesNo(IPrompt* prompt, const std::string& text, PromptAnswer safe = PromptAnswer::No);
