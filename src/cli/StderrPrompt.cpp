/*
 * Prints each prompt on stderr and returns its default answer.
 */
#include "StderrPrompt.h"

#include <cstdio>

PromptAnswer CStderrPrompt::Ask(const PromptMessage& message)
{
    std::fprintf(stderr, "quorvane-cli: %s\n", message.text.c_str());
    return message.defaultAnswer;
}
