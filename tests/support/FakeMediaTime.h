#pragma once
// A fake time source for the media layer's clocks: while installed, every
// AVClock reads the time the test sets, so what a player presents depends
// only on how far the test moves time. Header only, for tests that link the
// media library.

#include <QtTest/QTest>

#include <atomic>

#include "media/AVClock.h"

namespace support {

class FakeMediaTime {
public:
    // Installs the fake source at a fixed origin.
    static void install(qint64 startMs = 100000)
    {
        value() = startMs;
        media::AVClock::setTimeSource([] { return value().load(); });
    }
    static void uninstall() { media::AVClock::setTimeSource({}); }

    static void set(qint64 ms) { value() = ms; }
    static void advance(qint64 ms) { value() += ms; }
    static qint64 now() { return value(); }
    // Moves time forward in steps, letting the presenters run after each.
    static void run(qint64 ms, qint64 step = 10)
    {
        for (qint64 done = 0; done < ms; done += step) {
            value() += step;
            QTest::qWait(1);
        }
    }

private:
    static std::atomic<qint64>& value()
    {
        static std::atomic<qint64> v{0};
        return v;
    }
};

} // namespace support
