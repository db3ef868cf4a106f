// Font and colour choosers for the settings pages that answer from a script and keep what
// they were asked.
#pragma once

#include "ui/settings/SettingsChoosers.h"

#include <deque>

class CScriptedSettingsChoosers : public ISettingsChoosers {
public:
    std::optional<CLogFont> ChooseFont(QWidget*, const CLogFont& font, bool monospaced) override
    {
        fontsAsked.push_back(font);
        monospacedAsked.push_back(monospaced);
        return Next(fonts);
    }
    std::optional<COLORREF> ChooseColor(QWidget*, COLORREF color) override
    {
        colorsAsked.push_back(color);
        return Next(colors);
    }

    // The answers in turn; none left: cancelled.
    std::deque<CLogFont> fonts;
    std::deque<COLORREF> colors;
    std::vector<CLogFont> fontsAsked;
    std::vector<bool> monospacedAsked;
    std::vector<COLORREF> colorsAsked;

private:
    template <typename T> static std::optional<T> Next(std::deque<T>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
