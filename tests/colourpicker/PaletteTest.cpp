// The palette window: its size and place on the screen, the marked and highlighted boxes as
// drawn, the pointer, the keys, tooltips, the colour dialog and leaving the application.
#include "ModalDriver.h"
#include "PickerHarness.h"
#include "Pixels.h"

#include <colordlg.h>

#include <algorithm>
#include <cstdlib>

namespace picker_tests {
namespace {

using testing_support::CModalDriver;
using testing_support::CPixels;
using testing_support::Pump;
// The opening colour that the tests expect from the fixture, and the colour of box 9, which many
// of them point at.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOrange = RGB(255, 104, 32);

CRect BoxOf(HWND hPalette, int nBox)
{
    // The cast relies on the handle being a palette window. A box that is not there records a
    // failure, but the test goes on with whatever the rectangle holds.
    auto* pDrop = static_cast<CColourDropWnd*>(CWnd::FromHandlePermanent(hPalette));
    CRect rect;
    EXPECT_TRUE(pDrop && pDrop->BoxRect(nBox, &rect)) << "box " << nBox;
    return rect;
}

CRect WindowRectOf(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

// The labels' tallest height in the palette's font.
int LabelHeight()
{
    NONCLIENTMETRICSA metrics = {};
    // The size stops short of iPaddedBorderWidth because systems older than that field reject the
    // full structure.
    metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    EXPECT_TRUE(::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    HFONT hFont = ::CreateFontIndirectA(&metrics.lfMessageFont);
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    // The lengths passed below are the character counts of the two labels, 9 and 15, and must
    // change with the texts. The old font is selected back before the deletion, since a font still
    // selected into a device context cannot be deleted.
    SIZE automatic = {}, more = {};
    ::GetTextExtentPoint32A(hDC, "Automatic", 9, &automatic);
    ::GetTextExtentPoint32A(hDC, "More Colours...", 15, &more);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    ::DeleteObject(hFont);
    return std::max(automatic.cy, more.cy);
}

// Carries the owner into the enumeration and the result out of it; hFound stays null when no
// dialog matches.
struct OwnedDialogSearch {
    HWND hOwner;
    HWND hFound;
};

BOOL CALLBACK FindOwnedDialogWindow(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<OwnedDialogSearch*>(lParam);
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    // #32770 is the system's class for dialogs. The class alone would match the host dialog as
    // well, so the owner decides; TRUE continues the enumeration and FALSE ends it at the first
    // match.
    if (lstrcmpA(szClass, "#32770") != 0 || ::GetWindow(hWnd, GW_OWNER) != pSearch->hOwner)
        return TRUE;
    pSearch->hFound = hWnd;
    return FALSE;
}

// The dialog of this thread that an owner's modal loop shows (the host dialog is one too).
HWND FindOwnedDialog(HWND hOwner)
{
    OwnedDialogSearch search = { hOwner, nullptr };
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindOwnedDialogWindow, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

TEST_F(PickerTest, TheDefaultPaletteIs148PixelsWideAndAsTallAsItsRows)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    const int m = ::GetSystemMetrics(SM_CXEDGE);
    // The fixed numbers below hold for 2-pixel edges, so another edge width stops the test here
    // instead of giving misleading size failures.
    ASSERT_EQ(m, 2);
    // Height of a label's box: with 13-pixel text, 13 + 8 + 2 = 23.
    const int T = LabelHeight() + 4 * m + 2;
    const CRect rect = WindowRectOf(hPalette);
    // Eight boxes of 18 pixels and an edge of 2 on each side: 144 + 4.
    EXPECT_EQ(rect.Width(), 148);
    // Five rows and two edges make 94, and each label adds its box and three edges, 29 with
    // 13-pixel text: 94 + 58 = 152.
    EXPECT_EQ(rect.Height(), 5 * 18 + 2 * m + 2 * (T + 3 * m));  // 152 with 13-pixel labels
    CRect rcClient;
    ::GetClientRect(hPalette, &rcClient);
    EXPECT_EQ(rcClient.Size(), rect.Size());  // no frame: the palette draws its own edge
}

TEST_F(PickerTest, APaletteWithoutLabelsIsTheGridAlone)
{
    // One label goes with a null pointer and the other with an empty string, so both ways of
    // removing a box are covered.
    m_host.m_picker.SetAutomaticLabel(nullptr);
    m_host.m_picker.SetMoreLabel("");
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    // What is left is the five rows and two edges: 5 * 18 + 4 = 94.
    EXPECT_EQ(WindowRectOf(hPalette).Size(), CSize(148, 94));
    auto* pDrop = static_cast<CColourDropWnd*>(CWnd::FromHandlePermanent(hPalette));
    CRect rect;
    EXPECT_FALSE(pDrop->BoxRect(DROP_AUTOMATIC, &rect));
    EXPECT_FALSE(pDrop->BoxRect(DROP_MORE, &rect));
    EXPECT_EQ(BoxOf(hPalette, 0), CRect(2, 2, 20, 20));
    // The keys wrap over the grid alone.
    PressKey(hPalette, VK_DOWN);  // nothing highlighted: box 0
    // The three steps visit boxes 0, 39 and 0 again, which is why the expected previews are black,
    // white and black.
    PressKey(hPalette, VK_UP);    // from the first row: the last box
    PressKey(hPalette, VK_RIGHT); // from the last box: the first
    PressKey(hPalette, VK_RETURN);
    EXPECT_TRUE(ReceivedChoice(m_host.m_sequence, kRed, { RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0) }, WM_PICKER_ACCEPT, RGB(0, 0, 0)));
}

TEST_F(PickerTest, ThePaletteStaysOnTheScreen)
{
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    CRect rcButton = WindowRectOf(m_host.m_picker.m_hWnd);
    const CRect rcHost = WindowRectOf(m_host.m_hWnd);
    // Only the host window can be placed on the screen, so the button's offset inside it is taken
    // once and subtracted from each wanted button position.
    const int dxButton = rcButton.left - rcHost.left;
    const int dyButton = rcButton.top - rcHost.top;
    struct Case {
        const char* what;
        int xButton, yButton;  // where the button is put on the screen
    };
    const Case cases[] = {
        { "at the right edge", cxScreen - 40, 100 },
        { "left of the screen", -30, 100 },
        { "at the bottom", 100, cyScreen - 60 },
    };
    for (const Case& c : cases) {
        // With the button 40 pixels from the right edge, a palette 148 wide starting at the
        // button's left would run 108 pixels past the screen; it has to move back until its right
        // side meets the edge.
        m_host.SetWindowPos(nullptr, c.xButton - dxButton, c.yButton - dyButton, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Pump();
        // The host has moved, so the rectangle read before the loop no longer tells where the
        // button is.
        rcButton = WindowRectOf(m_host.m_picker.m_hWnd);
        HWND hPalette = Open(m_host.m_picker);
        ASSERT_NE(hPalette, nullptr) << c.what;
        const CRect rect = WindowRectOf(hPalette);
        EXPECT_GE(rect.left, 0) << c.what;
        EXPECT_LE(rect.right, cxScreen) << c.what;
        EXPECT_LE(rect.bottom, cyScreen) << c.what;
        if (c.xButton > cxScreen / 2)
            EXPECT_EQ(rect.right, cxScreen) << c.what;
        else if (c.xButton < 0)
            EXPECT_EQ(rect.left, 0) << c.what;
        else
            EXPECT_EQ(rect.left, rcButton.left) << c.what;
        // In the bottom case the button starts 60 pixels above the screen's end, too little for
        // the palette below it, so the palette must sit on top of the button without covering it.
        if (c.yButton > cyScreen / 2)
            EXPECT_EQ(rect.bottom, rcButton.top) << c.what;  // directly above the button
        else
            EXPECT_EQ(rect.top, rcButton.bottom) << c.what;
        // Closes this palette so that the next case opens a new one at the new position.
        PressKey(hPalette, VK_ESCAPE);
    }
}

TEST_F(PickerTest, TheOpeningColourIsMarked)
{
    struct Case {
        COLORREF colour;
        int nMarked;
    };
    // A colour from the table marks its own box and the default colour marks the automatic box;
    // 0x123456 stands for a colour outside the table, which marks the more-colours box.
    const Case cases[] = { { RGB(255, 0, 0), 16 }, { CLR_DEFAULT, DROP_AUTOMATIC }, { 0x123456, DROP_MORE } };
    for (const Case& c : cases) {
        m_host.m_picker.SetPickerColour(c.colour);
        HWND hPalette = Open(m_host.m_picker);
        ASSERT_NE(hPalette, nullptr);
        const CPixels pixels = CPixels::Paint(hPalette);
        // Just inside each box's one-pixel edge: the backing of a marked box.
        auto backing = [&](int nBox) {
            CRect rect = BoxOf(hPalette, nBox);
            // The rectangle of this box starts above its backing, so the probe moves down by two
            // edges, 4 pixels with 2-pixel edges.
            if (nBox == DROP_MORE)
                rect.top += 2 * ::GetSystemMetrics(SM_CXEDGE);
            // The label boxes need one pixel more than the colour boxes before the probe is past
            // their edge.
            if (nBox < 0)
                rect.DeflateRect(1, 1);
            return pixels.At(rect.left + 1, rect.top + 1);
        };
        // Each case looks at all four boxes, so it proves one box marked and also the other three
        // unmarked.
        for (int nBox : { 16, 9, DROP_AUTOMATIC, DROP_MORE }) {
            COLORREF expected = ::GetSysColor(COLOR_BTNFACE);
            // A marked colour box and a marked label box use different system colours for their
            // backing.
            if (nBox == c.nMarked)
                expected = ::GetSysColor(nBox >= 0 ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT);
            EXPECT_EQ(backing(nBox), expected) << "box " << nBox << " opening with 0x" << std::hex << c.colour;
        }
        PressKey(hPalette, VK_ESCAPE);
    }
}

TEST_F(PickerTest, TheSwatchesShowTheTableColours)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    const CPixels pixels = CPixels::Paint(hPalette);
    for (int i = 0; i < ccore::kPaletteCount; ++i) {
        // The centre lies well inside the swatch, clear of the box's edges and of any marking
        // round it.
        const CPoint centre = BoxOf(hPalette, i).CenterPoint();
        EXPECT_EQ(pixels.At(centre.x, centre.y), CColourDropWnd::s_paletteEntries[i].colour) << "box " << i;
    }
}

TEST_F(PickerTest, ThePointerPreviewsAndAReleaseInsideAccepts)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    // Only this move may cause a preview: the next one stays in box 9 and the third reaches the
    // outer margin, as box 0 begins at (2, 2). The expected sequence therefore holds kOrange once.
    MoveTo(hPalette, BoxCentre(hPalette, 9));
    MoveTo(hPalette, CPoint(BoxCentre(hPalette, 9).x + 1, BoxCentre(hPalette, 9).y + 1));  // the same box: nothing new
    MoveTo(hPalette, CPoint(0, 0));  // the margin: nothing changes
    ReleaseAt(hPalette, CPoint(0, 0));  // a release on the margin accepts the last colour
    EXPECT_TRUE(ReceivedChoice(m_host.m_sequence, kRed, { kOrange }, WM_PICKER_ACCEPT, kOrange));
    EXPECT_EQ(FindPalette(), nullptr);
}

TEST_F(PickerTest, AReleaseOutsideCancelsWithTheOpeningColour)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    MoveTo(hPalette, BoxCentre(hPalette, 9));
    CRect rcClient;
    ::GetClientRect(hPalette, &rcClient);
    // Ten pixels to the right of the client area, at half its height, so the point is outside in
    // one direction only.
    ReleaseAt(hPalette, CPoint(rcClient.right + 10, rcClient.bottom / 2));
    // The preview of kOrange has already been sent, so the cancel must carry the opening colour
    // for the receiver to go back to.
    EXPECT_TRUE(ReceivedChoice(m_host.m_sequence, kRed, { kOrange }, WM_PICKER_CANCEL, kRed));
    EXPECT_EQ(m_host.m_picker.GetPickerColour(), kRed);
}

TEST_F(PickerTest, AHighlightChangeRedrawsOnlyTheTwoBoxes)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    MoveTo(hPalette, BoxCentre(hPalette, 9));
    // Brings the window fully up to date with box 9 highlighted, so that the later comparison
    // shows the effect of the second move alone.
    CPixels::Paint(hPalette);
    const CPixels before = CPixels::Capture(hPalette);
    // Box 18 shares no border with box 9: at eight boxes a row, 9 is the second box of the second
    // row and 18 the third of the third, which touches it at a corner at most. Their rectangles
    // can be counted apart.
    MoveTo(hPalette, BoxCentre(hPalette, 18));
    EXPECT_FALSE(::GetUpdateRect(hPalette, nullptr, FALSE));  // drawn at once, nothing invalidated
    const CPixels after = CPixels::Capture(hPalette);
    const CRect rcOld = BoxOf(hPalette, 9);
    const CRect rcNew = BoxOf(hPalette, 18);
    // Every differing pixel falls into one of three counts. The first two must grow, which shows
    // that both boxes were redrawn, and the third must stay 0.
    int nChangedOld = 0, nChangedNew = 0, nChangedElsewhere = 0;
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
            if (before.At(x, y) == after.At(x, y))
                continue;
            const CPoint pt(x, y);
            if (rcOld.PtInRect(pt))
                ++nChangedOld;
            else if (rcNew.PtInRect(pt))
                ++nChangedNew;
            else
                ++nChangedElsewhere;
        }
    }
    EXPECT_GT(nChangedOld, 0);
    EXPECT_GT(nChangedNew, 0);
    EXPECT_EQ(nChangedElsewhere, 0);
    // The highlight is the raised edge: the box's top-left pixel turns the highlight colour.
    EXPECT_EQ(after.At(rcNew.left, rcNew.top), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The box that lost the highlight must have its raised edge wiped again, back to the plain
    // face colour.
    EXPECT_EQ(after.At(rcOld.left, rcOld.top), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(PickerTest, TooltipsNameTheColourBoxesOnly)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    HWND hTips = nullptr;
    // A tooltip control is a popup and so sits among the desktop's children, not the palette's;
    // its class together with its owner tells it from other tooltips on the screen.
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        char szClass[64] = {};
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        if (lstrcmpiA(szClass, TOOLTIPS_CLASSA) == 0 && ::GetWindow(hWnd, GW_OWNER) == hPalette)
            hTips = hWnd;
    }
    ASSERT_NE(hTips, nullptr);
    // One tool for each of the 40 colour boxes, which leaves none for the two label boxes.
    EXPECT_EQ(::SendMessageA(hTips, TTM_GETTOOLCOUNT, 0, 0), 40);
    auto tipAt = [&](CPoint pt) -> std::string {
        char szText[128] = {};
        TTHITTESTINFOA hit = {};
        hit.hwnd = hPalette;
        hit.pt = pt;
        hit.ti.cbSize = TTTOOLINFOA_V2_SIZE;
        // A hit fills hit.ti with the tool found, and that same record then tells TTM_GETTEXT
        // whose text to fetch. A point over no tool ends here as "(none)".
        if (!::SendMessageA(hTips, TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)))
            return "(none)";
        // Set after the hit test so that the text request writes to this buffer; its size goes
        // along in wParam.
        hit.ti.lpszText = szText;
        ::SendMessageA(hTips, TTM_GETTEXTA, sizeof(szText), reinterpret_cast<LPARAM>(&hit.ti));
        return szText;
    };
    EXPECT_EQ(tipAt(BoxCentre(hPalette, 9)), "Orange");
    // The comparison is exact, so the blank at the end of this name counts.
    EXPECT_EQ(tipAt(BoxCentre(hPalette, 35)), "Pale green ");
    EXPECT_EQ(tipAt(BoxCentre(hPalette, DROP_AUTOMATIC)), "(none)");
    EXPECT_EQ(tipAt(BoxCentre(hPalette, DROP_MORE)), "(none)");
}

