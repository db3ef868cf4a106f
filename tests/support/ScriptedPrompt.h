// A prompt for tests: answers from a script in order (the default answer once the script is
// used up) and records every message it was asked, so a test can check the exact texts.
#pragma once

#include "platform/Prompt.h"

#include <deque>
#include <string>
#include <vector>

class CScriptedPrompt : public IPrompt {
public:
    CScriptedPrompt() = default;
    explicit CScriptedPrompt(std::deque<PromptAnswer> answers) : m_answers(std::move(answers)) {}

    PromptAnswer Ask(const PromptMessage& message) override
    {
        m_asked.push_back(message);
        if (m_answers.empty())
            return message.defaultAnswer;
        const PromptAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    const std::vector<PromptMessage>& Asked() const { return m_asked; }
    // Every text asked, in order, for a failing check to show what happened.
    std::string AskedTexts() const
    {
        std::string texts;
        for (const PromptMessage& message : m_asked)
            texts += (texts.empty() ? "asked: \"" : ", \"") + message.text + "\"";
        return texts.empty() ? "nothing asked" : texts;
    }

private:
    std::deque<PromptAnswer> m_answers;
    std::vector<PromptMessage> m_asked;
};
