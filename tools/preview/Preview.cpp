// A small host window holding the control with the demo's set-up: bytes 0-255, a reference
// block of zeros (so every value but 0 shows as changed), style 0x452F23, '.' for control
// codes. Used for screenshots of the control on its own.
//   quadrille_preview [STYLE [WIDTH HEIGHT]]   STYLE in hexadecimal
#include "QuadrilleCtrl.h"

#include "fw/MessageLoop.h"

#include <cstdlib>

namespace {

class CPreviewFrame : public CWnd {
public:
    CQuadrilleCtrl m_grid;
    BYTE m_data[256] = {};
    BYTE m_reference[256] = {};

protected:
    void OnSize(UINT, int cx, int cy)
    {
        if (m_grid.m_hWnd)
            m_grid.MoveWindow(0, 0, cx, cy);
    }
    void OnDestroy() { ::PostQuitMessage(0); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreviewFrame, CWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int nCmdShow)
{
    DWORD dwStyle = 0x452F23;
    int cx = 640, cy = 400;
    if (__argc > 1)
        dwStyle = std::strtoul(__argv[1], nullptr, 16);
    if (__argc > 3) {
        cx = std::atoi(__argv[2]);
        cy = std::atoi(__argv[3]);
    }
    CPreviewFrame frame;
    for (int i = 0; i < 256; ++i)
        frame.m_data[i] = static_cast<BYTE>(i);
    RECT rc = { 0, 0, cx, cy };
    ::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
    if (!frame.CreateEx(0, nullptr, "Quadrille", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                        CRect(20, 20, 20 + rc.right - rc.left, 20 + rc.bottom - rc.top), nullptr, 0))
        return 1;
    frame.m_grid.Create(CRect(0, 0, cx, cy), &frame, 1);
    frame.m_grid.SetGridStyle(dwStyle, FALSE);
    frame.m_grid.SetSpecialChar('.', FALSE);
    frame.m_grid.SetData(256, frame.m_data, frame.m_reference, TRUE);
    frame.m_grid.EnableNotify(TRUE);
    frame.m_grid.SetTooltipFormat(
        "Address: %R Hex%n------ Data -------%nHex:%t%H%nDec:%t%D%nOct:%t%O%nBin:%t%B%nAscii:%t%A", TRUE);
    LOGFONTA lf = {};
    lf.lfHeight = -11;
    lstrcpyA(lf.lfFaceName, "Courier");
    static CFont tipFont;
    tipFont.CreateFontIndirect(&lf);
    frame.m_grid.GetTooltipCtrl()->SetFont(&tipFont);
    frame.ShowWindow(nCmdShow);
    frame.m_grid.SetFocus();
    return AfxRunMessageLoop();
}