TEST_F(PickerTest, ThePaletteTakesTheCaptureBackAfterLosingIt)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    ::SendMessageA(hPalette, WM_KILLFOCUS, 0, 0);
    // The capture is gone as soon as the focus message returns. It comes back only once messages
    // have run again, and WM_NULL serves for that because it has no effect of its own.
    EXPECT_NE(::GetCapture(), hPalette);
    testing_support::PostAndPump(hPalette, WM_NULL);
    EXPECT_EQ(::GetCapture(), hPalette);
}

TEST_F(PickerTest, LeavingTheApplicationCancels)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    MoveTo(hPalette, BoxCentre(hPalette, 9));
    ::SendMessageA(hPalette, WM_ACTIVATEAPP, TRUE, 0);  // activation is not an end
    EXPECT_EQ(FindPalette(), hPalette);
    ::SendMessageA(hPalette, WM_ACTIVATEAPP, FALSE, 0);
    Pump();
    // The previewed orange must not survive: the cancel reports the colour at opening, as a
    // release outside does.
    EXPECT_TRUE(ReceivedChoice(m_host.m_sequence, kRed, { kOrange }, WM_PICKER_CANCEL, kRed));
    EXPECT_EQ(FindPalette(), nullptr);
}

TEST_F(PickerTest, MoreColoursWithTheColourDialogCancelled)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    PressKey(hPalette, VK_DOWN);  // the more-colours box
    bool bDialogSeen = false;
    // The driver has to exist before Enter is pressed, because that key opens a modal dialog and
    // the test's next line runs only after the dialog has ended.
    CModalDriver driver({
        [&] {
            HWND hDialog = FindOwnedDialog(hPalette);
            bDialogSeen = hDialog != nullptr;
            ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
        },
    });
    PressKey(hPalette, VK_RETURN);
    EXPECT_TRUE(bDialogSeen);
    // Moving to the more-colours box previews the opening colour, hence one preview of kRed before
    // the cancel.
    EXPECT_TRUE(ReceivedChoice(m_host.m_sequence, kRed, { kRed }, WM_PICKER_CANCEL, kRed));
    EXPECT_EQ(FindPalette(), nullptr);
}

