// What a log call costs: suppressed (only the level test) and written.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "logging/Logging.h"

namespace {

const std::string logger = "bench.Logging";

void BM_SuppressedCall(benchmark::State& state)
{
    logging::setLevel(logging::Info);
    const std::string name = "some/file/name.mp4";
    for (auto _ : state) {
        LOG_DEBUG(logger, "Open {} at {} with {}", name, 42, 3.5);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SuppressedCall);

void BM_WrittenCall(benchmark::State& state)
{
    // Lines go to /dev/null so the terminal is not what is measured; the
    // benchmark's own report goes to the real standard output afterwards.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    logging::setLevel(logging::Info);
    const std::string name = "some/file/name.mp4";
    for (auto _ : state)
        LOG_INFO(logger, "Open {} at {} with {}", name, 42, 3.5);
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(devNull);
}
BENCHMARK(BM_WrittenCall);

} // namespace
