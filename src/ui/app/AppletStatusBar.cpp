/*
 * Progress reports and document messages share one status bar: a message label that shortens long
 * text and a progress bar that stays hidden until shown. Progress calls may come from any thread.
 * Each call changes the mutex-guarded ProgressState and queues an Apply only when none is pending
 * yet. Apply copies the state under the lock and then updates the widgets on the bar's own thread.
 * SetStatusText writes to the label directly and also sets the bold font and colours of a
 * highlighted message.
 */
#include "ui/app/AppletStatusBar.h"

#include "ui/adapters/QtConvert.h"
#include "ui/widgets/ElidedLabel.h"

#include <QLabel>
#include <QProgressBar>

#include <limits>

namespace {

// QProgressBar counts in int: larger tasks are scaled down to fit.
int ScaleToBar(uint64_t value, uint64_t range)
{
    // INT_MAX held as a 64-bit unsigned value, so it can be compared with the range.
    constexpr uint64_t BAR_MAX = std::numeric_limits<int>::max();
    // A range that fits in an int is shown as it is.
    if (range <= BAR_MAX)
        return static_cast<int>(value);
    // A larger range is scaled in long double so the product cannot overflow. With range 2^32 and
    // value 2^31, the result is (2^31-1)/2 = 1073741823.5, which truncates to 1073741823, halfway
    // along the bar.
    return static_cast<int>(static_cast<long double>(value) * BAR_MAX / range);
}

} // namespace

CAppletStatusBar::CAppletStatusBar(QWidget* parent)
    : QStatusBar(parent), m_message(new CElidedLabel(this)), m_progress(new QProgressBar(this))
{
    setSizeGripEnabled(false);
    // A long message is shortened in the middle, the whole of it in the tool tip.
    m_message->setText(IDLE_MESSAGE);
    m_message->setAutoFillBackground(true);
    // The label never gets narrower than about 30 average characters of its font.
    m_message->setMinimumWidth(m_message->fontMetrics().averageCharWidth() * 30);
    // Both widgets get stretch 1, so while the progress bar is visible they split the free width
    // evenly.
    addWidget(m_message, 1);
    m_progress->setTextVisible(false);
    // The bar stays hidden until Begin's state is applied.
    m_progress->hide();
    addWidget(m_progress, 1);
}

template <class Change> void CAppletStatusBar::Update(Change change)
{
    // Changing the state and testing the flag under the same lock as Apply means a change made
    // after Apply took its copy always finds the flag cleared and queues another Apply.
    std::lock_guard lock(m_mutex);
    change(m_state);
    // An Apply that is already queued will read this change too.
    if (m_updatePending)
        return;
    m_updatePending = true;
    // Apply is queued onto the bar's thread and does not run here, so the calling thread returns
    // without waiting for any painting.
    QMetaObject::invokeMethod(this, &CAppletStatusBar::Apply, Qt::QueuedConnection);
}

void CAppletStatusBar::Apply()
{
    ProgressState state;
    {
        std::lock_guard lock(m_mutex);
        // The widgets are touched only after the lock is released, so a worker never waits on a
        // repaint.
        state = m_state;
        // The text is applied once, so later position updates do not overwrite a message set in
        // the meantime.
        m_state.textChanged = false;
        m_updatePending = false;
    }
    m_progress->setVisible(state.visible);
    // The range is scaled against itself, so a range above INT_MAX becomes INT_MAX. A range of 0
    // gives 0..0, which QProgressBar shows as a busy indicator.
    m_progress->setRange(0, ScaleToBar(state.range, state.range));
    m_progress->setValue(ScaleToBar(state.position, state.range));
    // Progress text always turns a highlighted document message back to plain.
    if (state.textChanged)
        SetStatusText(state.text, false);
}

void CAppletStatusBar::Begin()
{
    Update([](ProgressState& state) { state.visible = true; });
}

void CAppletStatusBar::End()
{
    Update([](ProgressState& state) {
        state.visible = false;
        state.text = IDLE_MESSAGE;
        state.textChanged = true;
    });
}

void CAppletStatusBar::SetRange(uint64_t total)
{
    Update([total](ProgressState& state) {
        state.range = total;
        // A new range restarts the position at 0.
        state.position = 0;
    });
}

void CAppletStatusBar::SetPosition(uint64_t done)
{
    Update([done](ProgressState& state) { state.position = done; });
}

void CAppletStatusBar::SetText(const std::string& text)
{
    // The text is converted on the calling thread, so only the QString reaches the bar's thread.
    Update([text = ToQString(text)](ProgressState& state) {
        state.text = text;
        state.textChanged = true;
    });
}

void CAppletStatusBar::SetStatusText(const QString& text, bool highlighted)
{
    m_highlighted = highlighted;
    m_message->setText(text);
    QFont font = m_message->font();
    font.setBold(highlighted);
    m_message->setFont(font);
    // The status bar's own palette is the starting point, so an unhighlighted message gets the
    // normal colours back.
    QPalette palette = this->palette();
    if (highlighted) {
        palette.setColor(QPalette::Window, QColor(0, 0, 128));
        palette.setColor(QPalette::WindowText, Qt::white);
    }
    m_message->setPalette(palette);
    // The background is filled only while highlighted, so a plain message shows the bar behind it.
    m_message->setAutoFillBackground(highlighted);
}

QString CAppletStatusBar::MessageText() const
{
    return m_message->text();
}
