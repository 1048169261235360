// The resource update digests every downloaded file: MD5 throughput bounds how long a check takes.
#include "native/crypto/Md5.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_StringMd5(benchmark::State& state)
{
    const std::string text(static_cast<std::size_t>(state.range(0)), 'a');
    for (auto _ : state) {
        benchmark::DoNotOptimize(native::getStringMd5(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StringMd5)->Arg(64)->Arg(1 << 20);

} // namespace
