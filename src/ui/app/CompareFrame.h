// The tabbed window of one comparison: it owns its copy of the session and the comparison's
// view, names itself by the session's two sides, and handles the commands every comparison
// shares (copying the paths, saving the comparison, generating its command line).
#pragma once

#include "ui/app/AppletFrame.h"

#include <memory>
#include <string>

class CCompareSession;
class CCompareStatusBar;
class CComparisonView;
class CViewFactory;
class IDesktopServices;
class IPrompt;

class CCompareFrame : public CAppletFrame {
    Q_OBJECT
public:
    // Empty until Open gives it the session; `views` makes the view for the session's kind.
    CCompareFrame(const CViewFactory& views, IPrompt& prompt, IDesktopServices& desktop,
                  QWidget* parent = nullptr);
    ~CCompareFrame() override;

    // Copies the session and opens its comparison in the view; 0, or non-zero when the view
    // refused it (the frame should then go).
    int Open(const CCompareSession& session, const std::string& comparisonFile);

    const CCompareSession& GetSession() const { return *m_session; }
    CComparisonView* View() const { return m_view; }
    CCompareStatusBar* CompareStatusBar() const;
    // The comparison file the window was opened from or saved to; empty if none.
    const std::string& ComparisonFile() const { return m_comparisonFile; }

    // "<left><separator><right>", or "<left> : <right>" without a separator; an empty side is
    // "New <n>" with the window's own untitled number, taken on the first call for both sides.
    QString GetTitle(bool fullPaths, bool modifiedMarkers, const QString& separator = {}) const;
    // Whole paths in the title; the application passes its "ShowLongTitle".
    void SetLongTitle(bool longTitle);
    // The process-wide counter of untitled numbers goes back to 1 (tests).
    static void ResetUntitledCounter();

    int Kind() const override;
    QString Title() const override;
    QString ToolTip() const override;
    bool ShowsDifferences() const override;
    bool SaveModified() override;

    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    bool OnCommand(CommandId id) override;

signals:
    // The comparison was saved to `path`; it belongs in the recent comparison files.
    void ComparisonFileSaved(const std::string& path);

private:
    void CopyToClipboard(const QString& text) const;
    void SaveComparison();
    void UpdateStatus();

    const CViewFactory& m_views;
    IPrompt& m_prompt;
    IDesktopServices& m_desktop;
    std::unique_ptr<CCompareSession> m_session;
    CComparisonView* m_view = nullptr;
    CCompareStatusBar* m_statusBar;
    std::string m_comparisonFile; // the file system's bytes
    bool m_longTitle = false;
    mutable int m_untitled[2] = {-1, -1};
};
