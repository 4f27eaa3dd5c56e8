// The picker button: its size, its drawing, the messages its parent receives from a click to
// the end of a choice, data exchange, creation by name, and hosts that misbehave.
#include "Diagnostics.h"
#include "PickerHarness.h"
#include "Pixels.h"

#include "fw/Exceptions.h"
#include "fw/Theme.h"

#include <vssym32.h>

#include <algorithm>

namespace picker_tests {
namespace {

using testing_support::CPixels;
using testing_support::Pump;

// Computes the side of the square arrow from the system metrics: in each direction the larger of
// the scroll thumb and five 3D edges, then the larger of the two results. With thumbs of 17 and
// edges of 2 that is max(17, 10) = 17.
int ArrowSide()
{
    const int cxArrow = std::max(::GetSystemMetrics(SM_CXHTHUMB), 5 * ::GetSystemMetrics(SM_CXEDGE));
    const int cyArrow = std::max(::GetSystemMetrics(SM_CYVTHUMB), 5 * ::GetSystemMetrics(SM_CYEDGE));
    return std::max(cxArrow, cyArrow);
}

CRect ClientRectOf(const CWnd& wnd)
{
    CRect rect;
    wnd.GetClientRect(&rect);
    return rect;
}

// A point inside the swatch, clear of the caption and the focus rectangle.
CPoint SwatchPoint(const CProbePicker& picker)
{
    // The swatch starts one edge in and the focus rectangle runs one pixel further, so edge + 2 is
    // the first column past both.
    return CPoint(::GetSystemMetrics(SM_CXEDGE) + 2, ClientRectOf(picker).Height() / 2);
}

// Takes one edge off each side of the client area and the arrow's width off the right. With edges
// of 2 and an arrow of 17, a client area of 100 x 21 gives 2, 2, 81, 19, which ends exactly where
// the arrow box begins.
CRect SwatchRect(const CProbePicker& picker)
{
    CRect rect = ClientRectOf(picker);
    rect.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
    rect.right -= picker.m_arrowBox.Width();
    return rect;
}

// How many pixels of the picker's arrow differ from the system's own drawing of a drop-down
// arrow in that state: the visual style's button in state nStyleState when the picker's
// window has a style, else the classic scroll arrow with nClassicState.
int ArrowPixelsOtherThanTheSystems(const CProbePicker& picker, const CPixels& shown, int nStyleState, UINT nClassicState)
{
    CRect rcArrow = picker.m_arrowBox;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    // Reaches from the origin to the arrow's bottom right corner, so the same client coordinates
    // address both drawings. It is made from the screen DC because a new memory DC holds a
    // monochrome bitmap, and a bitmap compatible with that would lose the colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rcArrow.right, rcArrow.bottom);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    // Opened for the picker's own window, so it follows a SetWindowTheme call made on that window
    // and picks the same branch the picker should.
    const CThemeData combo(picker.m_hWnd, L"COMBOBOX");
    if (combo)
        combo.DrawBackground(hMem, CP_DROPDOWNBUTTON, nStyleState, rcArrow);
    else
        ::DrawFrameControl(hMem, &rcArrow, DFC_SCROLL, DFCS_SCROLLDOWN | nClassicState);
    int nDiffer = 0;
    for (int y = rcArrow.top; y < rcArrow.bottom; ++y) {
        // Each unequal pixel adds 1, so a result of 0 means the two drawings are identical.
        for (int x = rcArrow.left; x < rcArrow.right; ++x)
            nDiffer += ::GetPixel(hMem, x, y) != shown.At(x, y);
    }
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    return nDiffer;
}

TEST_F(PickerTest, ButtonsBecomeOwnerDrawnAndFitTheirArrow)
{
    const int S = ArrowSide();
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    // The template's widths in pixels, from its dialog units.
    CRect rcUsual(0, 0, 50, 12), rcNarrow(0, 0, 10, 12);
    ::MapDialogRect(m_host.m_hWnd, &rcUsual);
    ::MapDialogRect(m_host.m_hWnd, &rcNarrow);
    // The two cases need these widths: the usual button must be wide enough to be left alone, the
    // narrow one must fall below the minimum of twice arrow plus edge. With an arrow of 17 and an
    // edge of 2 that minimum is 38.
    ASSERT_GT(rcUsual.Width(), 2 * (S + cxEdge));
    ASSERT_LT(rcNarrow.Width(), 2 * (S + cxEdge));

    struct Case {
        const CProbePicker* pPicker;
        int cx;
    };
    const Case cases[] = { { &m_host.m_picker, rcUsual.Width() }, { &m_host.m_narrow, 2 * (S + cxEdge) } };
    for (const Case& c : cases) {
        // The button type is a number held in the low style bits, not a single flag, so it is
        // masked out and compared whole.
        EXPECT_EQ(c.pPicker->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
        CRect rect;
        c.pPicker->GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), c.cx);
        // The height comes from the arrow alone, whatever the template asked for, so both cases
        // share it.
        EXPECT_EQ(rect.Height(), S + 2 * cyEdge);
        const CRect rcClient = ClientRectOf(*c.pPicker);
        EXPECT_EQ(c.pPicker->m_arrowBox,
                  CRect(rcClient.Width() - S - cxEdge, cyEdge, rcClient.Width() - cxEdge, rcClient.Height() - cyEdge));
    }
    // The top-left corner stays where the template put it.
    CRect rcTemplate(7, 7, 57, 19);
    ::MapDialogRect(m_host.m_hWnd, &rcTemplate);
    CRect rect;
    m_host.m_picker.GetWindowRect(&rect);
    m_host.ScreenToClient(&rect);
    EXPECT_EQ(rect.TopLeft().x, rcTemplate.left);
    EXPECT_EQ(rect.TopLeft().y, rcTemplate.top);
}

TEST_F(PickerTest, AClickOpensThePaletteBelowTheButtonAndTheParentNeverSeesTheClick)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    const SeqMessage opened[] = { { WM_PICKER_OPENED, kPicker, RGB(255, 0, 0), IDC_PICKER } };
    // The whole log is compared, so this single entry also proves that OnPickerClicked never ran:
    // the button used up its own click.
    EXPECT_SEQUENCE(m_host.m_sequence, opened);
    EXPECT_TRUE(m_host.m_picker.m_dropped);
    // With the capture the palette goes on receiving mouse input when the pointer leaves it.
    EXPECT_EQ(::GetCapture(), hPalette);
    EXPECT_TRUE(::IsWindowVisible(hPalette));
    EXPECT_EQ(::GetWindow(hPalette, GW_OWNER), m_host.m_hWnd);  // owned through the button

