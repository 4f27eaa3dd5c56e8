#pragma once
// Drives modal loops (dialogs, menus, message boxes) from a thread timer: each step runs on
// its own tick, in order, while whatever loop is running dispatches the timer. Drivers nest:
// a step may start a dialog driven by a driver of its own.
#include <windows.h>

#include <deque>
#include <functional>
#include <vector>

namespace testing_support {

class CModalDriver {
public:
    explicit CModalDriver(std::vector<std::function<void()>> steps, UINT nElapse = 30);
    ~CModalDriver();
    CModalDriver(const CModalDriver&) = delete;
    CModalDriver& operator=(const CModalDriver&) = delete;
    // Steps not yet run.
    size_t Pending() const { return m_steps.size(); }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD);
    std::deque<std::function<void()>> m_steps;
    UINT_PTR m_nTimer;
    bool m_bInStep = false;  // a step that runs a modal loop of its own gets no tick meanwhile
};

// The dialog (class #32770) of this thread that takes input now: visible and enabled, so a
// message box wins over the dialog that owns it. Null when there is none.
HWND FindThreadDialog();

}  // namespace testing_support