// Types a colour into the colour dialog's red, green and blue boxes and presses OK.
std::vector<std::function<void()>> ChooseInColourDialog(HWND hPalette, COLORREF colour, COLORREF* pShown)
{
    // Typing and pressing OK are separate steps so that a test can insert another between them.
    // The captures are copies, but pShown still points at the caller's variable, which must
    // outlive the steps.
    return {
        [=] {
            // Reads the three boxes before overwriting them, so the caller learns which colour the
            // dialog opened with.
            HWND hDialog = FindOwnedDialog(hPalette);
            *pShown = RGB(::GetDlgItemInt(hDialog, COLOR_RED, nullptr, FALSE),
                          ::GetDlgItemInt(hDialog, COLOR_GREEN, nullptr, FALSE),
                          ::GetDlgItemInt(hDialog, COLOR_BLUE, nullptr, FALSE));
            ::SetDlgItemInt(hDialog, COLOR_RED, GetRValue(colour), FALSE);
            ::SetDlgItemInt(hDialog, COLOR_GREEN, GetGValue(colour), FALSE);
            ::SetDlgItemInt(hDialog, COLOR_BLUE, GetBValue(colour), FALSE);
        },
        [=] { ::PostMessageA(FindOwnedDialog(hPalette), WM_COMMAND, IDOK, 0); },
    };
}

