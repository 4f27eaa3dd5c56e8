#pragma once
// Message tables. Each class lists the messages, commands and notifications it handles; the
// lookup walks from the most derived class to its bases and then to the default procedure.
//
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//       ON_WM_PAINT()
//       ON_NOTIFY(NM_CLICK, IDC_LIST, &CMyWnd::OnClickList)
//   END_MESSAGE_MAP()
//
// Every entry binds to a small function that unpacks wParam and lParam into the typed handler.
// Any command target has a table; only windows receive window messages through it.
#include <windows.h>

class CCmdTarget;
class CCmdUI;
class CScrollBar;

// Marks a message handler in a class declaration.
#define afx_msg

// Returns TRUE when the message was handled and *pResult holds its result. For command
// entries wParam is the command's identifier and lParam the CCmdUI of an update.
using MessageHandler = BOOL (*)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

struct MessageEntry {
    UINT nMessage;  // WM_..., or a reflected message (WM_REFLECT_BASE + WM_...)
    UINT nCode;     // command or notification code, for WM_COMMAND and WM_NOTIFY entries
    UINT nID;       // first control or command identifier, for the same
    UINT nLastID;   // last identifier of the range
    MessageHandler pfnHandler;
};

struct MessageMap {
    const MessageMap* (*pfnGetBaseMap)();
    const MessageEntry* pEntries;  // ends with an entry whose handler is null
};

// A child's notification comes back to the child under this offset before its parent handles it.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// All WM_CTLCOLOR... messages reflect as this one, with lParam holding the CTLCOLOR_... kind.
constexpr UINT WM_REFLECT_CTLCOLOR = WM_REFLECT_BASE + 0x0019;

// Notification code of a menu or accelerator command, and of the update pass that asks a
// command's handlers whether it is enabled, checked or relabelled.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const MessageMap* GetThisMessageMap();     \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                           \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
    const MessageMap* theClass::GetThisMessageMap()                                      \
    {                                                                                    \
        using ThisClass = theClass;                                                      \
        using TheBaseClass = baseClass;                                                  \
        static_assert(sizeof(ThisClass) >= sizeof(TheBaseClass), "derived class");      \
        static const MessageEntry entries[] = {

#define END_MESSAGE_MAP()                                                     \
            { 0, 0, 0, 0, nullptr }                                           \
        };                                                                    \
        static const MessageMap map = { &TheBaseClass::GetThisMessageMap, entries }; \
        return &map;                                                          \
    }

// The function behind one entry; `handled` is a BOOL expression over pThis, wParam and
// lParam that says whether the entry handled the message.
#define AFX_ENTRY_EX(msg, code, id, lastId, handled)                                      \
    { msg, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId),     \
      [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult) -> BOOL {   \
          ThisClass* pThis = static_cast<ThisClass*>(pTarget);                            \
          (void)pThis; (void)wParam; (void)lParam; (void)pResult;                         \
          return (handled);                                                               \
      } },
// An entry whose handler always handles the message; `call` is any expression.
#define AFX_ENTRY(msg, code, id, lastId, call) AFX_ENTRY_EX(msg, code, id, lastId, ((call), TRUE))

#define AFX_POINT_LPARAM CPoint(lParam)

