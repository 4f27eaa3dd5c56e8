#pragma once
// The data inspector in a docking pane beside the grid (View > Data Inspector): the bytes at
// the caret as every type the inspector knows, in the grid's character set and the byte order
// the pane's switch chooses, which Folio keeps. It follows the caret and the bytes as the
// message loop goes idle.
#include "FolioFeature.h"
#include "InspectorWnd.h"

#include "fw/CmdUI.h"
#include "fw/PaneBar.h"

#include <cstdint>

class CInspectorFeature : public CFolioFeature {
public:
    explicit CInspectorFeature(CFolioView& view);
    ~CInspectorFeature() override;

    BOOL IsShown() const { return m_pane.m_hWnd && m_pane.IsWindowVisible(); }
    // The pane's window, once View > Data Inspector has made it.
    CInspectorWnd* GetInspector() { return m_wndInspector.m_hWnd ? &m_wndInspector : nullptr; }
    CPaneBar& GetPane() { return m_pane; }

protected:
    afx_msg void OnViewInspector();
    afx_msg void OnUpdateViewInspector(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // What the pane shows: the caret's place, the bytes there, the set and the order.
    struct Shown {
        std::uint64_t nPosition = 0;
        std::uint64_t nAvailable = 0;
        std::uint8_t bytes[qcore::kInspectorBytes] = {};
        int nCharSet = -1;
        bool operator==(const Shown& o) const;
    };
    bool CreatePane();
    // Shows the values at the caret when they differ from those shown.
    void Refresh();

    CPaneBar m_pane;
    CInspectorWnd m_wndInspector;
    Shown m_shown;
    bool m_bBigEndian = false;
    UINT_PTR m_nIdleCookie = 0;
};
