#pragma once
// CQuadrilleCtrl: a child window that shows bytes of its host as a grid of values, in up to six
// fields (address, hexadecimal, decimal, binary, octal, character), with a control bar, a
// field-name row, changed-value colouring, caret and range selection and in-place editing.
// The bytes are a block of the host's memory (SetData) or a source of any size that the control
// reads a screen at a time (SetSource). The control never writes them: it reports edits,
// scrolling, selections and context-menu requests to a notification window, and the host stores
// what it wants.
//
// This is the one header a host includes.
#include "ValueEdit.h"
#include "core/AccessibleText.h"
#include "core/BlockSource.h"
#include "core/ByteWindow.h"
#include "core/CellTextTable.h"
#include "core/CharSet.h"
#include "core/FieldRow.h"
#include "core/Geometry.h"
#include "core/GridCodes.h"
#include "core/QuadrilleSource.h"
#include "core/RowMemo.h"
#include "core/ScrollMap.h"
#include "fw/Controls.h"
#include "fw/DC.h"
#include "fw/Gdi.h"
#include "fw/Menu.h"
#include "fw/String.h"
#include "fw/Wnd.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>


// The most bytes Copy puts on the clipboard: their text is several times larger.
constexpr ULONGLONG QC_MAX_COPY_BYTES = 64ull << 20;

// WM_NOTIFY codes the control sends to its notification window.
constexpr UINT QCN_VALUE_CHANGED = 0x464;      // NMQUADRILLE: nIndex edited, nValue its new value
constexpr UINT QCN_TOP_INDEX_CHANGED = 0x465;  // NMQUADRILLE: nIndex the new first shown value
constexpr UINT QCN_CONTEXT_MENU = 0x466;       // NMQUADRILLEMENU: the popup about to be shown
constexpr UINT QCN_SELECTION_MADE = 0x467;     // NMQUADRILLE: nIndex first, nValue last selected

struct NMQUADRILLE {
    NMHDR hdr;
    int nIndex;
    int nValue;
};

struct NMQUADRILLEMENU {
    NMHDR hdr;
    HMENU hMenu;  // first popup of the context menu, or null when it has none (nothing is shown)
    int nPart;    // hit code of the cell under the mouse, QCH_HEX to QCH_ASCII
    int nIndex;   // value index under the mouse
};

// The same notices for a host that gave a source (SetSource), with 64-bit positions; such a
// host receives these codes instead of the four above.
constexpr UINT QCN_VALUE_CHANGED64 = 0x470;      // NMQUADRILLE64: nIndex edited, nValue its new value
constexpr UINT QCN_TOP_INDEX_CHANGED64 = 0x471;  // NMQUADRILLE64: nIndex the new first shown value
constexpr UINT QCN_CONTEXT_MENU64 = 0x472;       // NMQUADRILLEMENU64: the popup about to be shown
constexpr UINT QCN_SELECTION_MADE64 = 0x473;     // NMQUADRILLE64: nIndex first, nLast last selected

struct NMQUADRILLE64 {
    NMHDR hdr;
    LONGLONG nIndex;
    LONGLONG nLast;  // the range's last value for QCN_SELECTION_MADE64, else nIndex
    UINT nValue;     // the new value for QCN_VALUE_CHANGED64, else 0
};

struct NMQUADRILLEMENU64 {
    NMHDR hdr;
    HMENU hMenu;
    int nPart;
    LONGLONG nIndex;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(NMQUADRILLE) == 20, "NMQUADRILLE is 20 bytes on 32-bit Windows");
static_assert(sizeof(NMQUADRILLEMENU) == 24, "NMQUADRILLEMENU is 24 bytes on 32-bit Windows");
static_assert(sizeof(NMQUADRILLE64) == 40, "NMQUADRILLE64 is 40 bytes on 32-bit Windows");
static_assert(sizeof(NMQUADRILLEMENU64) == 32, "NMQUADRILLEMENU64 is 32 bytes on 32-bit Windows");
#endif
#if defined(_WIN64)
static_assert(sizeof(NMQUADRILLE64) == 48, "NMQUADRILLE64 is 48 bytes on 64-bit Windows");
static_assert(sizeof(NMQUADRILLEMENU64) == 48, "NMQUADRILLEMENU64 is 48 bytes on 64-bit Windows");
#endif

