/*
 * Runs queued steps from a thread timer. The timer callback gets only an id, so a per-thread map
 * leads from it to the driver, which must be created and destroyed on the one thread whose loops
 * dispatch the timer.
 */
#include "ModalDriver.h"

#include "fw/Exceptions.h"

#include <map>

namespace testing_support {

namespace {
thread_local std::map<UINT_PTR, CModalDriver*> t_drivers;

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (lstrcmpA(szClass, "#32770") == 0 && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd)) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

CModalDriver::CModalDriver(std::vector<std::function<void()>> steps, UINT nElapse)
    : m_steps(steps.begin(), steps.end()), m_nTimer(::SetTimer(nullptr, 0, nElapse, &CModalDriver::OnTimer))
{
    t_drivers[m_nTimer] = this;
}

CModalDriver::~CModalDriver()
{
    ::KillTimer(nullptr, m_nTimer);
    t_drivers.erase(m_nTimer);
}

void CALLBACK CModalDriver::OnTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    const auto it = t_drivers.find(nIDEvent);
    if (it == t_drivers.end() || it->second->m_steps.empty() || it->second->m_bInStep)
        return;
    CModalDriver* pDriver = it->second;
    // The step leaves the queue before it runs, so Pending no longer counts it. The driver must
    // outlive the step, because m_bInStep is cleared afterwards.
    std::function<void()> step = std::move(pDriver->m_steps.front());
    pDriver->m_steps.pop_front();
    pDriver->m_bInStep = true;
    AfxCallGuarded(0, [&] { step(); return 0; });
    pDriver->m_bInStep = false;
}

HWND FindThreadDialog()
{
    HWND hFound = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

}  // namespace testing_support
