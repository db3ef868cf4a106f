// Makes the view of a comparison window by the session's type. Each kind's view registers
// itself here; a kind without one gets the placeholder view.
#pragma once

#include <functional>
#include <map>

class CComparisonView;
class QWidget;

class CViewFactory {
public:
    using Maker = std::function<CComparisonView*(QWidget* parent)>;

    void Register(int sessionType, Maker maker) { m_makers[sessionType] = std::move(maker); }
    CComparisonView* Create(int sessionType, QWidget* parent) const;

private:
    std::map<int, Maker> m_makers;
};
