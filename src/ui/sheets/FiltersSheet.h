// "Filters": every field of a folder comparison's filter set, on the tabs "File Filters"
// (name patterns, size range in whole kilobytes, last-modified dates, excluded attributes and
// file types) and "Folder Filters" (name patterns, excluded attributes). Each bound has its own
// check box; an unchecked one is stored as 0. OK writes the edited set; Cancel leaves it.
#pragma once

#include "store/session/ComboFilters.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class CFolderCompareSettings;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

class CFiltersSheet : public QDialog {
    Q_OBJECT
public:
    // The preset lists of `settings` back the "Presets..." buttons; it must outlive the sheet.
    CFiltersSheet(const CComboFilters& filters, const CFolderCompareSettings& settings,
                  QWidget* parent = nullptr);

    // The filter set as the fields show it now.
    CComboFilters Filters() const;

private:
    struct BOUND_FIELD {
        QCheckBox* box;
        QWidget* field;
    };
    struct FLAG_BOX {
        QCheckBox* box;
        uint32_t bit;
    };

    QWidget* MakeFilePage(const CFolderCompareSettings& settings);
    QWidget* MakeFolderPage(const CFolderCompareSettings& settings);
    QWidget* MakePatternGroup(const CNameFilter& name, QLineEdit*& include, QLineEdit*& exclude,
                              const std::vector<PRESET_FILE_FILTER>& includePresets,
                              const std::vector<PRESET_FILE_FILTER>& excludePresets);
    QWidget* MakeFlagGroup(const QString& title, std::vector<FLAG_BOX>& boxes,
                           std::initializer_list<std::pair<QString, uint32_t>> flags,
                           uint32_t word);
    BOUND_FIELD MakeBound(const QString& label, QWidget* field, bool set);

    CComboFilters m_filters; // as loaded: the bits no box shows pass through
    QLineEdit* m_fileInclude = nullptr;
    QLineEdit* m_fileExclude = nullptr;
    QLineEdit* m_folderInclude = nullptr;
    QLineEdit* m_folderExclude = nullptr;
    BOUND_FIELD m_smallest{};
    BOUND_FIELD m_largest{};
    BOUND_FIELD m_earliest{};
    BOUND_FIELD m_latest{};
    std::vector<FLAG_BOX> m_fileAttributes;
    std::vector<FLAG_BOX> m_fileTypes;
    std::vector<FLAG_BOX> m_folderAttributes;
};
