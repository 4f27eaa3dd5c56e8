/*
 * Times callables and reduces the repeated times to a median. MedianSecondsInTurns does the
 * interleaved work, preparing, settling and timing one sample after another in each round;
 * PairedMedianSeconds is the same with two windowless samples. Report prints the figures.
 */
#include "Measure.h"

#include "Display.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace bench {

double TimeOnce(const std::function<void()>& fn)
{
    LARGE_INTEGER freq, t0, t1;
    ::QueryPerformanceFrequency(&freq);
    ::QueryPerformanceCounter(&t0);
    fn();
    ::QueryPerformanceCounter(&t1);
    return static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count has no middle value: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MedianSeconds(int nRuns, const std::function<void()>& fn)
{
    fn();
    std::vector<double> times;
    for (int i = 0; i < nRuns; ++i)
        times.push_back(TimeOnce(fn));
    return Median(times);
}

std::vector<double> MedianSecondsInTurns(int nRounds, const std::vector<Sample>& samples)
{
    std::vector<std::vector<double>> times(samples.size());
    // Runs nRounds + 1 times: for 3 rounds, four are run and the last three kept.
    for (int nRound = 0; nRound <= nRounds; ++nRound) {
        for (size_t i = 0; i < samples.size(); ++i) {
            const Sample& sample = samples[i];
            if (sample.fnBefore)
                sample.fnBefore();
            // Comes after fnBefore, so that drawing it causes is not left to fall within the timed
            // call.
            if (sample.hWnd)
                SettleDisplay();
            const double dSeconds = TimeOnce([&] {
                sample.fnRun();
                if (sample.hWnd)
                    FinishDrawing(sample.hWnd);
            });
            if (nRound > 0)  // the first round warms the caches
                times[i].push_back(dSeconds);
        }
    }
    std::vector<double> medians(samples.size());
    std::transform(times.begin(), times.end(), medians.begin(), Median);
    return medians;
}

std::pair<double, double> PairedMedianSeconds(int nRuns, const std::function<void()>& fnA,
                                              const std::function<void()>& fnB)
{
    const std::vector<double> t = MedianSecondsInTurns(nRuns, { { nullptr, fnA, {} }, { nullptr, fnB, {} } });
    return { t[0], t[1] };
}

void Report(const char* pszName, double dValue, const char* pszUnit)
{
    std::printf("%s %.4g %s\n", pszName, dValue, pszUnit);
    // Flushed at once, so that figures already printed survive if a later benchmark ends the
    // process abnormally.
    std::fflush(stdout);
}

void Report(const char* pszPrefix, const char* pszSuffix, double dValue, const char* pszUnit)
{
    Report((std::string(pszPrefix) + pszSuffix).c_str(), dValue, pszUnit);
}

// UpdateWindow sends WM_PAINT straight to the window procedure, so the painting falls within a
// caller's timing; FALSE asks for no background erase.
void FullRepaint(HWND hWnd)
{
    ::InvalidateRect(hWnd, nullptr, FALSE);
    ::UpdateWindow(hWnd);
}

}  // namespace bench
