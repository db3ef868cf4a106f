// The boxes that choose text comparison rules, as the comparison's "Rules" page and the
// settings' default rules show them: the whitespace boxes (each disabling the finer ones it
// includes), the other rules, and the line filter with the line filters used lately in its
// drop-down and the preset ones behind "Presets".
#pragma once

#include "app/ComparisonPages.h"
#include "store/session/FilterParts.h"
#include "store/settings/PresetLineFilter.h"

#include <QWidget>

#include <vector>

class CRecentStringList;
class QCheckBox;
class QComboBox;

class CRuleBoxes : public QWidget {
    Q_OBJECT
public:
    // `recentFilters` must outlive the boxes.
    CRuleBoxes(const RULES_PAGE& shown, const QString& filterLabel,
               const CRecentStringList& recentFilters,
               const std::vector<PRESET_LINE_FILTER>& presets, QWidget* parent = nullptr);

    RULES_PAGE Shown() const;

private:
    void UpdateEnabling();

    std::vector<PRESET_FILE_FILTER> m_presets;
    QCheckBox* m_allSpace;
    QCheckBox* m_spaceDifferences;
    QCheckBox* m_tabExpansion;
    QCheckBox* m_leadingSpace;
    QCheckBox* m_trailingSpace;
    QCheckBox* m_blankLines;
    QCheckBox* m_letterCase;
    QCheckBox* m_lineEndings;
    QCheckBox* m_comments;
    QCheckBox* m_linesMatching;
    QComboBox* m_lineFilter;
};