class CGlyphCanvas;
class CGridAccessible;
namespace qcore {
struct Selection;
}

class CQuadrilleCtrl : public CWnd {
public:
    CQuadrilleCtrl();
    ~CQuadrilleCtrl() override;

    // Registers the window class "MFCQuadrilleCtrl" once per process; throws
    // CResourceException* when that fails. Every constructor calls it, so a dialog template may
    // name the class once one object exists.
    static BOOL RegisterWindowClass();
    using CWnd::Create;
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    // Resets every member to its start state; runs when the window is created or subclassed.
    BOOL InitControl();

    // Block, offset and scrolling. The blocks stay the host's: they must live while shown, and
    // the host calls SetData again when it replaces or resizes them. A null pReference makes
    // the data block its own reference; a null pData reads as zeros.
    void SetData(int nByteCount, BYTE* pData, BYTE* pReference, BOOL bRedraw = TRUE);
    void SetOffsetAddress(int nOffset, BOOL bRedraw = TRUE);
    int GetOffsetAddress() const { return ClampToInt(m_data.nOffsetAddress); }
    void SetTopIndex(int nIndex, BOOL bRedraw = TRUE) { SetTopIndex64(nIndex, bRedraw); }
    int GetTopIndex() const { return ClampToInt(m_caret.nTopIndex); }
    BOOL EnsureVisible(int nIndex) { return EnsureVisible64(nIndex); }

    // Bytes of any size, read through the host's source a screen at a time (instead of a
    // block). The source stays the host's and must live while shown; null shows nothing. The
    // host tells the control when bytes or the size changed; until then a read that comes back
    // short shows its cells as unreadable. Such a host receives the 64-bit notices (QCN_...64)
    // and uses the 64-bit calls below; the int calls give what fits an int.
    void SetSource(IQuadrilleSource* pSource, BOOL bRedraw = TRUE);
    IQuadrilleSource* GetSource() const { return m_data.bHostSource ? m_data.pSource : nullptr; }
    void NotifySourceChanged(ULONGLONG nPosition, ULONGLONG nCount);
    void NotifySourceSizeChanged();
    void SetOffsetAddress64(LONGLONG nOffset, BOOL bRedraw = TRUE);
    LONGLONG GetOffsetAddress64() const { return m_data.nOffsetAddress; }
    void SetTopIndex64(LONGLONG nIndex, BOOL bRedraw = TRUE);
    LONGLONG GetTopIndex64() const { return m_caret.nTopIndex; }
    BOOL EnsureVisible64(LONGLONG nIndex);
    void SetSelection64(LONGLONG nFirst, LONGLONG nLast, BOOL bRedraw = TRUE);
    void GetSelection64(LONGLONG& nFirst, LONGLONG& nLast) const;
    LONGLONG GetCurrentIndex64() const;
    LONGLONG GetValueCount64() const { return m_data.nValueCount; }
    BOOL IsSelected64(LONGLONG nIndex) const { return m_caret.nSelFirst <= nIndex && nIndex <= m_caret.nSelLast; }
    int GetValue64(LONGLONG nIndex, BOOL bFromData, int nOrder = QCO_BY_STYLE, int nBytes = 0) const;
    // Whether every byte of value nIndex could be read from the source.
    BOOL IsValueReadable(LONGLONG nIndex) const;
    int HitTest64(CPoint pt, LONGLONG& nIndex) const;
    CRect GetPartRect64(LONGLONG nIndex, int nPart) const;
    void BeginEdit64(LONGLONG nIndex, int nPart);
    CString BuildTooltipText64(LONGLONG nIndex) const;
    // Selects values nFirst to nLast (in either order), whatever the selecting style: a host's
    // own choice, such as a match it found. The user's mouse and Shift keys select ranges only
    // with QCS_SELECTING. Nothing changes for an end outside the block.
    void SelectRange64(LONGLONG nFirst, LONGLONG nLast, BOOL bRedraw = TRUE);
    void SelectAll(BOOL bRedraw = TRUE) { SelectRange64(0, m_data.nValueCount - 1, bRedraw); }
    // Puts the selection's bytes on the clipboard as hexadecimal text, rows of the width shown
    // ("00 01 02 ..."), with the raw bytes beside it in GetBytesClipboardFormat(); WM_COPY does
    // the same. FALSE, and the clipboard as it was, when the selection is larger than
    // QC_MAX_COPY_BYTES, cannot be read whole, or memory is short.
    BOOL Copy();
    // The clipboard format of raw bytes copied from a grid, beside their text ("Quadrille Bytes").
    static UINT GetBytesClipboardFormat();
    // Reads nCount values from nFirst into window, as a paint does (for printing and copying).
    void ReadValues(qcore::ByteWindow& window, LONGLONG nFirst, LONGLONG nCount) const;
    // The characters the character field draws for nCount values from nFirst, read into
    // window: a character, the symbol, or kContinuation for a byte that continues a character
    // drawn before it.
    static constexpr char32_t kContinuation = 0xFFFFFFFF;
    void GetDrawnChars(const qcore::ByteWindow& window, LONGLONG nFirst, int nCount, std::u32string& chars) const;

