/*
 * Each number's cursor is a TAnimatedCursor that owns its frames and a single-shot timer. On each
 * tick it moves to the next step, restarts the timer with that step's delay and emits
 * FrameChanged. TScreenCursors answers that signal by setting the new frame on every control of
 * that number. The list of controls records whether the pointer is inside each one, and the event
 * filter keeps that up to date from Enter and Leave events. A cursor's timer runs only while one
 * of its controls has the pointer inside.
 */
#include "platform/controls/ScreenCursors.h"

#include <QEvent>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace Platform {

TAnimatedCursor::TAnimatedCursor(CursorAnimation animation, QObject *parent)
    : QObject(parent), m_steps(std::move(animation.steps))
{
    m_cursors.reserve(animation.frames.size());
    for (const CursorFrame &frame : animation.frames)
        m_cursors.emplace_back(QPixmap::fromImage(frame.image), frame.hotSpot.x(), frame.hotSpot.y());
    // With no steps or no frames, Current() would index empty vectors. One step also makes
    // IsAnimated() false, so no timer ever starts.
    if (m_steps.empty() || m_cursors.empty()) {
        // Nothing to animate: one arrow, so Current() always has a cursor to give.
        m_cursors.assign(1, QCursor(Qt::ArrowCursor));
        m_steps.assign(1, CursorStep{});
    }
    // Single-shot, because each step has its own delay; Advance restarts the timer with the next
    // step's delay.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TAnimatedCursor::Advance);
}

void TAnimatedCursor::SetRunning(bool running)
{
    // Starting only when the timer is idle means repeated Enter events don't restart the current
    // step's delay. A paused cursor resumes at the step it stopped on.
    if (!running || !IsAnimated())
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start(JiffiesToMs(m_steps[size_t(m_step)].jiffies));
}

std::unique_ptr<TAnimatedCursor> TAnimatedCursor::LoadFromFile(const QString &path)
{
    std::optional<CursorAnimation> animation = ReadCursorFile(path);
    if (!animation)
        return nullptr;
    return std::make_unique<TAnimatedCursor>(std::move(*animation));
}

void TAnimatedCursor::Advance()
{
    // Wraps around: with 3 steps, step 2 is followed by step 0.
    m_step = (m_step + 1) % int(m_steps.size());
    m_timer.start(JiffiesToMs(m_steps[size_t(m_step)].jiffies));
    emit FrameChanged();
}

void TScreenCursors::SetCursor(int index, std::unique_ptr<TAnimatedCursor> cursor)
{
    // The rejected cursor is destroyed when `cursor` goes out of scope here.
    if (index < 1)
        return; // the standard cursors are not replaced
    TAnimatedCursor *shown = cursor.get();
    m_cursors[index] = std::move(cursor); // destroys the one before, its timer with it
    if (shown)
        connect(shown, &TAnimatedCursor::FrameChanged, this, [this, index] { Refresh(index); });
    Refresh(index);
    // Starts the new timer at once if the pointer is already over one of its controls.
    UpdateRunning(index);
}

TAnimatedCursor *TScreenCursors::Cursor(int index) const
{
    const auto found = m_cursors.find(index);
    return found == m_cursors.end() ? nullptr : found->second.get();
}

void TScreenCursors::SetControlCursor(QWidget *control, int index)
{
    if (!control)
        return;
    int before = 0;
    // Drops this control's earlier entry and any entry whose widget has been destroyed. `before`
    // keeps the old number so its animation can stop if this control was the last one showing it.
    std::erase_if(m_controls, [control, &before](const Control &entry) {
        if (entry.widget == control)
            before = entry.index;
        return !entry.widget || entry.widget == control;
    });
    if (index != 0) {
        // Seeded from underMouse(), because no Enter event comes while the pointer is already
        // inside.
        m_controls.push_back(Control{control, index, control->underMouse()});
        control->installEventFilter(this); // Qt installs a filter once however often asked
    }
    Show(control, index);
    // When `before` is 0 this does nothing, since SetCursor never registers number 0.
    UpdateRunning(before);
    UpdateRunning(index);
}

int TScreenCursors::ControlCursor(const QWidget *control) const
{
    for (const Control &entry : m_controls)
        if (entry.widget == control)
            return entry.index;
    return 0;
}

bool TScreenCursors::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        for (Control &entry : m_controls) {
            if (entry.widget == watched) {
                entry.pointerInside = event->type() == QEvent::Enter;
                UpdateRunning(entry.index);
            }
        }
    }
    // Never consumes the event; the control still gets its Enter and Leave.
    return QObject::eventFilter(watched, event);
}

void TScreenCursors::UpdateRunning(int index)
{
    TAnimatedCursor *cursor = Cursor(index);
    if (!cursor)
        return;
    const bool seen = std::any_of(m_controls.begin(), m_controls.end(), [index](const Control &entry) {
        return entry.widget && entry.index == index && entry.pointerInside;
    });
    cursor->SetRunning(seen);
}

void TScreenCursors::Show(QWidget *control, int index) const
{
    if (index == 0) {
        control->unsetCursor();
    } else if (const TAnimatedCursor *cursor = Cursor(index)) {
        control->setCursor(cursor->Current());
    } else {
        control->setCursor(Qt::ArrowCursor);
    }
}

void TScreenCursors::Refresh(int index) const
{
    for (const Control &entry : m_controls)
        if (entry.widget && entry.index == index)
            Show(entry.widget, index);
}

} // namespace Platform
