#include "platform/controls/StartupWarmUp.h"

#include "platform/controls/ClassicFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QThread>

namespace Platform {

namespace {

void WarmUp()
{
    // The database, then the design's font in both scripts it shows: the fallbacks found for
    // each script are kept in the database, for every thread.
    QFontDatabase::families();
    QFontMetrics(ClassicFont()).horizontalAdvance(QStringLiteral("常用 Tarnelo"));
}

} // namespace

StartupWarmUp::StartupWarmUp() : m_thread(QThread::create(WarmUp))
{
    m_thread->start();
}

StartupWarmUp::~StartupWarmUp()
{
    m_thread->wait();
}

} // namespace Platform
