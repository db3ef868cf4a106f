// The icons of folder comparison rows: the theme's folder or file icon with a small mark in
// the colour of the row's state, made once per kind and mark and crisp at any scale.
#pragma once

#include <QIcon>

#include <map>
#include <utility>

enum class StateMark { None, Unknown, Different, Newer, Older, Orphan };

class CFolderStateIcons {
public:
    const QIcon& Icon(bool folder, StateMark mark);
    // A transparent icon of the same sizes, for a side without an entry: both trees take their
    // uniform row height from their first row, which must be as tall whichever side it lacks.
    const QIcon& Blank();

private:
    QIcon Make(bool folder, StateMark mark) const;

    std::map<std::pair<bool, StateMark>, QIcon> m_icons;
    QIcon m_blank;
};
