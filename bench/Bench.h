#pragma once
// The groups of figures; each reports its own, one function a figure (or a set of figures
// measured together) over windows of its own.
#include "BenchBlock.h"

namespace bench {
void RunOpenBenchmarks(CBenchData& data);
void RunPaintBenchmarks(CBenchData& data);
void RunInputBenchmarks(CBenchData& data);
void RunStatisticsBenchmarks(CBenchData& data);
void RunFindBenchmarks(CBenchData& data);
}  // namespace bench
