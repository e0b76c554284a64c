#include "media/AudioRing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 1000 Hz mono: one sample per millisecond, valued by its time.
std::vector<int16_t> samples(int from, int count)
{
    std::vector<int16_t> s;
    for (int i = 0; i < count; ++i)
        s.push_back(int16_t(from + i));
    return s;
}

std::vector<int16_t> read(media::AudioRing& ring, int count, qint64 clockMs, bool mute = false)
{
    std::vector<int16_t> out(size_t(count), -1);
    ring.read(reinterpret_cast<char*>(out.data()), count * 2, clockMs, mute);
    return out;
}

TEST(AudioRingTest, PlaysWhatIsDueDropsWhatIsLateWaitsForWhatIsEarly)
{
    media::AudioRing ring(1000, 1);
    const auto chunk = samples(0, 1000);
    ring.push(chunk.data(), 1000, 0);

    // On time: samples from the clock on.
    auto out = read(ring, 10, 0);
    EXPECT_EQ(out.front(), 0);
    EXPECT_EQ(out.back(), 9);

    // The clock jumped ahead: the late part is skipped.
    out = read(ring, 10, 500);
    EXPECT_NEAR(out.front(), 500, 1);

    // Audio ahead of the clock waits; silence plays first.
    ring.clear();
    const auto later = samples(2000, 100);
    ring.push(later.data(), 100, 2000);
    out = read(ring, 100, 1900);
    EXPECT_EQ(out.front(), 0);
    EXPECT_EQ(out.back(), 0);
    EXPECT_GT(ring.bufferedBytes(), 0);
    out = read(ring, 100, 2000);
    EXPECT_EQ(out.front(), 2000);
}

TEST(AudioRingTest, MutedReadsConsumeButStaySilent)
{
    media::AudioRing ring(1000, 2);
    std::vector<int16_t> stereo(200, 7);
    ring.push(stereo.data(), 100, 0);
    std::vector<int16_t> out(100, -1);
    ring.read(reinterpret_cast<char*>(out.data()), 200, 0, true);
    for (int16_t s : out)
        EXPECT_EQ(s, 0);
    EXPECT_EQ(ring.bufferedBytes(), 200);
}

TEST(AudioRingTest, EmptyRingGivesSilence)
{
    media::AudioRing ring(1000, 1);
    for (int16_t s : read(ring, 16, 0))
        EXPECT_EQ(s, 0);
}

} // namespace
