#include "ui/app/ComparisonView.h"

#include "platform/Prompt.h"
#include "ui/adapters/QtConvert.h"

#include <algorithm>
#include <cassert>

CComparisonView::CComparisonView(QWidget* parent) : QWidget(parent)
{
}

CComparisonView::~CComparisonView() = default;

void CComparisonView::UseBarSettings(CCompareBarsSettings& settings)
{
    m_bars = std::make_unique<CCompareBarToggles>(settings);
}

void CComparisonView::ApplyBarSettings()
{
    if (!m_bars)
        return;
    m_bars->Apply();
    OnBarsApplied();
}

bool CComparisonView::OnBarCommand(CommandId id)
{
    if (!m_bars || IsEmbedded() || !m_bars->OnCommand(id))
        return false;
    // The other windows of the kind follow the setting; a comparison embedded in another
    // window keeps the bars that window chose for it.
    ApplyBarSettings();
    for (CComparisonView* view : window()->findChildren<CComparisonView*>())
        if (view != this && !view->IsEmbedded())
            view->ApplyBarSettings();
    return true;
}

bool CComparisonView::IsEmbedded() const
{
    for (const QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (qobject_cast<const CComparisonView*>(widget))
            return true;
    return false;
}

bool CComparisonView::IsLeftToHost(CommandId id) const
{
    // Quick merge mode (F9) of a folder window is the folder comparison's own, which skips
    // the confirmation of copies; the text window's, which turns the arrow keys into merge
    // keys, is toggled in a text window.
    static constexpr CommandId HOST_COMMANDS[] = {
        ID_SHOW_ALL, ID_SHOW_JUST_DIFFERENT, ID_SHOW_IDENTICAL, ID_SWAP_PANES, ID_QUICK_MERGE_MODE};
    return std::ranges::find(HOST_COMMANDS, id) != std::end(HOST_COMMANDS) && IsEmbedded();
}

void CComparisonView::AddBar(CompareBar bar, QWidget* widget)
{
    assert(m_bars && "the bars' settings are chosen before the bars are added");
    m_bars->Add(bar, widget);
}

bool CComparisonView::SaveModified(IPrompt& prompt, const QString& title)
{
    if (!IsSideModified(0) && !IsSideModified(1))
        return true;
    PromptMessage message;
    message.text = ToUtf8(tr("Save changes to %1?").arg(title));
    message.icon = PromptIcon::Question;
    message.buttons = {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel};
    message.defaultAnswer = PromptAnswer::Cancel;
    switch (Ask(&prompt, message)) {
    case PromptAnswer::Yes:
        for (int side = 0; side < 2; ++side)
            if (IsSideModified(side) && !SaveSide(side))
                return false;
        return true;
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}