    CRect rcButton, rcPalette;
    m_host.m_picker.GetWindowRect(&rcButton);
    ::GetWindowRect(hPalette, &rcPalette);
    // Exact only while the palette fits below the button, as it does with the dialog at 100, 100;
    // the layout moves a palette that would leave the screen.
    EXPECT_EQ(rcPalette.TopLeft().x, rcButton.left);
    EXPECT_EQ(rcPalette.TopLeft().y, rcButton.bottom);
}

TEST_F(PickerTest, AcceptingGivesClosedThenAcceptAndTheSwatchShowsTheColour)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    PressKey(hPalette, VK_UP);    // nothing highlighted: the automatic box
    PressKey(hPalette, VK_DOWN);  // box 0, black
    PressKey(hPalette, VK_RIGHT); // box 1, brown
    PressKey(hPalette, VK_RETURN);
    const COLORREF brown = RGB(165, 42, 0);
    // Each arrow key moved the highlight and sent one preview, so three keys give three previews
    // between the opening and the close. Return adds none.
    EXPECT_TRUE(ReceivedChoice(m_host.m_sequence, RGB(255, 0, 0), { CLR_DEFAULT, RGB(0, 0, 0), brown }, WM_PICKER_ACCEPT, brown));
    EXPECT_EQ(FindPalette(), nullptr);
    EXPECT_FALSE(m_host.m_picker.m_dropped);
    EXPECT_EQ(m_host.m_picker.GetPickerColour(), brown);
    const CPixels pixels = CPixels::Paint(m_host.m_picker.m_hWnd);
    EXPECT_EQ(pixels.At(SwatchPoint(m_host.m_picker).x, SwatchPoint(m_host.m_picker).y), brown);
    // The choice changed the control only; m_colour still holds red until this exchange copies the
    // control's colour into it.
    ASSERT_TRUE(m_host.UpdateData(TRUE));
    EXPECT_EQ(m_host.m_colour, brown);
}

