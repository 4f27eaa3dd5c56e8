// The main dialog's set-up and lifetime: construction, data exchange, the start sequence that
// creates the control and gives it its style, data, colours, menu and tooltip, the system
// menu's about item, the minimised icon, and the control's end.
#include "DemoDlg.h"

#include "AboutBox.h"

// The identifiers run without a gap from IDC_BAR_ADDRESS (1002) to IDC_TRACK_MOUSE (1020), so the
// message map's single range entry catches clicks on all 19 boxes. A box with an identifier
// outside that range needs its own map entry. OnInitDialog reads the starting state from here, and
// ApplyGridStyle reads the bit.
const CDemoDlg::StyleBox CDemoDlg::s_styleBoxes[19] = {
    { IDC_BAR_ADDRESS, QCS_BAR_ADDRESS, TRUE },     { IDC_BAR_HEX, QCS_BAR_HEX, TRUE },
    { IDC_BAR_DEC, QCS_BAR_DEC, TRUE },             { IDC_BAR_BIN, QCS_BAR_BIN, TRUE },
    { IDC_BAR_OCT, QCS_BAR_OCT, FALSE },            { IDC_BAR_ASCII, QCS_BAR_ASCII, TRUE },
    { IDC_FIELD_ADDRESS, QCS_FIELD_ADDRESS, TRUE }, { IDC_FIELD_HEX, QCS_FIELD_HEX, TRUE },
    { IDC_FIELD_DEC, QCS_FIELD_DEC, FALSE },        { IDC_FIELD_BIN, QCS_FIELD_BIN, FALSE },
    { IDC_FIELD_OCT, QCS_FIELD_OCT, FALSE },        { IDC_FIELD_ASCII, QCS_FIELD_ASCII, TRUE },
    { IDC_FIELD_NAMES, QCS_FIELD_NAMES, TRUE },     { IDC_WORD_DATA, QCS_WORD_DATA, FALSE },
    { IDC_SEPARATORS, QCS_SEPARATORS, TRUE },       { IDC_READ_ONLY, QCS_READ_ONLY, FALSE },
    { IDC_SELECTING, QCS_SELECTING, FALSE },        { IDC_LOW_TO_HIGH, QCS_LOW_TO_HIGH, FALSE },
    { IDC_TRACK_MOUSE, QCS_TRACK_MOUSE, TRUE },
};

// A row's position is also the index of its picker in m_colourButtons, so data exchange, start-up
// and OnPickerAccept all depend on the two arrays running in step. The colour index is stored
// separately and need not equal the position.
const CDemoDlg::ColourButton CDemoDlg::s_colourButtons[QCC_COUNT] = {
    { IDC_ERROR_BG, QCC_ERROR_BG },           { IDC_EDIT_BG, QCC_EDIT_BG },
    { IDC_CARET_BG, QCC_CARET_BG },           { IDC_DATA_BG, QCC_DATA_BG },
    { IDC_TRACK_RECT, QCC_TRACK_RECT },       { IDC_ADDRESS_FG, QCC_ADDRESS_FG },
    { IDC_SEPARATOR_COLOR, QCC_SEPARATOR },   { IDC_EDIT_FG, QCC_EDIT_FG },
    { IDC_FIELD_NAME_FG, QCC_FIELD_NAME_FG }, { IDC_ERROR_FG, QCC_ERROR_FG },
    { IDC_CHANGED_FG, QCC_CHANGED_FG },       { IDC_CONST_FG, QCC_CONST_FG },
};

namespace {
constexpr char kTooltipFormat[] =
    "Address: %R Hex%n------ Data -------%nHex:%t%H%nDec:%t%D%nOct:%t%O%nBin:%t%B%nAscii:%t%A";
}  // namespace

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED_RANGE(IDC_BAR_ADDRESS, IDC_TRACK_MOUSE, &CDemoDlg::OnStyleBoxClicked)
    ON_BN_CLICKED(IDC_ENABLE_CONTROL, &CDemoDlg::OnEnableControl)
    ON_COMMAND(ID_BEGIN_SELECTION, &CDemoDlg::OnBeginSelection)
    ON_COMMAND(ID_END_SELECTION, &CDemoDlg::OnEndSelection)
    ON_BN_CLICKED(IDC_SET_TOOLTIP_FORMAT, &CDemoDlg::OnSetTooltipFormat)
    ON_BN_CLICKED(IDC_SET_SPECIAL_CHAR, &CDemoDlg::OnSetSpecialChar)
    ON_MESSAGE(WM_PICKER_ACCEPT, &CDemoDlg::OnPickerAccept)
    ON_NOTIFY(QCN_VALUE_CHANGED, IDC_GRID, &CDemoDlg::OnGridValueChanged)
    ON_NOTIFY(QEN_COMMIT, IDC_OFFSET, &CDemoDlg::OnOffsetCommit)
    ON_NOTIFY(QCN_CONTEXT_MENU, IDC_GRID, &CDemoDlg::OnGridContextMenu)
    ON_NOTIFY(QCN_SELECTION_MADE, IDC_GRID, &CDemoDlg::OnGridSelection)
