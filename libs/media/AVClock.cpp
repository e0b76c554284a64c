#include "media/AVClock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>

namespace media {
namespace {

std::shared_ptr<const AVClock::TimeSource>& sourceSlot()
{
    static std::shared_ptr<const AVClock::TimeSource> slot;
    return slot;
}

} // namespace

void AVClock::setTimeSource(TimeSource source)
{
    auto next = source ? std::make_shared<const TimeSource>(std::move(source)) : nullptr;
    std::atomic_store(&sourceSlot(), std::shared_ptr<const TimeSource>(next));
}

qint64 AVClock::now()
{
    if (const auto source = std::atomic_load(&sourceSlot()))
        return (*source)();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void AVClock::setClockType(ClockType type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_type = type;
}

AVClock::ClockType AVClock::clockType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_type;
}

void AVClock::setClockAuto(bool automatic)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_auto = automatic;
}

bool AVClock::isClockAuto() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_auto;
}

qint64 AVClock::valueLocked(qint64 t) const
{
    if (!m_started || m_paused)
        return m_base;
    return m_base + static_cast<qint64>(std::llround(double(t - m_since) * m_speed));
}

void AVClock::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_started = false;
    m_paused = false;
    m_base = 0;
    m_since = now();
    m_videoTime = 0;
}

void AVClock::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_started)
        return;
    m_started = true;
    m_paused = false;
    m_since = now();
}

void AVClock::pause(bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const qint64 t = now();
    m_base = valueLocked(t);
    m_since = t;
    m_paused = paused;
    if (!paused)
        m_started = true; // resuming a clock that never ran starts it
}

bool AVClock::isPaused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paused;
}

bool AVClock::isActive() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_started && !m_paused;
}

void AVClock::setSpeed(double speed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const qint64 t = now();
    m_base = valueLocked(t);
    m_since = t;
    m_speed = speed;
}

double AVClock::speed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_speed;
}

void AVClock::updateExternalClock(qint64 ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_base = ms;
    m_since = now();
}

void AVClock::updateExternalClock(const AVClock& other)
{
    if (&other == this)
        return;
    bool started, paused;
    double speed;
    qint64 value;
    {
        std::lock_guard<std::mutex> lock(other.m_mutex);
        started = other.m_started;
        paused = other.m_paused;
        speed = other.m_speed;
        value = other.valueLocked(now());
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_base = value;
    m_since = now();
    m_speed = speed;
    m_paused = paused;
    m_started = started;
}

qint64 AVClock::value() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return valueLocked(now());
}

double AVClock::videoTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_videoTime;
}

void AVClock::updateVideoTime(double seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_videoTime = seconds;
}

} // namespace media