TEST_F(PickerTest, EscapeCancelsWithTheOpeningColourAndKeepsTheSwatch)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    PressKey(hPalette, VK_DOWN);  // the more-colours box: previews the opening colour
    PressKey(hPalette, VK_DOWN);  // the automatic box
    PressKey(hPalette, VK_ESCAPE);
    // The last preview was the automatic colour, yet the close and the cancel both carry red: a
    // cancel goes back to the opening colour, not to the box highlighted last.
    EXPECT_TRUE(ReceivedChoice(m_host.m_sequence, RGB(255, 0, 0), { RGB(255, 0, 0), CLR_DEFAULT }, WM_PICKER_CANCEL, RGB(255, 0, 0)));
    EXPECT_EQ(FindPalette(), nullptr);
    EXPECT_FALSE(m_host.m_picker.m_dropped);
    EXPECT_EQ(m_host.m_picker.GetPickerColour(), RGB(255, 0, 0));
    const CPixels pixels = CPixels::Paint(m_host.m_picker.m_hWnd);
    EXPECT_EQ(pixels.At(SwatchPoint(m_host.m_picker).x, SwatchPoint(m_host.m_picker).y), RGB(255, 0, 0));
}

TEST_F(PickerTest, AutomaticIsTheDefaultColourDrawnInTheButtonFace)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    PressKey(hPalette, VK_UP);
    // Space accepts the highlighted box, just as Return does in the other tests.
    PressKey(hPalette, VK_SPACE);
    // The literal is the value of CLR_DEFAULT. Its high byte is set, so no colour made by RGB can
    // equal it.
    EXPECT_EQ(m_host.m_picker.GetPickerColour(), 0xFF000000u);
    const CPixels pixels = CPixels::Paint(m_host.m_picker.m_hWnd);
    const CRect rcSwatch = SwatchRect(m_host.m_picker);
    // Every pixel inside the focus rectangle, which the focused button draws one pixel in.
    CRect rcInterior = rcSwatch;
    // One pixel to reach the focus rectangle and one more to pass it.
    rcInterior.DeflateRect(2, 2);
    EXPECT_EQ(pixels.Count(rcInterior, ::GetSysColor(COLOR_BTNFACE)), rcInterior.Width() * rcInterior.Height());
}

TEST_F(PickerTest, HoverTrackingRecoloursTheButtonAndACancelUndoesIt)
{
    CProbePicker tracking(PICK_FILL, TRUE);
    // The picker is made in code with hover tracking on, which the template's pickers lack. Its
    // identifier, 2001, has to be given to ReceivedChoice below, whose default is the first
    // picker's.
    ASSERT_TRUE(tracking.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 100, 90, 110), &m_host, 2001));
    tracking.SetPickerColour(RGB(255, 0, 0));
    HWND hPalette = Open(tracking);
    ASSERT_NE(hPalette, nullptr);
    // Box 9 is row 1, column 1 of the eight-column grid, and moving over it is enough to preview
    // it; no button is pressed.
    MoveTo(hPalette, BoxCentre(hPalette, 9));
    EXPECT_EQ(tracking.GetPickerColour(), RGB(255, 104, 32));
    const CPixels pixels = CPixels::Paint(tracking.m_hWnd);
    EXPECT_EQ(pixels.At(SwatchPoint(tracking).x, SwatchPoint(tracking).y), RGB(255, 104, 32));
    PressKey(hPalette, VK_ESCAPE);
    EXPECT_EQ(tracking.GetPickerColour(), RGB(255, 0, 0));
    // The close carries red although the button was showing the hovered colour until then, so the
    // opening colour is kept apart from the tracked one.
    EXPECT_TRUE(ReceivedChoice(m_host.m_sequence, RGB(255, 0, 0), { RGB(255, 104, 32) }, WM_PICKER_CANCEL, RGB(255, 0, 0), 2001));
    // A picker that does not track keeps its colour while the user browses.
    hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    MoveTo(hPalette, BoxCentre(hPalette, 9));
    EXPECT_EQ(m_host.m_picker.GetPickerColour(), RGB(255, 0, 0));
}