    // The character set of the character field, the bar's character item, the tooltip's %A
    // and printing (a QCCS_ code; the system's single-byte code page by default, as always).
    void SetCharSet(int nCharSet, BOOL bRedraw = TRUE);
    int GetCharSet() const { return m_charSet.GetId(); }
    const qcore::CharSet& GetCharSetTable() const { return m_charSet; }
    // Values marked in every field (a host's bookmarks), in any order; and their colour.
    void SetBookmarks(const std::vector<LONGLONG>& values, BOOL bRedraw = TRUE);
    const std::vector<LONGLONG>& GetBookmarks() const { return m_bookmarks; }
    BOOL IsBookmarked(LONGLONG nIndex) const;
    void SetBookmarkColor(COLORREF cr, BOOL bRedraw = TRUE);
    COLORREF GetBookmarkColor() const { return m_look.crBookmark; }
    // Values a row: a fixed count (the columns that do not fit are cut off at the right), or
    // 0, as many as fit the width, as always.
    void SetValuesPerRow(int nValues, BOOL bRedraw = TRUE);
    int GetValuesPerRow() const { return m_look.nValuesPerRow; }

    // Style bits (QCS_...).
    void ModifyGridStyle(DWORD dwAdd, DWORD dwRemove, BOOL bRedraw = TRUE);
    void SetGridStyle(DWORD dwStyle, BOOL bRedraw = TRUE);
    void SetDefaultGridStyle(BOOL bRedraw = TRUE);
    DWORD GetGridStyle() const { return m_dwGridStyle; }
    void SetReadOnly(BOOL bReadOnly);
    BOOL IsReadOnly() const { return (m_dwGridStyle & QCS_READ_ONLY) != 0; }
    void SetSelecting(BOOL bAllow);
    BOOL IsSelecting() const { return (m_dwGridStyle & QCS_SELECTING) != 0; }
    void SetTrackMouse(BOOL bTrack, BOOL bRedraw = TRUE);
    BOOL IsTrackMouse() const { return (m_dwGridStyle & QCS_TRACK_MOUSE) != 0; }

    // Colours (QCC_...), the symbol for codes below 32, and the font. A colour the host set
    // stays as set; CLR_DEFAULT (or SetDefaultColors) gives an index back its default, which
    // follows the system's colours as they change, and with a high-contrast theme on is a
    // system colour throughout.
    COLORREF SetColor(int nIndex, COLORREF cr, BOOL bRedraw = TRUE);
    COLORREF GetColor(int nIndex) const;
    BOOL IsDefaultColor(int nIndex) const { return nIndex >= 0 && nIndex < QCC_COUNT && !m_look.hostColors.test(static_cast<size_t>(nIndex)); }
    void SetDefaultColors(BOOL bRedraw = TRUE);
    void SetSpecialChar(char ch, BOOL bRedraw = TRUE);
    char GetSpecialChar() const { return m_look.chSpecial; }  // 0: the codes themselves
    BOOL SetGridFont(CFont* pFont, BOOL bRedraw = TRUE);
    BOOL SetGridFont(const LOGFONTA* pLogFont, BOOL bRedraw = TRUE);
    BOOL SetGridFont(LPCTSTR lpszFaceName, int nPointSize, BOOL bUnderline, BOOL bBold, BOOL bStrikeOut,
                     BOOL bItalic, BOOL bRedraw = TRUE);
    BOOL SetDefaultGridFont(BOOL bRedraw = TRUE);
    // The DPI the grid is shown and measured at: its window's, and after WM_DPICHANGED the
    // DPI that message gives. A font set by the host is taken as made for this DPI; at
    // another the grid makes it again at that DPI's size.
    UINT GetGridDpi() const;

