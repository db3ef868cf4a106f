// The boxes that choose folder comparison methods, as the comparison's "Methods" page and the
// settings' default methods show them: time, size, attributes, version, contents with its
// choice of content method (enabled only while contents is checked), and the automatic scan
// of all subfolders.
#pragma once

#include "app/ComparisonPages.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QRadioButton;

class CMethodBoxes : public QWidget {
    Q_OBJECT
public:
    struct LABELS {
        QString time;
        QString autoScan;
        // The content methods in the order they are listed.
        std::vector<ContentMethod> contentOrder;
    };

    CMethodBoxes(const METHODS_PAGE& shown, const LABELS& labels, QWidget* parent = nullptr);

    METHODS_PAGE Shown() const;

private:
    QCheckBox* m_time;
    QCheckBox* m_size;
    QCheckBox* m_attributes;
    QCheckBox* m_version;
    QCheckBox* m_contents;
    std::vector<std::pair<ContentMethod, QRadioButton*>> m_choice;
    QCheckBox* m_autoScan;
};
