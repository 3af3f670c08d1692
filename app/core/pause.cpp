#include "app/core/pause.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QThread>

namespace Pausemachen {

namespace {
double g_scale = 1.0;

float secondsSinceMidnight(const QTime &t)
{
    return float(t.msecsSinceStartOfDay()) / 1000.0f;
}
} // namespace

void SetTimeScale(double factor) { g_scale = factor; }
double TimeScale() { return g_scale; }

void PauseSeconds(float seconds)
{
    if (seconds <= 0)
        return;
    seconds = float(seconds * g_scale);
    // A pause that the tests shortened to nothing still lets the events run, as a real one would.
    if (seconds <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    const QDate noted = QDate::currentDate();
    const float end = secondsSinceMidnight(QTime::currentTime()) + seconds;
    const float endNextDay = end - 86400.0f;
    for (;;) {
        const QDateTime now = QDateTime::currentDateTime();
        const float s = secondsSinceMidnight(now.time());
        const bool sameDay = now.date() == noted && s < end;
        const bool nextDay = now.date() == noted.addDays(1) && s < endNextDay;
        if (!sameDay && !nextDay)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

} // namespace Pausemachen
