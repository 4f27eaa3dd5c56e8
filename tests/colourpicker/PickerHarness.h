#pragma once
// A dialog hosting pickers on push buttons of its template, logging every picker message it
// receives and every click it sees, and the helpers that drive an open palette.
#define IDD_PICKER_HOST 100
#define IDC_PICKER 1001          // 50 x 12 dialog units
#define IDC_PICKER_NARROW 1002   // 10 x 12: narrower than its arrow needs
#define IDC_PICKER_CAPTION 1003  // 80 x 12, caption "Text", picks the caption's colour

#ifndef RC_INVOKED
#include "ColourPicker.h"
#include "MessageSequence.h"
#include "TestWindows.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace picker_tests {

using testing_support::SeqMessage;
// A picker message as its parent receives it: sent, with the colour and the button's identifier.
constexpr UINT kPicker = testing_support::kSent | testing_support::kWParam | testing_support::kLParam;

// A picker with its state in view; the target and hover tracking are fixed at construction.
class CProbePicker : public CColourPicker {
public:
    explicit CProbePicker(int nTarget = PICK_FILL, BOOL bTrackHover = FALSE)
    {
        m_target = nTarget;
        m_trackHover = bTrackHover;
    }
    using CColourPicker::m_arrowBox;
    using CColourPicker::m_captionColour;
    using CColourPicker::m_dropped;
    using CColourPicker::m_fillColour;
};

class CPickerHost : public CDialog {
public:
    CPickerHost() : CDialog(IDD_PICKER_HOST) {}
    CProbePicker m_picker;
    CProbePicker m_narrow;
    CProbePicker m_caption{ PICK_TEXT };
    COLORREF m_colour = RGB(255, 0, 0);  // the first picker's colour, by data exchange
    // The picker messages, and the clicks of picker buttons that reach the dialog itself.
    testing_support::CMessageSequence m_sequence;
    // Runs inside each picker message, as a host's handler would.
    std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> m_onPicker;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPickerClicked(UINT nID);
    DECLARE_MESSAGE_MAP()
};

// The palette window open on this thread, or null.
HWND FindPalette();
// Centre of a box, in the palette's client coordinates.
CPoint BoxCentre(HWND hPalette, int nBox);
// A key or a pointer move as input delivers them, through the message loop.
void PressKey(HWND hPalette, UINT nVirtKey);
void MoveTo(HWND hPalette, CPoint ptClient);
// Releases the mouse button with the pointer at a point of the palette's client area.
void ReleaseAt(HWND hPalette, CPoint ptClient);

// Compares the whole log with what a host receives for one choice, in order: the opening
// colour, each colour previewed, then the close and the end, both with the colour the choice
// ended with; then flushes the log.
::testing::AssertionResult ReceivedChoice(testing_support::CMessageSequence& seq, COLORREF opening,
                                          std::initializer_list<COLORREF> previews, UINT nEnd, COLORREF result,
                                          UINT nId = IDC_PICKER);

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Clicks the picker and gives the palette it opened (null when none did).
    HWND Open(CColourPicker& picker);

    CPickerHost m_host;
};

}  // namespace picker_tests
#endif