// Window messages.
#define ON_MESSAGE(msg, fn)     AFX_ENTRY(msg, 0, 0, 0, *pResult = (pThis->*(fn))(wParam, lParam))
#define ON_WM_CREATE()          AFX_ENTRY(WM_CREATE, 0, 0, 0, *pResult = pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)))
#define ON_WM_DESTROY()         AFX_ENTRY(WM_DESTROY, 0, 0, 0, pThis->OnDestroy())
#define ON_WM_PAINT()           AFX_ENTRY(WM_PAINT, 0, 0, 0, pThis->OnPaint())
#define ON_WM_ERASEBKGND()      AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0, *pResult = pThis->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))
#define ON_WM_SIZE()            AFX_ENTRY(WM_SIZE, 0, 0, 0, pThis->OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))))
#define ON_WM_ENABLE()          AFX_ENTRY(WM_ENABLE, 0, 0, 0, pThis->OnEnable(static_cast<BOOL>(wParam)))
#define ON_WM_SETFOCUS()        AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, pThis->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_KILLFOCUS()       AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, pThis->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_TIMER()           AFX_ENTRY(WM_TIMER, 0, 0, 0, pThis->OnTimer(static_cast<UINT_PTR>(wParam)))
#define ON_WM_KEYDOWN()         AFX_ENTRY(WM_KEYDOWN, 0, 0, 0, pThis->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_CHAR()            AFX_ENTRY(WM_CHAR, 0, 0, 0, pThis->OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_MOUSEMOVE()       AFX_ENTRY(WM_MOUSEMOVE, 0, 0, 0, pThis->OnMouseMove(static_cast<UINT>(wParam), AFX_POINT_LPARAM))
#define ON_WM_LBUTTONDOWN()     AFX_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, pThis->OnLButtonDown(static_cast<UINT>(wParam), AFX_POINT_LPARAM))
#define ON_WM_LBUTTONUP()       AFX_ENTRY(WM_LBUTTONUP, 0, 0, 0, pThis->OnLButtonUp(static_cast<UINT>(wParam), AFX_POINT_LPARAM))
#define ON_WM_LBUTTONDBLCLK()   AFX_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0, pThis->OnLButtonDblClk(static_cast<UINT>(wParam), AFX_POINT_LPARAM))
#define ON_WM_RBUTTONDOWN()     AFX_ENTRY(WM_RBUTTONDOWN, 0, 0, 0, pThis->OnRButtonDown(static_cast<UINT>(wParam), AFX_POINT_LPARAM))
#define ON_WM_NCCALCSIZE()      AFX_ENTRY(WM_NCCALCSIZE, 0, 0, 0, *pResult = pThis->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
#define ON_WM_NCPAINT()         AFX_ENTRY(WM_NCPAINT, 0, 0, 0, pThis->OnNcPaint())
#define ON_WM_NCHITTEST()       AFX_ENTRY(WM_NCHITTEST, 0, 0, 0, *pResult = pThis->OnNcHitTest(AFX_POINT_LPARAM))
#define ON_WM_NCLBUTTONDOWN()   AFX_ENTRY(WM_NCLBUTTONDOWN, 0, 0, 0, pThis->OnNcLButtonDown(static_cast<UINT>(wParam), AFX_POINT_LPARAM))
#define ON_WM_NCLBUTTONDBLCLK() AFX_ENTRY(WM_NCLBUTTONDBLCLK, 0, 0, 0, pThis->OnNcLButtonDblClk(static_cast<UINT>(wParam), AFX_POINT_LPARAM))
#define ON_WM_MOUSEACTIVATE()   AFX_ENTRY(WM_MOUSEACTIVATE, 0, 0, 0, *pResult = pThis->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_MOUSEWHEEL()      AFX_ENTRY(WM_MOUSEWHEEL, 0, 0, 0, *pResult = pThis->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), AFX_POINT_LPARAM))
// The position is the 16 bits the system gives, zero-extended; ranges past 65,535 read the
// 32-bit nTrackPos with GetScrollInfo instead.
#define ON_WM_VSCROLL()         AFX_ENTRY(WM_VSCROLL, 0, 0, 0, pThis->OnVScroll(LOWORD(wParam), static_cast<UINT>(HIWORD(wParam)), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))))
#define ON_WM_HSCROLL()         AFX_ENTRY(WM_HSCROLL, 0, 0, 0, pThis->OnHScroll(LOWORD(wParam), static_cast<UINT>(HIWORD(wParam)), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))))
#define ON_WM_INITMENUPOPUP()   AFX_ENTRY(WM_INITMENUPOPUP, 0, 0, 0, pThis->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), static_cast<BOOL>(HIWORD(lParam))))
#define ON_WM_MENUSELECT()      AFX_ENTRY(WM_MENUSELECT, 0, 0, 0, pThis->OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam)))
#define ON_WM_CLOSE()           AFX_ENTRY(WM_CLOSE, 0, 0, 0, pThis->OnClose())
#define ON_WM_DROPFILES()       AFX_ENTRY(WM_DROPFILES, 0, 0, 0, pThis->OnDropFiles(reinterpret_cast<HDROP>(wParam)))
#define ON_WM_ACTIVATEAPP()     AFX_ENTRY(WM_ACTIVATEAPP, 0, 0, 0, pThis->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)))
#define ON_WM_QUERYNEWPALETTE() AFX_ENTRY(WM_QUERYNEWPALETTE, 0, 0, 0, *pResult = pThis->OnQueryNewPalette())
#define ON_WM_SYSCOMMAND()      AFX_ENTRY(WM_SYSCOMMAND, 0, 0, 0, pThis->OnSysCommand(static_cast<UINT>(wParam), lParam))
#define ON_WM_QUERYDRAGICON()   AFX_ENTRY(WM_QUERYDRAGICON, 0, 0, 0, *pResult = reinterpret_cast<LRESULT>(pThis->OnQueryDragIcon()))
#define ON_WM_GETDLGCODE()      AFX_ENTRY(WM_GETDLGCODE, 0, 0, 0, *pResult = pThis->OnGetDlgCode())
#define ON_WM_SYSCOLORCHANGE()  AFX_ENTRY(WM_SYSCOLORCHANGE, 0, 0, 0, pThis->OnSysColorChange())
#define ON_WM_THEMECHANGED()    AFX_ENTRY(WM_THEMECHANGED, 0, 0, 0, *pResult = pThis->OnThemeChanged())
#define ON_WM_PALETTECHANGED()  AFX_ENTRY(WM_PALETTECHANGED, 0, 0, 0, pThis->OnPaletteChanged(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))