TEST_F(PickerTest, MoreColoursWithAColourChosenInTheDialog)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    PressKey(hPalette, VK_DOWN);
    // Three different components, so a red, green or blue value that ended up in the wrong place
    // would change the result.
    const COLORREF chosen = RGB(18, 52, 86);
    COLORREF shown = 0;
    CModalDriver driver(ChooseInColourDialog(hPalette, chosen, &shown));
    PressKey(hPalette, VK_RETURN);
    EXPECT_EQ(shown, kRed);  // the dialog opens on the colour at opening
    EXPECT_TRUE(ReceivedChoice(m_host.m_sequence, kRed, { kRed }, WM_PICKER_ACCEPT, chosen));
    EXPECT_EQ(m_host.m_picker.GetPickerColour(), chosen);
    EXPECT_EQ(FindPalette(), nullptr);
}

TEST_F(PickerTest, LeavingTheApplicationDuringTheColourDialogCancelsThenTheDialogDecides)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    PressKey(hPalette, VK_DOWN);
    const COLORREF chosen = RGB(18, 52, 86);
    COLORREF shown = 0;
    bool bAliveAfterCancel = false;
    auto steps = ChooseInColourDialog(hPalette, chosen, &shown);
    // Position 1 puts this between typing the colour and pressing OK: the dialog is still open
    // while the application is left.
    steps.insert(steps.begin() + 1, [&] {
        ::SendMessageA(hPalette, WM_ACTIVATEAPP, FALSE, 0);
        ::SendMessageA(hPalette, WM_ACTIVATEAPP, FALSE, 0);  // a second time tells nothing more
        // Noted inside the dialog's loop, because by the time PressKey returns the palette has
        // gone.
        bAliveAfterCancel = ::IsWindow(hPalette) != FALSE;
    });
    CModalDriver driver(steps);
    PressKey(hPalette, VK_RETURN);
    EXPECT_TRUE(bAliveAfterCancel);
    // Two endings follow one opening. Leaving the application closes and cancels with the opening
    // colour; OK in the dialog then closes and accepts with the chosen one. The repeated
    // WM_ACTIVATEAPP must add no entry.
    const SeqMessage expected[] = {
        { WM_PICKER_OPENED, kPicker, kRed, IDC_PICKER },
        { WM_PICKER_PREVIEW, kPicker, kRed, IDC_PICKER },
        { WM_PICKER_CLOSED, kPicker, kRed, IDC_PICKER },
        { WM_PICKER_CANCEL, kPicker, kRed, IDC_PICKER },
        { WM_PICKER_CLOSED, kPicker, chosen, IDC_PICKER },
        { WM_PICKER_ACCEPT, kPicker, chosen, IDC_PICKER },
    };
    EXPECT_SEQUENCE(m_host.m_sequence, expected);
    EXPECT_EQ(FindPalette(), nullptr);
}

