#pragma once

// A form timer as the design knows it: an interval and an Enabled switch. Switching on a timer
// that is already on changes nothing (its period is not restarted, as QTimer::start would);
// switching it off stops it.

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

    bool Enabled() const { return isActive(); }
    void SetEnabled(bool enabled)
    {
        if (!enabled)
            stop();
        else if (!isActive())
            start();
    }
};

} // namespace Platform
