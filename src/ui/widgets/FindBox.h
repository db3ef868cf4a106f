// The search box of a find tool bar: an editable drop-down of the recent find strings, newest
// first, taken afresh from their list whenever the user may look at them.
#pragma once

#include <QComboBox>

#include <functional>
#include <string>
#include <vector>

// Typing does not add to the list: the commands that search add their text to the recent list
// themselves, and the box shows that list.
class CFindBox : public QComboBox {
    Q_OBJECT
public:
    using RecentStrings = std::function<std::vector<std::string>()>;

    explicit CFindBox(QWidget* parent = nullptr);

    // Where the recent strings come from; none leaves the list empty.
    void SetRecentStrings(RecentStrings recent);
    // Takes the recent strings anew, keeping what is typed.
    void Refresh();

    void showPopup() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    // Up and Down step through the list as it is now.
    void keyPressEvent(QKeyEvent* event) override;

private:
    RecentStrings m_recent;
};
