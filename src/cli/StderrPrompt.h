// The prompt of quorvane-cli: nobody is there to answer, so every message is printed on
// stderr and its safe default answer taken.
#pragma once

#include "platform/Prompt.h"

class CStderrPrompt : public IPrompt {
public:
    PromptAnswer Ask(const PromptMessage& message) override;
};