TEST_F(PickerTest, TheCaptionPickerChangesTheCaptionColourOnly)
{
    // Taken before the choice, as the value that must come through it unchanged.
    const COLORREF fill = m_host.m_caption.m_fillColour;
    HWND hPalette = Open(m_host.m_caption);
    ASSERT_NE(hPalette, nullptr);
    PressKey(hPalette, VK_RIGHT);  // the more-colours box
    PressKey(hPalette, VK_LEFT);   // box 39, white
    PressKey(hPalette, VK_LEFT);   // box 38, lavender
    PressKey(hPalette, VK_RETURN);
    const COLORREF lavender = RGB(230, 230, 250);
    EXPECT_EQ(m_host.m_caption.m_captionColour, lavender);
    // A picker built with PICK_TEXT reports its caption colour here, so this value and
    // m_fillColour are independent.
    EXPECT_EQ(m_host.m_caption.GetPickerColour(), lavender);
    EXPECT_EQ(m_host.m_caption.m_fillColour, fill);
    const CPixels pixels = CPixels::Paint(m_host.m_caption.m_hWnd);
    const CRect rcSwatch = SwatchRect(m_host.m_caption);
    // Only a lower bound: how many pixels carry the pure text colour depends on the font and its
    // smoothing.
    EXPECT_GT(pixels.Count(rcSwatch, lavender), 0);  // the caption "Text"
    EXPECT_GT(pixels.Count(rcSwatch, fill), 0);
}

TEST_F(PickerTest, ADisabledButtonShowsAnInactiveArrowAFaceSwatchAndAnEmbossedCaption)
{
    CProbePicker& picker = m_host.m_caption;
    picker.SetFillColour(RGB(0, 0, 255));
    picker.SetCaptionColour(RGB(255, 0, 0));
    const CRect rcSwatch = SwatchRect(picker);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);

    const CPixels enabled = CPixels::Paint(picker.m_hWnd);
    EXPECT_GT(enabled.Count(rcSwatch, RGB(0, 0, 255)), 0);
    EXPECT_GT(enabled.Count(rcSwatch, RGB(255, 0, 0)), 0);
    // Without this check the shadow pixels counted after disabling could have been there all
    // along.
    EXPECT_EQ(enabled.Count(rcSwatch, shadow), 0);

    picker.EnableWindow(FALSE);
    const CPixels disabled = CPixels::Paint(picker.m_hWnd);
    EXPECT_EQ(disabled.Count(rcSwatch, RGB(0, 0, 255)), 0);
    EXPECT_EQ(disabled.Count(rcSwatch, RGB(255, 0, 0)), 0);
    const int nShadow = disabled.Count(rcSwatch, shadow);
    const int nHighlight = disabled.Count(rcSwatch, highlight);
    EXPECT_GT(nShadow, 0);
    EXPECT_GT(nHighlight, 0);
    // The shadow is drawn over the highlight moved one pixel down and right: some highlight
    // pixel sits just below and right of a shadow pixel.
    bool bEmbossed = false;
    // Both loops stop one short of the far edge because the body reads the pixel at x + 1, y + 1,
    // and both end at the first match.
    for (int y = rcSwatch.top; y < rcSwatch.bottom - 1 && !bEmbossed; ++y) {
        for (int x = rcSwatch.left; x < rcSwatch.right - 1 && !bEmbossed; ++x)
            bEmbossed = disabled.At(x, y) == shadow && disabled.At(x + 1, y + 1) == highlight;
    }
    EXPECT_TRUE(bEmbossed);

    // The arrow as the system draws an inactive one: the visual style's drop-down button, or
    // without a style (none for this window) the classic scroll arrow.
    EXPECT_EQ(ArrowPixelsOtherThanTheSystems(picker, disabled, CBXS_DISABLED, DFCS_INACTIVE), 0);
    ::SetWindowTheme(picker.m_hWnd, L" ", L" ");
    // Makes sure no style opens for the window any more, so the next two comparisons really take
    // the classic branch of the helper.
    ASSERT_FALSE(CThemeData(picker.m_hWnd, L"COMBOBOX"));
    EXPECT_EQ(ArrowPixelsOtherThanTheSystems(picker, CPixels::Paint(picker.m_hWnd), CBXS_DISABLED, DFCS_INACTIVE), 0);
    picker.EnableWindow(TRUE);
    // In the classic branch only the last argument counts; 0 adds no flag to DFCS_SCROLLDOWN,
    // which is the normal arrow.
    EXPECT_EQ(ArrowPixelsOtherThanTheSystems(picker, CPixels::Paint(picker.m_hWnd), CBXS_NORMAL, 0), 0);
    ::SetWindowTheme(picker.m_hWnd, nullptr, nullptr);
    // The null names above give the window its default style back. This holds only on a desktop
    // with visual styles switched on, which the test therefore needs.
    ASSERT_TRUE(CThemeData(picker.m_hWnd, L"COMBOBOX"));
    EXPECT_EQ(ArrowPixelsOtherThanTheSystems(picker, CPixels::Paint(picker.m_hWnd), CBXS_NORMAL, 0), 0);
}

