#pragma once

// A form timer as the design knows it: an interval and an Enabled switch. Switching on a timer
// that is already on changes nothing (its period is not restarted, as QTimer::start would);
// switching it off stops it.
//
// Suspended, an enabled timer stays enabled but does not run: for a timer whose ticks do
// nothing while its owner is in some state, so that an idle program is not woken for them.
// Resumed, it starts a new period.

#include <QTimer>

namespace Platform {

class TTimer : public QTimer
{
public:
    explicit TTimer(QObject *parent, int intervalMs, bool enabled) : QTimer(parent)
    {
        setInterval(intervalMs);
        SetEnabled(enabled);
    }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled)
    {
        m_enabled = enabled;
        Apply();
    }

    bool Suspended() const { return m_suspended; }
    void SetSuspended(bool suspended)
    {
        m_suspended = suspended;
        Apply();
    }

private:
    void Apply()
    {
        if (!m_enabled || m_suspended)
            stop();
        else if (!isActive())
            start();
    }

    bool m_enabled = false;
    bool m_suspended = false;
};

} // namespace Platform
