#pragma once
#include <cstddef>

namespace bench {
void RunPaintBenchmarks(size_t nLargeBytes);
void RunInputBenchmarks(size_t nLargeBytes);
void RunOpenBenchmarks(size_t nLargeBytes);
void RunStatisticsBenchmarks(size_t nLargeBytes);
void RunFindBenchmarks(size_t nLargeBytes);
}  // namespace bench