TEST_F(PickerTest, AtANewDpiTheButtonAndItsPaletteKeepTheirProportions)
{
    // What the palette and the narrow button (as narrow as its arrow allows) measure.
    struct Measures {
        CSize sizePalette;
        CSize sizeGrid;  // the palette without labels: its boxes alone
        CRect rcBox;
        CSize sizeButton;
        int nArrow;
    };
    // Opens the palette twice, with its labels and without, and then sets the labels again so that
    // the next measurement starts from the same state.
    auto measure = [this] {
        Measures m = {};
        HWND hPalette = Open(m_host.m_narrow);
        m.sizePalette = WindowRectOf(hPalette).Size();
        PressKey(hPalette, VK_ESCAPE);
        m_host.m_narrow.SetAutomaticLabel(nullptr);
        m_host.m_narrow.SetMoreLabel(nullptr);
        hPalette = Open(m_host.m_narrow);
        // Without labels no font height is involved, so this size can be held to a tighter
        // tolerance than the full palette's height.
        m.sizeGrid = WindowRectOf(hPalette).Size();
        // Box 9 is the second in its row, so its left side, 2 + 18 = 20 at 96 DPI, shows the
        // scaling of the edge and of a whole box together.
        m.rcBox = BoxOf(hPalette, 9);
        PressKey(hPalette, VK_ESCAPE);
        m_host.m_narrow.SetAutomaticLabel("Automatic");
        m_host.m_narrow.SetMoreLabel("More Colours...");
        m.sizeButton = WindowRectOf(m_host.m_narrow.m_hWnd).Size();
        m.nArrow = m_host.m_narrow.m_arrowBox.Width();
        return m;
    };
    // The system tells the dialog, which passes it on to its controls.
    auto changeDpi = [this](UINT nDpi) {
        // The message carries a suggested window rectangle; handing over the present one asks for
        // no move or resize of the host.
        CRect rc = WindowRectOf(m_host.m_hWnd);
        m_host.SendMessage(WM_DPICHANGED, MAKEWPARAM(nDpi, nDpi), reinterpret_cast<LPARAM>(&rc));
    };
    // The reference for all comparisons below, taken before any change of DPI.
    const Measures at96 = measure();
    // Allows 2 pixels for parts that are rounded one by one: a width of 148 should become 222 at
    // 144 DPI, and 220 to 224 pass.
    auto isScaled = [](int n, int n96, UINT nDpi) { return std::abs(n - ::MulDiv(n96, static_cast<int>(nDpi), 96)) <= 2; };
    for (UINT nDpi : { 144u, 192u }) {
        changeDpi(nDpi);
        EXPECT_EQ(m_host.m_narrow.GetPickerDpi(), nDpi);
        const Measures m = measure();
        EXPECT_TRUE(isScaled(m.sizeGrid.cx, at96.sizeGrid.cx, nDpi)) << nDpi << ": " << m.sizeGrid.cx;
        EXPECT_TRUE(isScaled(m.sizeGrid.cy, at96.sizeGrid.cy, nDpi)) << nDpi << ": " << m.sizeGrid.cy;
        EXPECT_TRUE(isScaled(m.rcBox.left, at96.rcBox.left, nDpi)) << nDpi << ": " << m.rcBox.left;
        EXPECT_TRUE(isScaled(m.rcBox.Width(), at96.rcBox.Width(), nDpi)) << nDpi << ": " << m.rcBox.Width();
        EXPECT_TRUE(isScaled(m.sizePalette.cx, at96.sizePalette.cx, nDpi)) << nDpi << ": " << m.sizePalette.cx;
        // The labels' font is the system's at that DPI, whose height rounds on its own.
        EXPECT_NEAR(m.sizePalette.cy, ::MulDiv(at96.sizePalette.cy, static_cast<int>(nDpi), 96), 6) << nDpi;
        EXPECT_TRUE(isScaled(m.sizeButton.cx, at96.sizeButton.cx, nDpi)) << nDpi << ": " << m.sizeButton.cx;
        EXPECT_TRUE(isScaled(m.nArrow, at96.nArrow, nDpi)) << nDpi << ": " << m.nArrow;
        // The button's edges round its arrow are the system's edges at that DPI (Wine keeps
        // them at 2 pixels).
        EXPECT_NEAR(m.sizeButton.cy, ::MulDiv(at96.sizeButton.cy, static_cast<int>(nDpi), 96), 4) << nDpi;
    }
    // The sizes must come back exactly, without tolerance, which shows that they are worked out
    // afresh for each DPI and that rounding does not add up over the changes.
    changeDpi(96);
    const Measures back = measure();
    EXPECT_EQ(back.sizePalette, at96.sizePalette);
    EXPECT_EQ(back.sizeGrid, at96.sizeGrid);
    EXPECT_EQ(back.sizeButton, at96.sizeButton);
}

}  // namespace
}  // namespace picker_tests
