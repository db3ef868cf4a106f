// The pages printed so far, in a window-modal dialog whose Cancel stops the printing at the
// next page. The printers of the text and hex panes report to it.
#pragma once

#include "platform/Progress.h"

#include <QProgressDialog>

#include <algorithm>
#include <atomic>
#include <climits>

class CPrintProgress : public CProcessCallback2 {
public:
    explicit CPrintProgress(QWidget* parent)
        : m_dialog(QObject::tr("Printing..."), QObject::tr("Cancel"), 0, 0, parent)
    {
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(500);
    }
    CProgress Progress() { return CProgress(this, &m_stop); }
    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t total) override
    {
        m_dialog.setMaximum(int(std::min<uint64_t>(total, INT_MAX)));
    }
    void SetPosition(uint64_t done) override
    {
        // A window-modal dialog lets the events through as it moves.
        m_dialog.setValue(int(std::min<uint64_t>(done, INT_MAX)));
        if (m_dialog.wasCanceled())
            m_stop = true;
    }
    void SetText(const std::string& /*text*/) override {}

private:
    QProgressDialog m_dialog;
    std::atomic<bool> m_stop{false};
};
