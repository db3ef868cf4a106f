// The "&Left Side" and "&Right Side" boxes of the file operation dialogs: checked from the
// side mask the operation starts with, read back as the mask the user chose.
#pragma once

class QBoxLayout;
class QCheckBox;
class QWidget;

class CSideBoxes {
public:
    CSideBoxes(int sideMask, QBoxLayout* layout, QWidget* parent);

    // 1 left, 2 right, 3 both; 0 when neither box is checked.
    int Mask() const;

private:
    QCheckBox* m_boxes[2];
};