    // Selection (the caret is a one-value selection), context menu, notifications, editor.
    void SetSelection(int nFirst, int nLast, BOOL bRedraw = TRUE) { SetSelection64(nFirst, nLast, bRedraw); }
    void GetSelection(int& nFirst, int& nLast) const;
    BOOL IsSelected(int nIndex) const { return IsSelected64(nIndex); }
    int GetCurrentIndex() const { return ClampToInt(GetCurrentIndex64()); }
    BOOL SetContextMenu(UINT nMenuId, BOOL bRedraw = TRUE);
    void EnableNotify(BOOL bEnable);
    void SetNotifyWindow(HWND hWnd) { m_hNotifyWnd = hWnd; }
    BOOL IsNotifyEnabled() const { return m_hNotifyWnd != nullptr; }
    BOOL CancelEdit();
    // Opens the in-place editor on value nIndex in part nPart (a QCH_ code); -1 keeps the
    // index or part of the last edit. Nothing opens on a read-only value or outside the block.
    void BeginEdit(int nIndex, int nPart) { BeginEdit64(nIndex, nPart); }
    // Takes the editor's value: an address moves the caret, any other part is reported with
    // QCN_VALUE_CHANGED when its text changed. FALSE (editor left open) while out of range.
    BOOL CommitEdit(UINT nValue, BOOL bClose);

    // Tooltips: the format (empty: no tip) expanded for the value under the mouse.
    void SetTooltipFormat(const CString& strFormat, BOOL bActivate = TRUE);
    void SetTooltipFormat(UINT nStringId, BOOL bActivate = TRUE);
    const CString& GetTooltipFormat() const { return m_look.strTooltipFormat; }
    void ActivateTooltip(BOOL bActivate);
    CToolTipCtrl* GetTooltipCtrl();
    CString BuildTooltipText(int nIndex) const { return BuildTooltipText64(nIndex); }
    void UpdateTooltip();

    // Keyboard navigation: a navigation action (QEA_...), from the editor after committing its
    // value; a switch of the editor into a control-bar item; the order of the editable fields.
    void MoveCaret(int nAction, BOOL bFromEditor, UINT nValue);
    BOOL SwitchEditField(int nAction, BOOL bFromEditor);
    int NextEditField(int nPart) const;
    int PrevEditField(int nPart) const;

    // The tooltip relay, the context menu on the right button, and the keyboard shortcuts.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Values and their texts. GetValue reads value nIndex from the data block (bFromData) or
    // the reference block, in byte order nOrder (QCO_...) with nBytes bytes (1-4, 0 for the
    // natural size). Bytes past the end of the block are never read: a value that would reach
    // beyond it is made of the bytes that exist, in the same order.
    int GetValue(int nIndex, BOOL bFromData, int nOrder = QCO_BY_STYLE, int nBytes = 0) const
    {
        return GetValue64(nIndex, bFromData, nOrder, nBytes);
    }
    CString FormatValue(int nKind, int nValue, int nBytes = 0) const;
    // The text of a cell of field nField (QCF_...), framed by blanks; nValue is the address
    // for the address field.
    CString GetCellText(int nField, int nValue) const;
    // The address cell of value nIndex: the offset added, in the address field's digits.
    CString GetAddressText(LONGLONG nIndex) const;
    // The address of value nIndex: a block's as its int sum, a source's in 64 bits.
    ULONGLONG AddressOf(LONGLONG nIndex) const;

