#pragma once
// The demo dialog made from its real template and resources, modeless so that a test can
// reach into it between inputs, with input posted through the layer's message loop.
#include "DemoApp.h"
#include "DemoDlg.h"
#include "MessageSequence.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace demo_tests {

class CProbeDemoDlg : public CDemoDlg {
public:
    using CDemoDlg::m_bEnable;
    using CDemoDlg::m_colourButtons;
    using CDemoDlg::m_data;
    using CDemoDlg::m_hIcon;
    using CDemoDlg::m_menuIndex;
    using CDemoDlg::m_offsetEdit;
    using CDemoDlg::m_pGrid;
    using CDemoDlg::m_reference;
    using CDemoDlg::m_tipFont;

    // The keys that reached the dialog's own pre-translation: those the windows under it let go on.
    std::vector<UINT> m_keysPassedOn;
    // Every WM_NOTIFY and WM_COMMAND the dialog receives, sent or posted.
    testing_support::CMessageSequence m_sequence;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_keysPassedOn.push_back(static_cast<UINT>(pMsg->wParam));
        return CDemoDlg::PreTranslateMessage(pMsg);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY || message == WM_COMMAND)
            m_sequence.Log(m_hWnd, message, wParam, lParam);
        return CDemoDlg::WindowProc(message, wParam, lParam);
    }
};

// The picker of a colour button, found by its identifier.
CColourPicker& PickerOf(CProbeDemoDlg& dialog, int nID);
// The control's in-place editor, or null when none is open.
HWND EditorOf(const CQuadrilleCtrl& grid);
// Keys and characters as input delivers them to the window with the focus (or hWnd).
void PressKey(HWND hWnd, UINT nVirtKey);
void TypeText(HWND hWnd, const char* pszText);
// A mouse message at a point of the control's client area, the pointer really there too.
void MouseAt(CQuadrilleCtrl& grid, UINT nMessage, CPoint pt, WPARAM keys = 0);
CPoint CentreOf(const CQuadrilleCtrl& grid, int nIndex, int nPart);

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    CQuadrilleCtrl& Grid() { return *m_dlg.m_pGrid; }
    // A click on a button or box of the dialog, as BN_CLICKED reaches the dialog.
    void Click(int nID);
    // Edits value nIndex in the hexadecimal field: double-click, type, Enter.
    void EditHex(int nIndex, const char* pszText);

    CDemoApp m_app;  // the program's application object: help and the main window
    CProbeDemoDlg m_dlg;
};

}  // namespace demo_tests
