#pragma once
// The groups of figures; each reports its own, one function a figure (or a set of figures
// measured together) over windows of its own.
#include "BenchBlock.h"

namespace bench {
void RunOpenBenchmarks(CBenchData& data);
void RunPaintBenchmarks(CBenchData& data);
void RunInputBenchmarks(CBenchData& data);
void RunStatisticsBenchmarks(CBenchData& data);
void RunCompareBenchmarks(CBenchData& data);
void RunFindBenchmarks(CBenchData& data);
// Of the open group: a grid over the 16 GiB file at lpszHuge against one over a 1 KiB block.
void ReportSourceAgainstBlock(CBenchData& data, LPCTSTR lpszHuge);
}  // namespace bench
