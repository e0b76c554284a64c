// Feeds arbitrary bytes to the NMEA parser: whole, split in two through the
// carry buffer, strict and lenient. The parser must never throw, read out of
// bounds or loop forever.
#include <cstddef>
#include <cstdint>

#include "os/Stream.h"
#include "os/nmea/Parser.h"

namespace {

// Touches every record so the sanitizers see each field read.
struct Sink : os::nmea::ISentenceHandler {
    std::uint64_t sum = 0;
    void onGSA(const os::nmea::GSA* r) override
    {
        for (std::uint32_t i = 0; i < r->satelliteCount; ++i)
            sum += r->satellites[i];
    }
    void onGSV(const os::nmea::GSV* r) override
    {
        for (std::uint32_t i = 0; i < r->satelliteCount; ++i)
            sum += r->satellites[i].number + r->satellites[i].snr;
    }
    void onRMC(const os::nmea::RMC* r) override { sum += r->day + r->month + r->year + r->talker.length; }
    void onPGRMM(const os::nmea::PGRMM* r) override { sum += r->datum.length; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const auto n = static_cast<std::uint32_t>(size);
    Sink sink;
    for (bool lenient : {false, true}) {
        os::CMemoryInputStream whole(data, n);
        os::nmea::parse(&sink, &whole, nullptr, lenient);

        char storage[256];
        os::nmea::SentenceBuffer carry(storage, sizeof storage);
        const std::uint32_t cut = n == 0 ? 0 : data[0] % n;
        os::CMemoryInputStream first(data, cut);
        os::nmea::parse(&sink, &first, &carry, lenient);
        os::CMemoryInputStream second(data + cut, n - cut);
        os::nmea::parse(&sink, &second, &carry, lenient);
    }
    return 0;
}