// Commands (menu items, accelerators, control notifications through WM_COMMAND).
#define ON_COMMAND(id, fn)               AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (pThis->*(fn))())
#define ON_COMMAND_RANGE(id, idLast, fn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, (pThis->*(fn))(static_cast<UINT>(wParam)))
// BOOL handler(UINT nID): FALSE lets the command go on to the next handler.
#define ON_COMMAND_EX(id, fn)            AFX_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, id, (pThis->*(fn))(static_cast<UINT>(wParam)))
#define ON_COMMAND_EX_RANGE(id, idLast, fn) AFX_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, idLast, (pThis->*(fn))(static_cast<UINT>(wParam)))
// void handler(CCmdUI* pCmdUI): enables, checks or relabels the command's menu item or button.
#define ON_UPDATE_COMMAND_UI(id, fn)     AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, (pThis->*(fn))(reinterpret_cast<CCmdUI*>(lParam)))
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, (pThis->*(fn))(reinterpret_cast<CCmdUI*>(lParam)))
#define ON_CONTROL(code, id, fn)         AFX_ENTRY(WM_COMMAND, code, id, id, (pThis->*(fn))())
#define ON_CONTROL_RANGE(code, id, idLast, fn) AFX_ENTRY(WM_COMMAND, code, id, idLast, (pThis->*(fn))(static_cast<UINT>(wParam)))
#define ON_BN_CLICKED(id, fn)            ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_CLICKED_RANGE(id, idLast, fn) ON_CONTROL_RANGE(BN_CLICKED, id, idLast, fn)
#define ON_EN_CHANGE(id, fn)             ON_CONTROL(EN_CHANGE, id, fn)

// Notifications through WM_NOTIFY: handler(NMHDR* pNMHDR, LRESULT* pResult).
#define ON_NOTIFY(code, id, fn)               AFX_ENTRY(WM_NOTIFY, code, id, id, (pThis->*(fn))(reinterpret_cast<NMHDR*>(lParam), pResult))
#define ON_NOTIFY_RANGE(code, id, idLast, fn) AFX_ENTRY(WM_NOTIFY, code, id, idLast, (pThis->*(fn))(reinterpret_cast<NMHDR*>(lParam), pResult))

// Notifications that a child handles itself, reflected back from its parent.
#define ON_NOTIFY_REFLECT(code, fn)  AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, (pThis->*(fn))(reinterpret_cast<NMHDR*>(lParam), pResult))
#define ON_CONTROL_REFLECT(code, fn) AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (pThis->*(fn))())
// BOOL handler(): FALSE lets the parent handle the notification as well.
#define ON_CONTROL_REFLECT_EX(code, fn) AFX_ENTRY_EX(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (pThis->*(fn))())
#define ON_WM_CTLCOLOR_REFLECT()     AFX_ENTRY(WM_REFLECT_CTLCOLOR, 0, 0, 0, *pResult = reinterpret_cast<LRESULT>(pThis->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam))))
#define ON_WM_DRAWITEM_REFLECT()     AFX_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, pThis->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)))
