// Scrolling with the wheel and paging with the keyboard down a large block, each step with its
// paint, against a full repaint.
#include "Bench.h"
#include "Baseline.h"
#include "BenchGrid.h"
#include "Diagnostics.h"
#include "Measure.h"

#include "fw/MessageLoop.h"

namespace bench {

namespace {
constexpr int kSteps = 1000;

// Runs kSteps steps, each followed by its paint, every tenth in turn with a drawing of the
// baseline; returns the median step time and the baseline's.
std::pair<double, double> StepTimes(HWND hGrid, const CBaseline& baseline, const std::function<void()>& step)
{
    std::vector<double> times, baselineTimes;
    for (int i = 0; i < kSteps; ++i) {
        times.push_back(TimeOnce([&] {
            step();
            AfxPumpPending();  // the queued input and the paint it caused
            ::UpdateWindow(hGrid);
        }));
        if (i % 10 != 0)
            continue;
        baselineTimes.push_back(TimeOnce([&] { baseline.Draw(hGrid); }));
        ::InvalidateRect(hGrid, nullptr, FALSE);  // the baseline drew over the grid
        ::UpdateWindow(hGrid);
    }
    return { Median(times), Median(baselineTimes) };
}

// 0 when the last step's picture equals a full repaint of the same state.
double StalePixels(HWND hGrid)
{
    int cx = 0, cy = 0;
    const std::vector<COLORREF> after = AfxCaptureClient(hGrid, cx, cy);
    // The fresh picture draws the scroll bar anew too.
    ::RedrawWindow(hGrid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::vector<COLORREF> fresh = AfxCaptureClient(hGrid, cx, cy);
    size_t nDiffer = 0;
    for (size_t i = 0; i < after.size() && i < fresh.size(); ++i)
        nDiffer += after[i] != fresh[i];
    return static_cast<double>(nDiffer);
}
}  // namespace

void RunInputBenchmarks(size_t nLargeBytes)
{
    CBenchHost host;
    if (!host.Show(nLargeBytes, false))
        return;
    HWND hGrid = host.Grid();
    const double dRepaint = MedianSeconds(30, [&] { FullRepaint(hGrid); });
    const int R = host.m_grid.ValuesPerRow();

    // A few steps first, through the message loop: the grid makes its tooltip at the first
    // queued message, and the system's own caches (scroll-bar pictures, DCs) fill once.
    for (int i = 0; i < 3; ++i) {
        ::PostMessageA(hGrid, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
        AfxPumpPending();
        ::UpdateWindow(hGrid);
    }
    host.m_grid.SetTopIndex(0, TRUE);
    ::UpdateWindow(hGrid);
    const CBaseline baseline(host.m_grid);
    long long nHeapBefore = AfxHeapBytesInUse();
    int nGdiBefore = AfxGdiObjectCount();
    const auto [dWheel, dWheelBaseline] = StepTimes(hGrid, baseline, [&] {
        ::PostMessageA(hGrid, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    });
    Report("wheel_notch_ms", dWheel * 1e3, "ms");
    Report("wheel_vs_repaint_ratio", dWheel / dRepaint, "x");
    Report("wheel_notch_vs_baseline_ratio", dWheel / dWheelBaseline, "x");
    Report("wheel_top_index_ok", host.m_grid.GetTopIndex() == kSteps * R, "bool");
    Report("wheel_stale_pixels", StalePixels(hGrid), "px");
    Report("wheel_heap_delta", static_cast<double>(AfxHeapBytesInUse() - nHeapBefore), "bytes");
    Report("wheel_gdi_delta", AfxGdiObjectCount() - nGdiBefore, "objects");

    host.m_grid.SetFocus();
    host.m_grid.SetSelection(0, -1, TRUE);
    AfxPumpPending();
    nHeapBefore = AfxHeapBytesInUse();
    nGdiBefore = AfxGdiObjectCount();
    const auto [dPage, dPageBaseline] =
        StepTimes(hGrid, baseline, [&] { ::PostMessageA(hGrid, WM_KEYDOWN, VK_NEXT, 1); });
    int nFirst = 0, nLast = 0;
    host.m_grid.GetSelection(nFirst, nLast);
    Report("page_down_ms", dPage * 1e3, "ms");
    Report("page_down_vs_repaint_ratio", dPage / dRepaint, "x");
    Report("page_down_vs_baseline_ratio", dPage / dPageBaseline, "x");
    Report("page_down_caret_ok", nFirst == kSteps * host.m_grid.ValuesPerPage(), "bool");
    Report("page_down_stale_pixels", StalePixels(hGrid), "px");
    Report("page_down_heap_delta", static_cast<double>(AfxHeapBytesInUse() - nHeapBefore), "bytes");
    Report("page_down_gdi_delta", AfxGdiObjectCount() - nGdiBefore, "objects");
}

}  // namespace bench
