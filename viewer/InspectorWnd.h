#pragma once
// CInspectorWnd: the data inspector's window. The bytes at the caret read as each type the
// inspector knows, one labelled box a type, and a switch between little- and big-endian order.
// With a writer, a value typed into a box goes back with Enter: text that is no value of its
// type is refused with the reason below the boxes and stays to be corrected; Escape brings the
// shown value back. Up, Down, Tab and Shift+Tab move between the boxes. The texts are Unicode.
#include "core/CharSet.h"
#include "core/Inspector.h"

#include "fw/Controls.h"
#include "fw/Gdi.h"
#include "fw/Wnd.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CInspectorWnd : public CWnd {
public:
    // Writes the bytes typed for a type at the caret; an empty text when they were written,
    // else why not.
    using Writer = std::function<std::string(const std::vector<std::uint8_t>& bytes)>;

    BOOL Create(CWnd* pParentWnd, UINT nID);

    // The values of the bytes at the caret: pBytes holds the first min(nAvailable, 16) of the
    // nAvailable bytes the data has from the caret on, shown in the characters of set.
    void ShowValues(const std::uint8_t* pBytes, std::uint64_t nAvailable, const qcore::CharSet& set);
    bool IsBigEndian() const { return m_bBigEndian; }
    void SetBigEndian(bool bBigEndian);
    // Without a writer the boxes are read-only.
    void SetWriter(Writer writer);

    // The box of type nType (a QIT_ code) and the message below the boxes, in UTF-8.
    std::string GetValueText(int nType) const;
    std::string GetMessageText() const;
    HWND GetValueBox(int nType) const { return m_hBoxes[nType]; }
    // The size that shows every row whole.
    CSize GetIdealSize() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnOrderClicked();
    DECLARE_MESSAGE_MAP()

private:
    // The rows' and the switch's places for a width.
    void Layout(int cx);
    // Box nType's value, or every box's, from the bytes held.
    void ShowValue(int nType);
    void ShowAll();
    // Makes the text typed into box nType the bytes at the caret, or says why not.
    void Commit(int nType);
    void ShowMessage(const std::string& strMessage);
    int TypeOfBox(HWND hWnd) const;

    bool m_bBigEndian = false;
    Writer m_writer;
    std::vector<std::uint8_t> m_bytes;
    std::uint64_t m_nAvailable = 0;
    qcore::CharSet m_set;
    CFontHandle m_font;
    int m_cyRow = 0;
    int m_cxLabel = 0;
    int m_cxValue = 0;
    CButton m_wndLittle;
    CButton m_wndBig;
    // Plain Unicode controls: children of this window, which the system destroys with it.
    HWND m_hLabels[QIT_COUNT] = {};
    HWND m_hBoxes[QIT_COUNT] = {};
    HWND m_hMessage = nullptr;
};