TEST_F(PickerTest, TheArrowIsPushedWhileThePaletteIsOpen)
{
    // Paints the button afresh at each call and lists the arrow's pixels row by row, so that two
    // states can be compared as whole vectors.
    auto arrowPixels = [&] {
        const CPixels pixels = CPixels::Paint(m_host.m_picker.m_hWnd);
        std::vector<COLORREF> out;
        const CRect& rc = m_host.m_picker.m_arrowBox;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x)
                out.push_back(pixels.At(x, y));
        }
        return out;
    };
    const auto closed = arrowPixels();
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    EXPECT_NE(arrowPixels(), closed);
    PressKey(hPalette, VK_ESCAPE);
    // The palette's end must also repaint the arrow as it was, pixel for pixel, not just clear a
    // flag.
    EXPECT_EQ(arrowPixels(), closed);
}

TEST_F(PickerTest, DataExchangeLoadsAndSavesThePickerColour)
{
    EXPECT_EQ(m_host.m_picker.GetPickerColour(), RGB(255, 0, 0));  // loaded at initialisation
    m_host.m_colour = RGB(1, 2, 3);
    ASSERT_TRUE(m_host.UpdateData(FALSE));
    EXPECT_EQ(m_host.m_picker.m_fillColour, RGB(1, 2, 3));
    m_host.m_picker.SetPickerColour(CLR_DEFAULT);
    ASSERT_TRUE(m_host.UpdateData(TRUE));
    // The default colour passes through the exchange as it is; it is not turned into the button
    // face colour it is drawn in.
    EXPECT_EQ(m_host.m_colour, CLR_DEFAULT);
}

TEST_F(PickerTest, ThePickerIsCreatableByItsClassName)
{
    const CRuntimeClass* pClass = CRuntimeClass::FromName("CColourPicker");
    ASSERT_NE(pClass, nullptr);
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CButton)));
    // Makes the object on the heap, and the test owns it until the delete at the end.
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(pObject, nullptr);
    ASSERT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CColourPicker)));
    auto* pPicker = static_cast<CColourPicker*>(pObject);
    // The rectangle, 10 x 5, is too small both ways, so creation in code must enlarge the button
    // as the template route does: to 38 x 21 with an arrow of 17 and edges of 2.
    ASSERT_TRUE(pPicker->Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 100, 20, 105), &m_host, 2000));
    EXPECT_EQ(pPicker->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    CRect rect;
    pPicker->GetWindowRect(&rect);
    EXPECT_EQ(rect.Height(), ArrowSide() + 2 * ::GetSystemMetrics(SM_CYEDGE));
    EXPECT_EQ(rect.Width(), 2 * (ArrowSide() + ::GetSystemMetrics(SM_CXEDGE)));

    pPicker->SendMessage(BM_CLICK);
    Pump();
    HWND hPalette = FindPalette();
    ASSERT_NE(hPalette, nullptr);
    PressKey(hPalette, VK_ESCAPE);
    // A new picker opens with the actual button face colour, not with CLR_DEFAULT. The preview
    // list is empty because Escape was the first key.
    EXPECT_TRUE(ReceivedChoice(m_host.m_sequence, ::GetSysColor(COLOR_BTNFACE), {}, WM_PICKER_CANCEL, ::GetSysColor(COLOR_BTNFACE), 2000));
    delete pPicker;
}

