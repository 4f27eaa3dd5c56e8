#pragma once
// Timing, medians, resource counts and the report format of the benchmarks.
#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

namespace bench {

// Seconds of one call of fn, measured with the performance counter.
double TimeOnce(const std::function<void()>& fn);
// The median over nRuns calls, after one warm-up call.
double MedianSeconds(int nRuns, const std::function<void()>& fn);
double Median(std::vector<double> values);
// The medians of fnA and fnB over nRuns calls each, taken in turns, so that a busy machine
// slows both alike.
std::pair<double, double> PairedMedianSeconds(int nRuns, const std::function<void()>& fnA,
                                              const std::function<void()>& fnB);

// One figure: "NAME VALUE UNIT" on a line of its own.
void Report(const char* pszName, double dValue, const char* pszUnit);

// Repaints a window completely, now: invalidate, then update.
void FullRepaint(HWND hWnd);

}  // namespace bench
