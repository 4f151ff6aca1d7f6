#pragma once

// Stands in for the framework's table of screen cursors: a loaded cursor registered under a
// number owns its frames and its one animation timer; controls given that number show it, or
// the standard arrow while nothing is registered there. Registering under a number destroys
// the cursor registered there before.

#include "platform/controls/CursorFile.h"

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace Platform {

class TAnimatedCursor : public QObject
{
    Q_OBJECT
public:
    explicit TAnimatedCursor(CursorAnimation animation, QObject *parent = nullptr);

    // The cursor in a ".ani" or ".cur" file, or none when the file cannot be read as one.
    static std::unique_ptr<TAnimatedCursor> LoadFromFile(const QString &path);

    const QCursor &Current() const { return m_cursors[size_t(m_steps[size_t(m_step)].frame)]; }
    int Step() const { return m_step; }
    int StepCount() const { return int(m_steps.size()); }
    bool IsAnimated() const { return m_steps.size() > 1; }
    const QTimer &Timer() const { return m_timer; }

    // The frames change only while the cursor can be seen: a cursor nobody points at costs
    // no timer tick and no cursor request.
    void SetRunning(bool running);

signals:
    void FrameChanged();

private:
    void Advance();

    std::vector<QCursor> m_cursors; // one per frame
    std::vector<CursorStep> m_steps;
    int m_step = 0;
    QTimer m_timer;
};

class TScreenCursors : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // `cursor` may be null: the number then has no cursor and its controls show the arrow.
    void SetCursor(int index, std::unique_ptr<TAnimatedCursor> cursor);
    TAnimatedCursor *Cursor(int index) const;

    // Number 0 is the standard cursor (the control takes its parent's); a number above 0 is
    // the cursor registered there, else the standard arrow.
    void SetControlCursor(QWidget *control, int index);
    int ControlCursor(const QWidget *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Control
    {
        QPointer<QWidget> widget;
        int index = 0;
        bool pointerInside = false;
    };

    void Show(QWidget *control, int index) const;
    void Refresh(int index) const;
    // Runs the animation of number `index` while the pointer is over one of its controls.
    void UpdateRunning(int index);

    std::map<int, std::unique_ptr<TAnimatedCursor>> m_cursors;
    std::vector<Control> m_controls;
};

} // namespace Platform