TEST_F(PickerTest, DataExchangeWithAButtonThatIsNoPickerFailsCleanly)
{
    // FALSE selects the loading direction, from the variable to the control.
    CDataExchange dx(&m_host, FALSE);
    COLORREF colour = 0;
    testing_support::CDialogCloser closer;  // nothing may be reported here: the caller is told
    // The framework throws its exceptions as pointers, so the expected type is CResourceException*
    // and not the class itself.
    EXPECT_THROW(DDX_PickerColour(&dx, IDOK, colour), CResourceException*);
    EXPECT_EQ(closer.Closed(), 0);
}

TEST_F(PickerTest, AButtonWithoutAParentWorksAndSendsNothing)
{
    CProbePicker picker;
    // A popup style, because a WS_CHILD window cannot be created without a parent.
    ASSERT_TRUE(picker.CreateEx(0, "BUTTON", "", WS_POPUP | WS_VISIBLE | BS_PUSHBUTTON, CRect(200, 200, 260, 220), nullptr, 0));
    EXPECT_EQ(picker.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    picker.SetPickerColour(RGB(0, 128, 0));

    // Nobody reflects its click, so it is handed over as the parent would.
    LRESULT lResult = 0;
    // TRUE means the button has dealt with the click, which under a real parent keeps it from
    // going any further.
    EXPECT_TRUE(picker.OnChildNotify(WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(picker.m_hWnd), &lResult));
    HWND hPalette = FindPalette();
    ASSERT_NE(hPalette, nullptr);
    EXPECT_TRUE(picker.m_dropped);
    // With nothing highlighted the first Down reaches the more-colours box and the second wraps to
    // the automatic one, hence CLR_DEFAULT below.
    PressKey(hPalette, VK_DOWN);
    PressKey(hPalette, VK_DOWN);
    PressKey(hPalette, VK_RETURN);
    EXPECT_EQ(FindPalette(), nullptr);
    EXPECT_FALSE(picker.m_dropped);
    EXPECT_EQ(picker.GetPickerColour(), CLR_DEFAULT);
    EXPECT_TRUE(m_host.m_sequence.Entries().empty());

    // It draws into any DC.
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 60, 20);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    // Zeroed, so itemState says neither disabled, focused nor selected, and the swatch is drawn in
    // its plain fill colour.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = picker.m_hWnd;
    dis.hDC = hMem;
    picker.GetClientRect(&dis.rcItem);
    picker.SetFillColour(RGB(0, 128, 0));
    picker.DrawItem(&dis);
    EXPECT_EQ(::GetPixel(hMem, SwatchPoint(picker).x, SwatchPoint(picker).y), RGB(0, 128, 0));
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    // No parent takes this window down with it, so the test destroys it.
    picker.DestroyWindow();
}

// A palette whose window cannot be made: refused by a hook, as a system out of resources would.
HHOOK g_hRefuseHook;
// Refuses one window class and lets the others through. At HCBT_CREATEWND the new window's handle
// can already be asked for its class, and a nonzero return makes the creation fail with a null
// handle.
LRESULT CALLBACK RefusePalette(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND) {
        char szClass[64] = {};
        ::GetClassNameA(reinterpret_cast<HWND>(wParam), szClass, sizeof(szClass));
        if (lstrcmpA(szClass, "QuadrilleColourDrop") == 0)
            return 1;
    }
    return ::CallNextHookEx(g_hRefuseHook, nCode, wParam, lParam);
}