    // Geometry of the last layout: the place under a point (a QCH_ code, nIndex the value it
    // stands for) and the rectangle of a cell or control-bar item.
    int HitTest(CPoint pt, int& nIndex) const;
    CRect GetPartRect(int nIndex, int nPart) const { return GetPartRect64(nIndex, nPart); }
    BOOL IsPartShown(int nPart) const;
    int GetValuesPerPage() const;
    // The values a row shows now (0 before the first layout), fixed or fitted to the width.
    int GetShownValuesPerRow() const { return m_geometry.nValuesPerRow; }
    // What the layout reads: the style and each field's digit count; the values in the block
    // (words count whole words only) and the font the grid draws in.
    qcore::GridFormat GridFormat() const;
    int GetValueCount() const { return ClampToInt(m_data.nValueCount); }
    const CFont& GetGridFont() const { return m_font; }

    // Drawing outside a paint, on pDC or (null) on a window DC: the frame around the cell or
    // bar item under the mouse (bDraw FALSE forgets the rectangle and has what the frame
    // covered painted again), and the control bar's values for nIndex (-1: the current index).
    void DrawTrackRect(BOOL bDraw, CDC* pDC);
    void DrawBarValues(CDC* pDC, BOOL bDisabled, LONGLONG nIndex);

protected:
    // Child identifiers of the in-place editor and the scroll bar.
    static constexpr UINT kEditorId = 1;
    static constexpr UINT kScrollBarId = 100;

    // What an int call reports of a 64-bit position.
    static int ClampToInt(std::int64_t n) { return n > 0x7FFFFFFF ? 0x7FFFFFFF : n < -0x7FFFFFFF - 1 ? -0x7FFFFFFF - 1 : static_cast<int>(n); }

    // The bytes shown: a source (the host's, or the block SetData gave) and how they count.
    struct DataState {
        IQuadrilleSource* pSource = nullptr;
        bool bHostSource = false;       // the host gave a source: 64-bit notices
        std::int64_t nByteCount = 0;    // the size as last told; reads beyond it are never made
        std::int64_t nValueCount = 0;   // words count whole words only
        std::int64_t nOffsetAddress = 0;
    };
    // The rows and the caret: the first value shown, the selected range and its anchor.
    struct CaretState {
        std::int64_t nTopIndex = 0;
        std::int64_t nSelFirst = 0;
        std::int64_t nSelLast = 0;
        std::int64_t nSelAnchor = 0;
        std::int64_t nSelEnd = 0;  // the end that a drag or Shift moves; the anchor is the other
        bool bDragSelecting = false;
        bool bFocused = false;
    };
    // What the pointer is over: the part and value, the frame drawn around it, the value the
    // tooltip was made for, and whether a leave report is due.
    struct HoverState {
        int nPart = QCH_NONE;
        std::int64_t nIndex = -1;
        std::int64_t nTipIndex = -1;
        CRect rcTrack;
        bool bMouseTracked = false;
        int nWheelCarry = 0;  // a fine wheel's turn not yet scrolled
    };
    // The in-place editor, found by its window, and where it is or last was.
    struct EditState {
        HWND hWnd = nullptr;
        int nPart = -1;
        std::int64_t nIndex = -1;
    };
    // How the grid looks: colours (with the indices the host set, the others defaults that
    // follow the system's), the symbol for control codes, each field's digits, the tooltip's
    // format, the DPI and the font as it was given, at the DPI it was given for.
    struct Appearance {
        COLORREF crColors[QCC_COUNT] = {};
        std::bitset<QCC_COUNT> hostColors;
        COLORREF crDisabledText = {};
        COLORREF crDisabledBack = {};
        COLORREF crSelectedText = CLR_NONE;  // a selected value's text, where not its ink's
        COLORREF crBookmark = RGB(0, 0, 255);
        char chSpecial = 0;
        BYTE nFieldDigits[QCF_COUNT] = {};
        CString strTooltipFormat;
        int nValuesPerRow = 0;
        UINT nDpi = 0;
        LOGFONTA lfGiven = {};
        UINT nFontDpi = 0;
    };
    // The selection last reported to accessibility clients, and its moving end, which has the
    // focus.
    struct ReportedCaret {
        std::int64_t nFirst = -1;
        std::int64_t nLast = -1;
        std::int64_t nEnd = -1;
    };

