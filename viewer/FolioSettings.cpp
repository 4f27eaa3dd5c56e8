/*
 * Carries the program's settings between runs through the application's profile, in two mirrored
 * passes: one before the frame is first shown, one as it closes. Each pass deals with the active
 * view's options, then the window rectangle, then the bars, and the restoring one also works out
 * the show command to use. Apart from the address offset, numbers are read through ReadInt, whose
 * one missing mark lies outside what the later checks accept. Without an active view of the right
 * class the options are passed over, while the window and bars are still handled.
 */
#include "FolioSettings.h"

#include "FolioView.h"
#include "MainFrm.h"

#include "fw/WinApp.h"

#include <climits>

namespace {
constexpr char kOptions[] = "Options";
constexpr char kWindow[] = "Window";
constexpr char kBars[] = "Bars";

// A number that no setting kept here takes: the entry is missing or malformed.
constexpr int kMissing = INT_MIN;
// Window and bar coordinates beyond these are no place on any desktop.
constexpr int kFarthest = 32767;

// GetProfileInt returns an unsigned number; the cast brings the sign back, so a left edge of -8
// and kMissing both arrive as they were.
int ReadInt(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    return static_cast<int>(AfxGetApp()->GetProfileInt(lpszSection, lpszEntry, kMissing));
}

void WriteInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    AfxGetApp()->WriteProfileInt(lpszSection, lpszEntry, nValue);
}

// Only 0 and 1 count as kept. A 2, a -1 or kMissing gives bDefault.
BOOL ReadFlag(LPCTSTR lpszSection, LPCTSTR lpszEntry, BOOL bDefault)
{
    const int nValue = ReadInt(lpszSection, lpszEntry);
    return nValue == 0 || nValue == 1 ? nValue : bDefault;
}

// kMissing lies far below -32767, so an absent coordinate fails here without a test of its own.
bool IsCoordinate(int nValue)
{
    return nValue >= -kFarthest && nValue <= kFarthest;
}

// The tool bar's places, by the names kept (0: floating).
const struct {
    const char* pszName;
    DWORD dwSide;
} kPlaces[] = {
    { "top", CBRS_ALIGN_TOP },     { "bottom", CBRS_ALIGN_BOTTOM }, { "left", CBRS_ALIGN_LEFT },
    { "right", CBRS_ALIGN_RIGHT }, { "floating", 0 },
};

void RestoreOptions(CFolioView& view)
{
    // A style with a bit that no option has was not written here.
    DWORD dwOptions = 0;
    for (const FolioOption& option : kFolioOptions)
        dwOptions |= option.dwStyleBit;
    const int nStyle = ReadInt(kOptions, "Style");
    // kMissing is tested apart from the mask: as a DWORD it is the single bit 0x80000000, which
    // the mask would let through if an option used that bit.
    if (nStyle != kMissing && (static_cast<DWORD>(nStyle) & ~dwOptions) == 0) {
        // Options that are off are set too, so the kept style replaces the view's starting choices
        // completely.
        for (int i = 0; i < CFolioView::kOptionCount; ++i)
            view.SetOption(i, (static_cast<DWORD>(nStyle) & kFolioOptions[i].dwStyleBit) != 0);
    }
    // Without a symbol or a format kept the grid starts as at the first run: the codes
    // themselves, no tooltip. A symbol is one character.
    const CString strSymbol = AfxGetApp()->GetProfileString(kOptions, "Symbol");
    // The call counts UTF-16 units. Empty or malformed text gives 0 and two letters give 2, so
    // neither reaches the view.
    if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, strSymbol, strSymbol.GetLength(), nullptr, 0) == 1)
        view.SetSpecial(strSymbol);
    const CString strFormat = AfxGetApp()->GetProfileString(kOptions, "TooltipFormat");
    if (!strFormat.IsEmpty())
        view.SetTipFormat(strFormat);
    // Every int is an offset the dialog takes.
    view.SetOffset(static_cast<int>(AfxGetApp()->GetProfileInt(kOptions, "Offset", view.GetOffset())));
}

void SaveOptions(const CFolioView& view)
{
    WriteInt(kOptions, "Style", static_cast<int>(view.OptionsStyle()));
    const CQuadrilleCtrl* pGrid = view.GetGrid();
    // The grid decides whether there is anything to keep, but the text written is the view's,
    // since the grid holds the symbol as one converted byte. Without a grid both flags are false.
    const bool bSymbol = pGrid && pGrid->GetSpecialChar() != '\0';
    const bool bFormat = pGrid && !pGrid->GetTooltipFormat().IsEmpty();
    AfxGetApp()->WriteProfileString(kOptions, "Symbol", bSymbol ? static_cast<LPCTSTR>(view.GetSpecial()) : nullptr);
    AfxGetApp()->WriteProfileString(kOptions, "TooltipFormat",
                                    bFormat ? static_cast<LPCTSTR>(view.GetTipFormat()) : nullptr);
    WriteInt(kOptions, "Offset", view.GetOffset());
}

