// Scrolling the grid with the wheel, Page Up and Down and the Up and Down keys, each step with
// its paint, against a full repaint and against the floor under a scroll, at 1920 x 1200 and
// 3840 x 2160, on a small block (the thumb moves every notch) and on the large one.
#include "Bench.h"
#include "BenchGrid.h"
#include "Diagnostics.h"
#include "Floor.h"
#include "Measure.h"

#include "core/Navigation.h"
#include "fw/MessageLoop.h"
#include <string>

namespace bench {

namespace {
constexpr int kRounds = 100;
constexpr int kStaleSteps = 60;

// A way of scrolling: the message of a step down and of a step up, and what a step moves.
struct StepKind {
    const char* pszName;
    UINT nMessage;
    WPARAM wDown;
    WPARAM wUp;
    bool bCaret;  // a key that moves the caret: the caret stands on the row it leaves the view by
    bool bPage;   // a page a step, else a row (a notch: the rows the system's setting says)
};
const StepKind kStepKinds[] = {
    { "wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKEWPARAM(0, WHEEL_DELTA), false, false },
    { "page", WM_KEYDOWN, VK_NEXT, VK_PRIOR, true, true },
    { "arrow", WM_KEYDOWN, VK_DOWN, VK_UP, true, false },
};

struct WindowSize {
    int cx, cy;
    const char* pszSuffix;
};
const WindowSize kWindowSizes[] = { { 1920, 1200, "" }, { 3840, 2160, "_4k" } };

// Steps the grid and the floor alike, down while a whole step fits and then up again to the
// top, and checks each of the grid's steps: the top row moved by the step's rows; the thumb
// moved or not.
class CStepper {
public:
    CStepper(CBenchHost& host, CFloorWnd& floor, const StepKind& kind, POINT ptPointer)
        : m_grid(host.m_grid), m_floor(floor), m_kind(kind), m_ptPointer(ptPointer)
    {
    }
    // Rows a step moves.
    int Rows() const
    {
        if (m_kind.bPage)
            return m_grid.WholeRows();
        return m_kind.nMessage == WM_MOUSEWHEEL ? WheelNotchRows(m_grid.WholeRows()) : 1;
    }
    // Before a step of the grid, untimed: checks the last one, turns at an end, and puts the
    // caret on its row.
    void Prepare();
    void StepGrid() { Step(m_grid.m_hWnd); }
    void StepFloor() { Step(m_floor.m_hWnd); }

    int m_nSteps = 0;
    int m_nWrong = 0;
    int m_nThumbMoves = 0;

private:
    void Step(HWND hWnd);

    CBenchGrid& m_grid;
    CFloorWnd& m_floor;
    const StepKind& m_kind;
    POINT m_ptPointer;
    bool m_bDown = true;
    int m_nExpectedTop = -1;  // where the last step took the top row; -1 before the first
    std::pair<int, int> m_thumb;
};

void CStepper::Prepare()
{
    const int R = m_grid.ValuesPerRow(), nTop = m_grid.GetTopIndex();
    if (m_nExpectedTop >= 0) {
        ++m_nSteps;
        m_nWrong += nTop != m_nExpectedTop;
        m_nThumbMoves += m_grid.Thumb() != m_thumb;
    }
    const int nRow = nTop / R;
    if (m_bDown ? nRow + Rows() > m_grid.LastTopRow() : nRow - Rows() < 0)
        m_bDown = !m_bDown;
    if (m_kind.bCaret) {
        const int nCaret = m_bDown ? nTop + (m_grid.WholeRows() - 1) * R : nTop;
        int nFirst = 0, nLast = 0;
        m_grid.GetSelection(nFirst, nLast);
        if (nFirst != nCaret || nLast != nCaret)
            m_grid.SetSelection(nCaret, -1, TRUE);
    }
    m_nExpectedTop = nTop + (m_bDown ? Rows() : -Rows()) * R;
    m_thumb = m_grid.Thumb();
}

void CStepper::Step(HWND hWnd)
{
    const LPARAM lParam = m_kind.nMessage == WM_MOUSEWHEEL ? MAKELPARAM(m_ptPointer.x, m_ptPointer.y) : 1;
    ::PostMessageA(hWnd, m_kind.nMessage, m_bDown ? m_kind.wDown : m_kind.wUp, lParam);
    AfxPumpPending();  // the queued input and the paint it caused
    ::UpdateWindow(hWnd);
}

// Pixels of the grid that differ from a fresh full repaint of it, scroll bar included, once the
// steps have rested: a burst of wheel notches draws its thumb for the last time then.
double StalePixels(HWND hGrid)
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < 3 * qcore::kWheelRestMs) {
        AfxPumpPending();
        ::Sleep(1);
    }
    int cx = 0, cy = 0;
    const std::vector<COLORREF> after = AfxCaptureClient(hGrid, cx, cy);
    ::RedrawWindow(hGrid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::vector<COLORREF> fresh = AfxCaptureClient(hGrid, cx, cy);
    size_t nDiffer = after.size() != fresh.size() ? std::max(after.size(), fresh.size()) : 0;
    for (size_t i = 0; i < after.size() && i < fresh.size(); ++i)
        nDiffer += after[i] != fresh[i];
    return static_cast<double>(nDiffer);
}

void ReportSteps(CBenchHost& host, CFloorWnd& floor, const StepKind& kind, const std::string& strPrefix)
{
    const CBenchGrid& grid = host.m_grid;
    POINT pt = grid.ScrolledRows().CenterPoint();
    ::ClientToScreen(host.Grid(), &pt);
    MovePointer(pt);
    CStepper stepper(host, floor, kind, pt);
    const std::vector<Sample> samples = {
        { host.Grid(), [&] { stepper.StepGrid(); }, [&] { stepper.Prepare(); } },
        { floor, [&] { stepper.StepFloor(); }, {} },
        { host.Grid(), [&] { FullRepaint(host.Grid()); }, {} },
    };
    MedianSecondsInTurns(3, samples);  // the grid's tooltip, the system's caches
    std::vector<double> t(samples.size());
    const long long nHeapBefore = AfxHeapBytesInUse();
    const int nGdiBefore = AfxGdiObjectCount();
    stepper.m_nSteps = stepper.m_nWrong = stepper.m_nThumbMoves = 0;
    t = MedianSecondsInTurns(kRounds, samples);
    stepper.Prepare();  // checks the last step
    const long long nHeapDelta = AfxHeapBytesInUse() - nHeapBefore;
    const int nGdiDelta = AfxGdiObjectCount() - nGdiBefore;
    const bool bTopsRight = stepper.m_nWrong == 0 && stepper.m_nSteps > 0;
    const double dThumbShare = stepper.m_nSteps > 0 ? static_cast<double>(stepper.m_nThumbMoves) / stepper.m_nSteps : 0;
    // Steps in a row, with no repaint between them, must leave the picture a repaint gives.
    for (int i = 0; i < kStaleSteps; ++i) {
        stepper.Prepare();
        SettleDisplay();
        stepper.StepGrid();
    }
    const char* pszPrefix = strPrefix.c_str();
    Report(pszPrefix, "_ms", t[0] * 1e3, "ms");
    Report(pszPrefix, "_scroll_floor_ms", t[1] * 1e3, "ms");
    Report(pszPrefix, "_vs_repaint_ratio", t[0] / t[2], "x");
    Report(pszPrefix, "_vs_scroll_floor_ratio", t[0] / t[1], "x");
    Report(pszPrefix, "_top_index_ok", bTopsRight, "bool");
    Report(pszPrefix, "_thumb_moved", dThumbShare, "share");
    Report(pszPrefix, "_stale_pixels", StalePixels(host.Grid()), "px");
    Report(pszPrefix, "_heap_delta", static_cast<double>(nHeapDelta), "bytes");
    Report(pszPrefix, "_gdi_delta", nGdiDelta, "objects");
}

void ReportScrolling(CBenchData& data)
{
    for (const WindowSize& size : kWindowSizes) {
        CScreenPlaces places;
        CBenchHost host(places, size.cx, size.cy);
        // Four pages: the thumb, three quarters of the bar's length to go, moves every notch.
        const CBenchBlock& small = data.Block(4 * static_cast<size_t>(host.m_grid.ValuesPerPage()));
        const CBenchBlock& large = data.Large();
        host.Show(small);
        CFloorWnd floor(places, host.m_grid);
        RequireWhollyVisible({ host.Grid(), floor });
        ::SetForegroundWindow(::GetParent(host.Grid()));
        host.m_grid.SetFocus();
        Report((std::string("small_block") + size.pszSuffix + "_bytes").c_str(), static_cast<double>(small.Size()),
               "bytes");
        for (const auto& [pBlock, pszBlock] : { std::pair(&small, "small"), std::pair(&large, "large") }) {
            for (const StepKind& kind : kStepKinds) {
                host.Show(*pBlock);
                ReportSteps(host, floor, kind, std::string(kind.pszName) + "_" + pszBlock + size.pszSuffix);
            }
        }
    }
}
}  // namespace

void RunInputBenchmarks(CBenchData& data)
{
    // Each figure (or set of figures measured alike) is one function over windows of its own.
    for (void (*fnFigure)(CBenchData&) : { ReportScrolling })
        fnFigure(data);
}

}  // namespace bench