    void PreSubclassWindow() override;
    // Colours: one index takes a colour; every index the host left at its default (and the
    // disabled colours) takes the system's colours as they are now.
    COLORREF ApplyColor(int nIndex, COLORREF cr, BOOL bRedraw);
    void UpdateDefaultColors(BOOL bRedraw);
    // Makes lf, a font for nFontDpi, the grid's font at its DPI, and keeps it as given; FALSE
    // (the old font kept) when no grid can be laid out in it.
    BOOL SetGridFontAt(const LOGFONTA& lf, UINT nFontDpi, BOOL bRedraw);
    // Makes lf the grid's font, if any grid can be laid out in it; FALSE keeps the old one.
    BOOL MakeGridFont(const LOGFONTA& lf, BOOL bRedraw);
    // Measures the grid at nDpi from now on: the given font made again at that DPI's size.
    void ScaleToDpi(UINT nDpi);
    // Accessibility clients hear of a caret or selection that moved, once the rows show it,
    // and of a value edited.
    void ReportCaret();
    void ReportValueChange(std::int64_t nIndex);
    // The accessible object's children: the values shown, child 1 the top row's first; a
    // value that is not shown is the grid itself (CHILDID_SELF), a child of no value -1.
    LONG AccessibleChildCount() const;
    LONG AccessibleChildOf(std::int64_t nIndex) const;
    std::int64_t AccessibleValueOf(LONG nChild) const;
    // What a client is told of value nIndex.
    qcore::SpokenValue SpokenValueOf(std::int64_t nIndex) const;
    // Takes a selection after its rules (nothing for an invalid one), the anchor at its first
    // value and the moving end at its last.
    void Select(const qcore::Selection& sel, BOOL bRedraw);
    // The in-place editor while its window exists, else null.
    CValueEdit* GetEditor() const;

    // The value count and digits after the byte count, the style or the offset changed.
    void CountValues();
    void UpdateDigits();
    // After the block or the style changed: no hover until the pointer moves, the caret on
    // the first shown value.
    void ForgetHover();
    void ResetCaret();
    // Shows the source from its start, after SetData or SetSource.
    void ShowSource(IQuadrilleSource* pSource, bool bHostSource, BOOL bRedraw);
    // Up to four bytes of value nIndex's place from the data or the reference, as a span.
    qcore::ByteSpan ReadValueBytes(std::int64_t nIndex, bool bFromData, std::uint8_t (&bytes)[4]) const;
    int ValueBytes() const { return (m_dwGridStyle & QCS_WORD_DATA) ? 2 : 1; }
    // The byte whose character value nIndex's character cell shows: a word's low byte.
    std::int64_t CharBytePosition(std::int64_t nIndex) const;
    // What a character cell draws: the character, the symbol (the host's, or the code itself),
    // or kContinuation.
    char32_t DrawnChar(const qcore::CharCell& cell) const;
    // The host's symbol for codes without a character, as a character; 0 when there is none.
    char32_t SymbolChar() const;
    // The cell of value nIndex in the character field, read from the source.
    qcore::CharCell CharCellOf(std::int64_t nIndex) const;

    // Layout: the character width and row height of the control's font on dc, then the
    // field columns, the control bar, the field-name row (returned) and the value rows.
    void MeasureFont(CDC& dc);
    CRect LayoutGrid(const CRect& rcClient);
    // The scroll bar's width at the grid's DPI.
    int ScrollBarWidth() const;
    // Invalidates the whole client area; the paint covers every pixel, so no erase by default.
    void Redraw(BOOL bErase = FALSE);
    // Sends the notice nCode (a QCN_ code of the int records) to the notification window, if
    // any: an NMQUADRILLE, or an NMQUADRILLE64 with the matching 64-bit code for a host's
    // source. The host may destroy this window while it handles the notice: false then, and
    // the caller touches the window no more.
    bool SendNotify(UINT nCode, std::int64_t nIndex, std::int64_t nSecond, UINT nValue = 0);
    // The same for any record, its header filled in by the layer.
    bool NotifyHost(NMHDR& hdr, UINT nCode);

