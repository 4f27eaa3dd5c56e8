#pragma once
// A grid on paper: its rows as it shows them (the fields and notations, bytes or words in its
// byte order, the offset in the addresses, the symbol for control codes) on a printer's
// pages, in the grid's font scaled from the screen to the printer, under a header line with
// the title and "Page N of M". Pages are counted at once and drawn one at a time, when asked.
#include "QuadrilleCtrl.h"

#include "core/PageLayout.h"

class CQuadrillePages {
public:
    // Lays out the values nFirst to nLast of grid for the printable area of dcPrinter,
    // measuring there. The grid must outlive the pages and keep its block while they are drawn.
    void Layout(const CQuadrilleCtrl& grid, CDC& dcPrinter, const CString& strTitle, LONGLONG nFirst, LONGLONG nLast);
    LONGLONG GetPageCount() const { return m_pGrid ? m_layout.PageCount() : 0; }
    const qcore::PageLayout& GetLayout() const { return m_layout; }
    // The printer-sized font the pages are drawn in.
    const LOGFONTA& GetLogFont() const { return m_logFont; }

    // Draws page nPage (1 = the first) on dc in the printer's units, the printable area's top
    // left at 0,0. dc may be the printer's or one that is scaled to stand for it.
    void DrawPage(CDC& dc, LONGLONG nPage) const;

private:
    void DrawHeader(CDC& dc, LONGLONG nPage) const;
    void DrawNames(CDC& dc) const;
    void DrawRows(CDC& dc, LONGLONG nFirst, LONGLONG nEnd) const;

    const CQuadrilleCtrl* m_pGrid = nullptr;
    qcore::PageLayout m_layout;
    LOGFONTA m_logFont = {};
    CString m_strTitle;
    int m_nWidth = 0;     // of the printable area
    int m_nPenWidth = 1;  // a screen pixel's worth of lines
};