TEST_F(PickerTest, APaletteThatCannotBeCreatedLeavesNothingBehind)
{
    const int nGdi = AfxGdiObjectCount();
    const int nWindows = testing_support::ThreadWindowCount();
    // Limited to this thread, so windows elsewhere are not touched; a procedure in the same
    // process needs no module handle.
    g_hRefuseHook = ::SetWindowsHookExA(WH_CBT, &RefusePalette, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(g_hRefuseHook, nullptr);
    HWND hPalette = Open(m_host.m_picker);
    ::UnhookWindowsHookEx(g_hRefuseHook);
    EXPECT_EQ(hPalette, nullptr);
    EXPECT_FALSE(m_host.m_picker.m_dropped);
    EXPECT_TRUE(m_host.m_sequence.Entries().empty());  // neither an opening nor a click
    Pump();
    // Equal counts show that GDI objects made before the refused creation were released again.
    EXPECT_EQ(AfxGdiObjectCount(), nGdi);
    EXPECT_EQ(testing_support::ThreadWindowCount(), nWindows);
    // The next click works.
    hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    PressKey(hPalette, VK_ESCAPE);
}

TEST_F(PickerTest, AThousandOpeningsLeakNoGdiObjectOrWindow)
{
    auto cycle = [&] {
        HWND hPalette = Open(m_host.m_picker);
        ASSERT_NE(hPalette, nullptr);
        MoveTo(hPalette, BoxCentre(hPalette, 9));
        PressKey(hPalette, VK_ESCAPE);
    };
    // Runs once before the counts are taken, so objects made on first use and then kept do not
    // look like leaks.
    cycle();
    Pump();
    const int nGdi = AfxGdiObjectCount();
    const int nWindows = testing_support::ThreadWindowCount();
    for (int i = 0; i < 1000; ++i) {
        cycle();
        // A failed ASSERT inside the lambda returns from the lambda only, so the loop has to ask
        // for the failure itself or it would go on through the remaining cycles.
        ASSERT_FALSE(HasFatalFailure()) << "cycle " << i;
    }
    Pump();
    EXPECT_EQ(AfxGdiObjectCount(), nGdi);
    EXPECT_EQ(testing_support::ThreadWindowCount(), nWindows);
    EXPECT_EQ(m_host.m_picker.GetPickerColour(), RGB(255, 0, 0));
}

TEST_F(PickerTest, AHostThatDestroysTheButtonWhileItsPaletteIsOpen)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    // Set after the opening, so the button is destroyed from inside the palette's first preview,
    // while the palette is still handling the key.
    m_host.m_onPicker = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_PICKER_PREVIEW)
            m_host.m_picker.DestroyWindow();
    };
    PressKey(hPalette, VK_DOWN);
    ASSERT_FALSE(m_host.m_picker.IsWindow());
    // Removes the opening and the preview that set off the destruction; anything logged from here
    // on would come from the orphaned palette.
    m_host.m_sequence.Flush();
    // The palette goes on without its button, and its end tells nobody.
    PressKey(hPalette, VK_DOWN);
    PressKey(hPalette, VK_RETURN);
    EXPECT_EQ(FindPalette(), nullptr);
    EXPECT_TRUE(m_host.m_sequence.Entries().empty());
}

TEST_F(PickerTest, AHostThatDestroysItsDialogWhenTheChoiceIsMade)
{
    HWND hPalette = Open(m_host.m_picker);
    ASSERT_NE(hPalette, nullptr);
    m_host.m_onPicker = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_PICKER_CLOSED)
            m_host.DestroyWindow();  // takes the owned palette with it
    };
    PressKey(hPalette, VK_UP);    // the automatic box
    PressKey(hPalette, VK_DOWN);  // box 0, black
    PressKey(hPalette, VK_RETURN);
    Pump();
    EXPECT_EQ(FindPalette(), nullptr);
    EXPECT_FALSE(m_host.IsWindow());
    // The choice ends at the close: no accept reaches a dialog that is gone.
    const SeqMessage expected[] = {
        { WM_PICKER_OPENED, kPicker, RGB(255, 0, 0), IDC_PICKER },
        { WM_PICKER_PREVIEW, kPicker, CLR_DEFAULT, IDC_PICKER },
        { WM_PICKER_PREVIEW, kPicker, RGB(0, 0, 0), IDC_PICKER },
        { WM_PICKER_CLOSED, kPicker, RGB(0, 0, 0), IDC_PICKER },
    };
    // The log can still be read because it belongs to the C++ object, which outlives its window.
    EXPECT_SEQUENCE(m_host.m_sequence, expected);
}

}  // namespace
}  // namespace picker_tests
