#pragma once
// Timing, medians and the report format of the benchmarks.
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

// One thing to time: fnBefore, untimed, sets it up (it may be empty); fnRun is timed, and with
// a window hWnd up to the moment its drawing there is done.
struct Sample {
    HWND hWnd;
    std::function<void()> fnRun;
    std::function<void()> fnBefore;
};
// The median seconds of each sample over nRounds rounds, one of each a round in turn after a
// warm-up round, so that a busy machine slows all alike; the display is settled before each
// sample with a window. The result is exactly as large as samples: a caller that sized its
// vector so beforehand leaves the heap as it found it.
std::vector<double> MedianSecondsInTurns(int nRounds, const std::vector<Sample>& samples);
// The same for two calls that draw nothing.
std::pair<double, double> PairedMedianSeconds(int nRuns, const std::function<void()>& fnA,
                                              const std::function<void()>& fnB);

// One figure: "NAME VALUE UNIT" on a line of its own.
void Report(const char* pszName, double dValue, const char* pszUnit);
// The same with the name made of a prefix and a suffix ("wheel_small" "_ms").
void Report(const char* pszPrefix, const char* pszSuffix, double dValue, const char* pszUnit);

// Repaints a window's client area completely, now: invalidate, then update.
void FullRepaint(HWND hWnd);

}  // namespace bench