    // Painting: every paint lays out anew and draws on the canvas, copied to the window at once.
    int PaintControlBar(CDC& dc, const CRect& rcBar, BOOL bDisabled);
    // The bar items' values for value nIndex, with their labels in the paint.
    void DrawBarItems(CDC& dc, std::int64_t nIndex, BOOL bDisabled, bool bLabels);
    int PaintFieldNames(CDC& dc, const CRect& rcNames, BOOL bDisabled);
    // How the paint's font advances. With a fixed pitch (not italic, underlined or struck out)
    // a row's glyphs of one colour go out in one call, at the places that drawing and
    // measuring cell by cell gives them; any other font is drawn cell by cell.
    struct TextPitch {
        bool bByCell;
        bool bGlyphs;   // the glyphs written into the canvas directly
        int nAdvance;   // a glyph's advance
        int nOverhang;  // what a text's extent has beyond its glyphs' advances
    };
    TextPitch MeasurePitch(CDC& dc) const;
    // Whether the text colours are plain RGB values the canvas can write itself.
    bool HasPlainTextColors(BOOL bDisabled) const;
    // The value rows of rcPaint, a band of background at a time with the fields' row over it,
    // then the separators. On the kept canvas (bKept) a row whose digest is the one it was
    // drawn with is left as it is, and any other is drawn across the whole width.
    void PaintRows(CDC& dc, BOOL bDisabled, const TextPitch& pitch, const CRect& rcPaint, bool bKept);
    // What every row's pixels depend on besides its own values: the canvas, the font, the
    // layout, the style and the colours.
    std::uint64_t RowsLookDigest(BOOL bDisabled, const TextPitch& pitch) const;
    // The digest of the row of nInRow values from nFirst: the look, its bytes as the window
    // holds them (with the bytes its characters may reach), its selected values and bookmarks.
    std::uint64_t RowDigest(std::uint64_t nLook, std::int64_t nFirst, int nInRow) const;
    // Field nField's row of nInRow values from nFirst (the address field: the row's address) at
    // nTop: its cells in m_scratch, then laid out and drawn, or drawn cell by cell as measured.
    void FillRowCells(int nField, std::int64_t nFirst, int nInRow, BOOL bDisabled);
    void PaintFieldRow(CDC& dc, int nField, std::int64_t nFirst, int nInRow, int nTop, BOOL bDisabled,
                       const TextPitch& pitch, const CRect& rcBand);
    void PaintFieldRowByCell(CDC& dc, int nField, int nLeft, int nTop, BOOL bDisabled, const CRect& rcBand);
    // The colours of a cell's text by its ink (qcore::kInk...) and of its patches (kPatch...).
    COLORREF InkColor(int nField, int nInk, BOOL bDisabled) const;
    COLORREF PatchColor(int nKind, BOOL bDisabled) const;
    // Shows the rows from the top index on after a scroll from nOldTop: the rows that stay are
    // moved, only those that come in are painted (a jump of a page or more paints them all).
    void ScrollView(std::int64_t nOldTop);
    // The band of shown rows nFirstRow up to nEndRow, across the value area.
    CRect RowBand(int nFirstRow, int nEndRow) const;
    // Marks for the next paint the shown rows that hold values nFirst to nLast, or the bar.
    void InvalidateRows(std::int64_t nFirst, std::int64_t nLast);
    void InvalidateBar();
    // The top index that shows value nIndex; true when it had to change.
    bool MoveTopToShow(std::int64_t nIndex);
    void PaintScrollBar(CDC& dc);
    // The frames drawn over the picture copied to the screen: the one under the pointer and
    // the focus's.
    void DrawFrames(CDC& dc, const CRect& rcClient);
    // Whether the canvas holds the window's picture as the last paints drew it; and rc of it
    // copied to the screen with the frames over it.
    bool HoldsPicture() const;
    void ShowFromCanvas(const CRect& rc);
    // The scroll bar's range and position, redrawn when that changes what it shows; during a
    // burst of wheel notches at most once a frame, and once more when the burst rests.
    void SetThumb(int nMax, int nPos, bool bWheel = false);
    void DrawThumb();
    // Reads the values of the rows a paint of rcPaint draws into m_window.
    void LoadShownRows(const CRect& rcPaint);
    // The text of a cell whose bytes could not be read: its digits as question marks.
    CString UnreadableText(int nField) const;
    // One cell of field nField with text strText at rect's top-left: the background patch, the
    // selection mark (or the unreadable patch) and the text; returns the cell's right edge.
    int DrawCell(CDC& dc, int nField, const CRect& rect, const std::wstring& strText, BOOL bFill, BOOL bSelected,
                 BOOL bDisabled, bool bUnreadable);
    // The right edge of a cell from nLeft with text strText, measured on dc.
    int CellRight(CDC& dc, int nField, int nLeft, const std::wstring& strText) const;

