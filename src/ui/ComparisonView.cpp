/*
 * Holds a comparison's bar toggles, which exist only once UseBarSettings has run. A bar command
 * applies the change here and then to every other comparison view inside the same top-level
 * window. SaveModified asks before a close and saves the modified sides.
 */
#include "ComparisonView.h"

#include <cassert>

#include "QtConvert.h"
#include "platform/Prompt.h"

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
    // Before UseBarSettings there are no toggles, so nothing is applied.
    if (!m_bars)
        return;
    m_bars->Apply();
    OnBarsApplied();
}

bool CComparisonView::OnBarCommand(CommandId id)
{
    if (!m_bars || !m_bars->OnCommand(id))
        return false;
    // The other windows of the kind (and the comparisons embedded in them) follow the setting.
    ApplyBarSettings();
    // findChildren also finds comparisons embedded deeper in the window; this view was already
    // updated above.
    for (CComparisonView* view : window()->findChildren<CComparisonView*>())
        if (view != this)
            view->ApplyBarSettings();
    return true;
}

void CComparisonView::AddBar(CompareBar bar, QWidget* widget)
{
    assert(m_bars && "the bars' settings are chosen before the bars are added");
    m_bars->Add(bar, widget);
}

bool CComparisonView::SaveModified(IPrompt& prompt, const QString& title)
{
    // Nothing modified means the close goes ahead without asking.
    if (!IsSideModified(0) && !IsSideModified(1))
        return true;
    PromptMessage message;
    message.text = ToUtf8(tr("Save changes to %1?").arg(title));
    message.icon = PromptIcon::Question;
    message.buttons = {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel};
    message.defaultAnswer = PromptAnswer::Cancel;
    switch (Ask(&prompt, message)) {
    case PromptAnswer::Yes:
        // Sides are saved in order, and the first failed save makes the result false.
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
