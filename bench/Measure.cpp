#include "Measure.h"

#include <algorithm>
#include <cstdio>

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

std::pair<double, double> PairedMedianSeconds(int nRuns, const std::function<void()>& fnA,
                                              const std::function<void()>& fnB)
{
    fnA();
    fnB();
    std::vector<double> a, b;
    for (int i = 0; i < nRuns; ++i) {
        a.push_back(TimeOnce(fnA));
        b.push_back(TimeOnce(fnB));
    }
    return { Median(a), Median(b) };
}

void Report(const char* pszName, double dValue, const char* pszUnit)
{
    std::printf("%s %.4g %s\n", pszName, dValue, pszUnit);
    std::fflush(stdout);
}

void FullRepaint(HWND hWnd)
{
    ::InvalidateRect(hWnd, nullptr, FALSE);
    ::UpdateWindow(hWnd);
}

}  // namespace bench
