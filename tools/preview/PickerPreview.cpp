// A small host with two colour pickers on a dialog: one picks a fill colour, one the colour of
// its caption. Used for screenshots of the picker.
//   quadrille_picker_preview [drop]   drop: opens the first picker's palette at once
#include "ColourPicker.h"
#include "PickerPreview.h"

#include "fw/DataExchange.h"

#include <cstring>

namespace {

class CPickerPreview : public CDialog {
public:
    explicit CPickerPreview(bool bDrop) : CDialog(IDD_PICKER_PREVIEW), m_bDrop(bDrop) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_textPicker.SetPickerColour(RGB(0, 0, 255));
        if (m_bDrop)
            m_fillPicker.PostMessage(BM_CLICK);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_FILL_PICKER, m_fillPicker);
        DDX_Control(pDX, IDC_TEXT_PICKER, m_textPicker);
        DDX_PickerColour(pDX, IDC_FILL_PICKER, m_fill);
    }

private:
    // The text picker's swatch stays the button face; its caption takes the colour.
    class CTextPicker : public CColourPicker {
    public:
        CTextPicker() { m_target = PICK_TEXT; }
    };
    CColourPicker m_fillPicker;
    CTextPicker m_textPicker;
    COLORREF m_fill = RGB(255, 104, 32);
    bool m_bDrop;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CPickerPreview dialog(__argc > 1 && std::strcmp(__argv[1], "drop") == 0);
    return dialog.DoModal() == IDOK ? 0 : 1;
}
