/*
 * Every question goes through Ask, which returns the message's default answer when no IPrompt is
 * given. The helpers only choose icon, buttons and default.
 */
#include "Prompt.h"

PromptAnswer Ask(IPrompt* prompt, const PromptMessage& message)
{
    return prompt ? prompt->Ask(message) : message.defaultAnswer;
}

void ShowError(IPrompt* prompt, const std::string& text)
{
    Ask(prompt, {text, PromptIcon::Error, {PromptAnswer::Ok}, PromptAnswer::Ok});
}

void ShowWarning(IPrompt* prompt, const std::string& text)
{
    Ask(prompt, {text, PromptIcon::Warning, {PromptAnswer::Ok}, PromptAnswer::Ok});
}

PromptAnswer AskYesNo(IPrompt* prompt, const std::string& text, PromptAnswer safe)
{
    // Without a prompt the caller gets `safe`, No unless stated otherwise.
    return Ask(prompt, {text, PromptIcon::Question, {PromptAnswer::Yes, PromptAnswer::No}, safe});
}
