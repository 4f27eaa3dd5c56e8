#pragma once
// CStatisticsWnd: two pictures of the bytes, drawn with GDI in the window's own pixels, so that
// they are sharp at any DPI. Above, the histogram of the 256 byte values of the selection or of
// the whole file, on a logarithmic or a linear scale, with the value under the pointer named
// with its count and share; below, the entropy strip along the whole file, a column a slice
// coloured by its entropy (0 to 8 bits a byte, with a legend), the bytes the grid shows marked
// above and below it. A click on the strip asks the owner to show that place.
#include "core/Statistics.h"
#include "fw/DC.h"
#include "fw/Gdi.h"
#include "fw/Wnd.h"

class CStatisticsWnd : public CWnd {
public:
    // What the window tells its owner.
    class IOwner {
    public:
        virtual ~IOwner() = default;
        // A click on the strip at the place of byte nPosition.
        virtual void OnStripClicked(std::uint64_t nPosition) = 0;
        // A while after the strip took another width, or after DelayRecount: a count may start.
        virtual void OnRecountDue() = 0;
        // The right button or the menu key at ptScreen.
        virtual void OnContextMenu(CPoint ptScreen) = 0;
    };

    // One count's figures, or how far it is. The range is the bytes counted, the whole file
    // for the strip.
    struct Figures {
        enum State { none, counting, counted };
        State nState = none;
        std::uint64_t nFirst = 0;
        std::uint64_t nLength = 0;
        qcore::ByteStatistics stats;  // counted: as the count ended, stopped or not
        bool bOutdated = false;       // the bytes changed since: a count is due
    };

    explicit CStatisticsWnd(IOwner& owner) : m_owner(owner) {}
    BOOL Create(CWnd* pParent, UINT nID);

    // The file's figures (the strip, and the histogram without a selection), and the
    // selection's (state none without a selection of two bytes or more).
    void SetFileFigures(Figures figures);
    void SetSelectionFigures(Figures figures);
    const Figures& GetFileFigures() const { return m_file; }
    const Figures& GetSelectionFigures() const { return m_selection; }
    // The bytes changed since the figures were counted: they are shown until counted again.
    void MarkOutdated();
    // The bytes the grid shows, marked along the strip.
    void SetShownBytes(std::uint64_t nFirst, std::uint64_t nEnd);
    void SetLogScale(bool bLog);
    bool IsLogScale() const { return m_bLog; }
    // Asks the owner for a count a moment from now; a later call moves the moment on.
    void DelayRecount();

    // Where the pictures lie in the client area: the histogram's bars and the strip's columns
    // (its width is the slices a count wants).
    CRect GetHistogramRect() const { return m_layout.rcHistogram; }
    CRect GetStripRect() const { return m_layout.rcStrip; }
    // The band above the strip where the shown bytes are marked (the same below it).
    CRect GetMarkBandRect() const { return m_layout.rcMarkAbove; }
    // The line under the histogram: the value under the pointer, or how the count stands.
    CString GetInfoText() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    // At a new DPI the text, the margins and the parts are measured again.
    void ScaleToDpi(UINT nDpi);
    DECLARE_MESSAGE_MAP()

private:
    // The parts of the client area, from the font and the DPI.
    struct Layout {
        int nLine = 0;  // a line of text
        CRect rcTitle, rcHistogram, rcAxis, rcInfo, rcStripTitle, rcMarkAbove, rcStrip, rcMarkBelow, rcLegend,
            rcLegendText;
    };
    void Measure();
    // The figures the histogram shows: the selection's, when there is one.
    const Figures& HistogramFigures() const { return m_selection.nState != Figures::none ? m_selection : m_file; }
    void Draw(CDC& dc) const;
    void DrawHistogram(CDC& dc) const;
    void DrawStrip(CDC& dc) const;
    void DrawLegend(CDC& dc) const;
    void SetHover(int nValue);

    IOwner& m_owner;
    UINT m_nDpi = 0;  // the DPI the font and the parts are measured at
    CFont m_font;
    Layout m_layout;
    Figures m_file;
    Figures m_selection;
    std::uint64_t m_nShownFirst = 0;
    std::uint64_t m_nShownEnd = 0;
    bool m_bLog = true;
    int m_nHover = -1;  // the value under the pointer
    bool m_bTracking = false;
};
