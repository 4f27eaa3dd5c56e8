#pragma once
// A host window that logs the control's notifications, and a control whose state a test can see.
#include "MessageSequence.h"
#include "NotifyLog.h"
#include "QuadrilleCtrl.h"
#include "TestWindows.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace control_tests {

using testing_support::Notice;

constexpr UINT IDC_GRID = 1001;
constexpr UINT IDD_GRID_DIALOG = 200;
constexpr UINT IDR_GRID_MENU = 300;
constexpr UINT IDR_EMPTY_MENU = 301;
constexpr UINT IDD_OFFSET_DIALOG = 201;
constexpr UINT IDC_OFFSET = 1032;

// Input as the message loop delivers it: posted, then pumped through PreTranslateMessage.
void TypeText(HWND hWnd, const char* pszText);
void PressKey(HWND hWnd, UINT nVirtKey);
using testing_support::SetModifiers;

// Every WM_NOTIFY the host receives, with the header checked against the sender.
class CNotifyHost : public testing_support::CTestFrame {
public:
    struct Entry {
        Notice notice;
        HWND hwndFrom;
        UINT_PTR idFrom;
        WPARAM wParam;
    };
    std::vector<Entry> m_entries;
    // The 64-bit notices a host's source gets, in order, apart from the int ones.
    struct WideNotice {
        UINT nCode;
        LONGLONG nIndex;
        LONGLONG nLast;  // the record's nLast, or the menu's part
        UINT nValue;
        bool operator==(const WideNotice& o) const
        {
            return nCode == o.nCode && nIndex == o.nIndex && nLast == o.nLast && nValue == o.nValue;
        }
    };
    std::vector<WideNotice> m_wide;
    // The same notifications and commands as messages: sent or posted, with their parameters.
    testing_support::CMessageSequence m_sequence;
    // Runs inside the notification, as a host's handler would.
    std::function<void(const NMHDR*)> m_onNotify;

    std::vector<Notice> Notices() const;
    // The notices of one code, for tests about that kind alone.
    std::vector<Notice> NoticesOf(UINT nCode) const;
    void Clear()
    {
        m_entries.clear();
        m_wide.clear();
        m_sequence.Flush();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY || message == WM_COMMAND)
            m_sequence.Log(m_hWnd, message, wParam, lParam);
        return CTestFrame::WindowProc(message, wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Commands are logged too, as notices with code WM_COMMAND and the identifier as index.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The control with its protected state in view, and a stand-in for the first layout.
class CProbeCtrl : public CQuadrilleCtrl {
public:
    using CQuadrilleCtrl::m_nTextPathLimit;
    using CQuadrilleCtrl::m_data;
    using CQuadrilleCtrl::m_caret;
    using CQuadrilleCtrl::m_hover;
    using CQuadrilleCtrl::m_edit;
    using CQuadrilleCtrl::GetEditor;
    using CQuadrilleCtrl::m_look;
    using CQuadrilleCtrl::m_block;
    using CQuadrilleCtrl::m_contextMenu;
    using CQuadrilleCtrl::m_font;
    using CQuadrilleCtrl::m_hNotifyWnd;
    using CQuadrilleCtrl::LayoutGrid;
    using CQuadrilleCtrl::MeasureFont;
    using CQuadrilleCtrl::MeasurePitch;
    using CQuadrilleCtrl::m_wndScrollBar;
    using CQuadrilleCtrl::m_thumb;
    using CQuadrilleCtrl::m_wndToolTip;
    // The last layout's measures and rectangles.
    int ValuesPerRow() const { return m_geometry.nValuesPerRow; }
    int ValuesPerPage() const { return m_geometry.nValuesPerPage; }
    int CharWidth() const { return m_geometry.nCharWidth; }
    int RowHeight() const { return m_geometry.nRowHeight; }
    CRect BarRect() const { return Rect(m_geometry.rcBar); }
    CRect ValueAreaRect() const { return Rect(m_geometry.rcValueArea); }
    CRect FieldRect(int nField) const { return Rect(m_geometry.rcField[nField]); }
    HWND EditorWindow() const { return GetEditor() ? GetEditor()->m_hWnd : nullptr; }
    CString EditorText() const
    {
        CString str;
        if (CValueEdit* pEdit = GetEditor())
            pEdit->GetWindowText(str);
        return str;
    }

    // Rows as a layout of R values per row and P values per page would leave them.
    void AssumeLayout(int nValuesPerRow, int nValuesPerPage)
    {
        m_geometry.nValuesPerRow = nValuesPerRow;
        m_geometry.nValuesPerPage = nValuesPerPage;
    }

private:
    static CRect Rect(const qcore::Rect& rc) { return CRect(rc.left, rc.top, rc.right, rc.bottom); }
};

// A host frame with a control child, notifications enabled.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Shows the host and paints the control, so that the layout exists.
    void ShowAndPaint();
    // Sizes the control so that a paint gives exactly nValuesPerRow values in each of nRows
    // whole rows, with the style and font it has now, then paints.
    void ArrangeGrid(int nValuesPerRow, int nRows);
    // Mouse input at client coordinates of the control, posted and pumped.
    void MouseMove(CPoint pt);
    void MouseAt(UINT nMessage, CPoint pt);
    CPoint CenterOf(int nIndex, int nPart) const;

    CNotifyHost m_host;
    CProbeCtrl* m_pCtrl = nullptr;
    BYTE m_data[256];
};

}  // namespace control_tests