// The frame's normal rectangle, kept whole: a size it can have, on a monitor there is now.
bool ReadPlacement(CRect& rc)
{
    rc = CRect(ReadInt(kWindow, "Left"), ReadInt(kWindow, "Top"), ReadInt(kWindow, "Right"), ReadInt(kWindow, "Bottom"));
    // The edges are checked before a width or height is taken: a subtraction with kMissing could
    // overflow, while edges in range differ by at most 65534.
    if (!IsCoordinate(rc.left) || !IsCoordinate(rc.top) || !IsCoordinate(rc.right) || !IsCoordinate(rc.bottom))
        return false;
    // A rectangle that touches no present monitor gives null here, as after a second screen is
    // unplugged; one that is partly visible passes.
    return rc.Width() >= ::GetSystemMetrics(SM_CXMINTRACK) && rc.Height() >= ::GetSystemMetrics(SM_CYMINTRACK) &&
           ::MonitorFromRect(&rc, MONITOR_DEFAULTTONULL) != nullptr;
}

void RestoreBars(CMainFrame& frame)
{
    CToolBar& bar = frame.m_wndToolBar;
    const CString strPlace = AfxGetApp()->GetProfileString(kBars, "ToolBarPlace");
    for (const auto& place : kPlaces) {
        // A missing or unknown name matches no row, and the bar stays where the frame put it.
        if (strPlace != place.pszName)
            continue;
        if (place.dwSide) {
            frame.DockControlBar(&bar, CFrameWnd::DockBarIdOf(place.dwSide));
        } else {
            const CPoint pt(ReadInt(kBars, "ToolBarLeft"), ReadInt(kBars, "ToolBarTop"));
            // The kept point must lie on a present monitor; otherwise the bar is not floated and
            // stays docked.
            if (IsCoordinate(pt.x) && IsCoordinate(pt.y) && ::MonitorFromPoint(pt, MONITOR_DEFAULTTONULL))
                frame.FloatControlBar(&bar, pt);
        }
    }
    frame.ShowControlBar(&bar, ReadFlag(kBars, "ToolBar", TRUE), TRUE);
    frame.ShowControlBar(&frame.m_wndStatusBar, ReadFlag(kBars, "StatusBar", TRUE), FALSE);
}

void SaveBars(CMainFrame& frame)
{
    CToolBar& bar = frame.m_wndToolBar;
    // Zero is the side of the "floating" row, so one search of kPlaces serves docked and floating
    // bars alike.
    const DWORD dwSide = bar.IsFloating() ? 0 : (bar.GetBarStyle() & CBRS_ALIGN_ANY);
    for (const auto& place : kPlaces) {
        if (place.dwSide == dwSide)
            AfxGetApp()->WriteProfileString(kBars, "ToolBarPlace", place.pszName);
    }
    // The corner kept is that of the small frame around the bar. RestoreBars reads it only for the
    // name "floating", so a docked bar need not refresh it.
    if (bar.IsFloating()) {
        CRect rcFloat;
        bar.GetDockingFrame()->GetWindowRect(&rcFloat);
        WriteInt(kBars, "ToolBarLeft", rcFloat.left);
        WriteInt(kBars, "ToolBarTop", rcFloat.top);
    }
    WriteInt(kBars, "ToolBar", frame.IsControlBarVisible(&bar));
    WriteInt(kBars, "StatusBar", frame.IsControlBarVisible(&frame.m_wndStatusBar));
}
}  // namespace

int RestoreFolioSettings(CMainFrame& frame, int nCmdShow)
{
    if (auto* pView = dynamic_cast<CFolioView*>(frame.GetActiveView()))
        RestoreOptions(*pView);
    CRect rc;
    if (ReadPlacement(rc)) {
        WINDOWPLACEMENT wp = {};
        // Windows requires the length to be filled in before either placement call.
        wp.length = sizeof(wp);
        ::GetWindowPlacement(frame.m_hWnd, &wp);
        wp.flags = 0;
        wp.showCmd = SW_HIDE;  // placed, not shown yet
        wp.rcNormalPosition = rc;
        ::SetWindowPlacement(frame.m_hWnd, &wp);
    }
    RestoreBars(frame);
    // The kept maximised state counts only for an ordinary start. A shortcut that asks for a
    // minimised window keeps its nCmdShow even when Maximized is 1.
    const bool bPlain = nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_SHOW || nCmdShow == SW_SHOWDEFAULT;
    return bPlain && ReadFlag(kWindow, "Maximized", FALSE) ? SW_SHOWMAXIMIZED : nCmdShow;
}

void SaveFolioSettings(CMainFrame& frame)
{
    if (auto* pView = dynamic_cast<const CFolioView*>(frame.GetActiveView()))
        SaveOptions(*pView);
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    // The normal rectangle is reported even while the window is maximised or minimised, so the
    // size to restore to is not lost. If the call fails, the earlier entries stay.
    if (::GetWindowPlacement(frame.m_hWnd, &wp)) {
        WriteInt(kWindow, "Left", wp.rcNormalPosition.left);
        WriteInt(kWindow, "Top", wp.rcNormalPosition.top);
        WriteInt(kWindow, "Right", wp.rcNormalPosition.right);
        WriteInt(kWindow, "Bottom", wp.rcNormalPosition.bottom);
        // Closed while minimised, it comes back as it would have been restored.
        const bool bMaximized = wp.showCmd == SW_SHOWMAXIMIZED ||
                                (wp.showCmd == SW_SHOWMINIMIZED && (wp.flags & WPF_RESTORETOMAXIMIZED));
        WriteInt(kWindow, "Maximized", bMaximized);
    }
    SaveBars(frame);
}
