// "Set Attributes": three-state boxes per attribute (checked sets it, cleared clears it,
// the third state leaves it) and the sides; "&Hidden" and "&Archive" are shown disabled, as
// Linux keeps no such attributes. OK stores the masks and the sides into the operation.
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class CSetAttributes;
class CSideBoxes;
class QCheckBox;

class CSetAttributesDialog : public QDialog {
    Q_OBJECT
public:
    // `operation` must outlive the dialog.
    explicit CSetAttributesDialog(CSetAttributes& operation, QWidget* parent = nullptr);
    ~CSetAttributesDialog() override;

    void accept() override;

private:
    struct ATTRIBUTE_BOX {
        QCheckBox* box;
        uint32_t bit;
    };

    CSetAttributes& m_operation;
    std::vector<ATTRIBUTE_BOX> m_boxes;
    std::unique_ptr<CSideBoxes> m_sides;
};
