#include "platform/controls/ScreenCursors.h"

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
    if (m_steps.empty() || m_cursors.empty()) {
        // Nothing to animate: one arrow, so Current() always has a cursor to give.
        m_cursors.assign(1, QCursor(Qt::ArrowCursor));
        m_steps.assign(1, CursorStep{});
    }
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TAnimatedCursor::Advance);
    if (IsAnimated())
        m_timer.start(JiffiesToMs(m_steps.front().jiffies));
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
    m_step = (m_step + 1) % int(m_steps.size());
    m_timer.start(JiffiesToMs(m_steps[size_t(m_step)].jiffies));
    emit FrameChanged();
}

void TScreenCursors::SetCursor(int index, std::unique_ptr<TAnimatedCursor> cursor)
{
    if (index < 1)
        return; // the standard cursors are not replaced
    TAnimatedCursor *shown = cursor.get();
    m_cursors[index] = std::move(cursor); // destroys the one before, its timer with it
    if (shown)
        connect(shown, &TAnimatedCursor::FrameChanged, this, [this, index] { Refresh(index); });
    Refresh(index);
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
    std::erase_if(m_controls, [control](const auto &entry) { return !entry.first || entry.first == control; });
    if (index != 0)
        m_controls.emplace_back(control, index);
    Show(control, index);
}

int TScreenCursors::ControlCursor(const QWidget *control) const
{
    for (const auto &[widget, index] : m_controls)
        if (widget == control)
            return index;
    return 0;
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
    for (const auto &[widget, shownIndex] : m_controls)
        if (widget && shownIndex == index)
            Show(widget, index);
}

} // namespace Platform