    COLORREF LineColor(BOOL bDisabled) const { return bDisabled ? m_look.crDisabledText : m_look.crColors[QCC_SEPARATOR]; }

    // Draws a caret move from the old top and selection, scrolled to show nShow; false when the
    // host destroyed the window on hearing of the scroll.
    bool ShowCaretMove(std::int64_t nShow, std::int64_t nOldTop, std::int64_t nOldFirst, std::int64_t nOldLast);
    // A move with Shift held: the selection grows or shrinks from its anchor, and the host hears of it.
    void ExtendSelection(int nAction);
    // Tells the host of a range the user selected (a drag, Shift with a key, Ctrl+A).
    void NotifySelection();

    // The hover state, frame, control bar, leave tracking and tooltip for the pointer at pt.
    void FollowPointer(CPoint pt);
    BOOL IsPointerOverPart() const { return !m_hover.rcTrack.IsRectEmpty(); }
    void EnsureTooltip();
    void SizeTooltip();
    void ShowContextMenu(const MSG& msg);
    // Scrolls by a scroll-bar code (nLines rows for a line); FALSE when the thumb position
    // could not be read.
    BOOL ScrollRows(UINT nCode, std::int64_t nLines = 1, bool bWheel = false);
    afx_msg void OnTimer(UINT_PTR nIdEvent);

    afx_msg void OnDestroy();
    afx_msg void OnEditCommit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEditCancel(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEditMove(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEditSwitchField(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnThemeChanged();
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    friend class CGridAccessible;

    DWORD m_dwGridStyle = {};
    DataState m_data;
    CaretState m_caret;
    HoverState m_hover;
    EditState m_edit;
    Appearance m_look;
    ReportedCaret m_reported;
    // The block SetData gave, as a source.
    qcore::BlockSource m_block;
    qcore::CharSet m_charSet;
    std::vector<LONGLONG> m_bookmarks;  // sorted
    // The bytes the last paint showed, and the scroll bar's rows as it last showed them.
    qcore::ByteWindow m_window;
    // What each row on the canvas was drawn from.
    qcore::RowMemo m_rowMemo;
    qcore::ScrollMap m_scrollMap;
    // Each numeric field's cell texts, made when its digits or the value size change.
    qcore::CellTextTable m_cellTexts[QCF_COUNT];
    // What one field's row is made of while it is painted, kept from row to row.
    struct CellTextOut {
        int x;
        int nInk;
        std::wstring strText;
    };
    struct RowScratch {
        std::vector<qcore::RowCell> cells;
        qcore::FieldRow row;
        std::u32string chars;
        std::string strAddress, strUnreadable;
        std::wstring strRun;
        std::vector<INT> advances;
        std::vector<CellTextOut> texts;
    };
    RowScratch m_scratch;
    // What the scroll bar was last told, so that it is told only what changes.
    struct ThumbState {
        int nMax = -1;
        int nPos = -1;
        bool bShow = true;
        CRect rcBar;
        DWORD dwDrawnAt = 0;   // when a wheel's burst last drew the thumb
        bool bLate = false;    // the thumb drawn is behind the position, until the burst rests
    };
    ThumbState m_thumb;
    // The fastest way of drawing value cells allowed, whatever the font: 0 any, 1 no glyphs
    // written directly, 2 every cell on its own, measured.
    int m_nTextPathLimit = 0;
    std::unique_ptr<CGlyphCanvas> m_pCanvas;
    // The grid as an accessible object, made when a client first asks for it and cut off from
    // the control when the window goes (clients may hold it longer).
    struct AccessibleRelease {
        void operator()(CGridAccessible* pAccessible) const;
    };
    std::unique_ptr<CGridAccessible, AccessibleRelease> m_pAccessible;

    // Font and the geometry of the last paint.
    CFont m_font;
    qcore::GridGeometry m_geometry;

    // Owned children and resources, and the notification window.
    CScrollBar m_wndScrollBar;
    CToolTipCtrl m_wndToolTip;
    CMenu m_contextMenu;
    HWND m_hNotifyWnd = {};
};