END_MESSAGE_MAP()

CDemoDlg::CDemoDlg()
    : CDialog(IDD_TESSERA_DEMO_DIALOG), m_hIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME)))
{
}

CDemoDlg::~CDemoDlg()
{
    // After DestroyWindow the pointer is null and this does nothing, so the control is deleted
    // once on either path.
    delete m_pGrid;  // when the window went without DestroyWindow (its owner took it)
}

void CDemoDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_OFFSET, m_offsetEdit);
    for (int i = 0; i < QCC_COUNT; ++i)
        DDX_Control(pDX, s_colourButtons[i].nID, m_colourButtons[i]);
    DDX_Check(pDX, IDC_ENABLE_CONTROL, m_bEnable);
}

BOOL CDemoDlg::OnInitDialog()
{
    // This comes first because it runs the data exchange that attaches the offset box and the
    // pickers to their windows. ShowOffset and SetPickerColour below use them.
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        const CString strAbout = AfxLoadString(IDS_ABOUTBOX);
        if (!strAbout.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAbout);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    ShowOffset(0);

    CRect rect;
    if (CWnd* pPlace = GetDlgItem(IDC_GRID_PLACE)) {
        pPlace->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while a child window is placed in its
        // parent's client coordinates.
        ScreenToClient(&rect);
        pPlace->ShowWindow(SW_HIDE);
    }
    m_pGrid = new CQuadrilleCtrl;
    m_pGrid->Create(rect, this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);

    // The boxes are set before ApplyGridStyle, which builds the style from their checked state and
    // not from the table.
    for (const StyleBox& box : s_styleBoxes)
        CheckDlgButton(box.nID, box.bChecked ? BST_CHECKED : BST_UNCHECKED);
    ApplyGridStyle();

    for (int i = 0; i < 256; ++i) {
        m_data[i] = static_cast<BYTE>(i);
        // With a zero reference, every value except the one at index 0 starts out different from
        // its reference.
        m_reference[i] = 0;
    }
    // The control works on the dialog's own arrays: StoreValue writes into them and a redraw is
    // enough to show the edit. They must therefore outlive the control.
    m_pGrid->SetData(256, m_data, m_reference, FALSE);

    // The pickers take their first colours from the control, so the buttons start out matching it.
    // After that, colours go the other way, through OnPickerAccept.
    for (int i = 0; i < QCC_COUNT; ++i)
        m_colourButtons[i].SetPickerColour(m_pGrid->GetColor(s_colourButtons[i].nColorIndex));
    m_pGrid->SetContextMenu(IDR_CONTEXT_MENU, FALSE);
    m_pGrid->EnableNotify(TRUE);

    SetDlgItemText(IDC_TOOLTIP_FORMAT, kTooltipFormat);
    m_pGrid->SetTooltipFormat(kTooltipFormat, TRUE);
    // The font is a member because a window given a font does not own it. Both places that delete
    // the control do so before this member is destroyed. The negative height asks for 11 units of
    // character height, without internal leading.
    m_tipFont.CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "Courier");
    if (CToolTipCtrl* pTips = m_pGrid->GetTooltipCtrl())
        pTips->SetFont(&m_tipFont, TRUE);

    SetDlgItemText(IDC_SPECIAL_CHAR, ".");
    m_pGrid->SetSpecialChar('.', TRUE);
    // TRUE lets the dialog manager give the focus to the first control that can take it.
    return TRUE;
}

BOOL CDemoDlg::DestroyWindow()
{
    // The control goes first, while the dialog it notifies still exists.
    delete m_pGrid;
    m_pGrid = nullptr;
    return CDialog::DestroyWindow();
}

void CDemoDlg::OnSysCommand(UINT nID, LPARAM)
{
    // The system uses the low four bits of the command itself, so they are masked off before
    // comparing: 0x0012 still counts as 0x0010. Commands such as SC_CLOSE (0xF060) go on to the
    // default handling.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutBox about;
        about.DoModal();
    } else {
        Default();
    }
}

void CDemoDlg::OnPaint()
{
    if (!IsIconic()) {
        // This must happen before a CPaintDC exists, since constructing one validates the update
        // region and would leave the default handling nothing to paint.
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect rect;
    GetClientRect(&rect);
    // The added 1 rounds an odd margin up: a width of 35 with a 32-pixel icon gives (35 - 32 + 1)
    // / 2 = 2.
    const int x = (rect.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rect.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CDemoDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}
