/*
 * Records the messages a window procedure reports and compares them with an expected list. A hook
 * remembers the message the thread last took from its queue; Log marks an identical one as posted
 * and the rest as sent. That memory is per thread, so WatchPostedMessages must run first, on the
 * window's own thread, or everything is logged as sent.
 */
#include "MessageSequence.h"

#include <cstdio>

namespace testing_support {

namespace {
thread_local HHOOK t_hGetMessageHook;
thread_local MSG t_lastPosted;  // the message the loop took from the queue last
thread_local bool t_bPostedPending;

LRESULT CALLBACK GetMessageHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // A peek with PM_NOREMOVE shows a message that stays queued and will come again, so only
    // removal counts.
    if (nCode == HC_ACTION && wParam == PM_REMOVE) {
        t_lastPosted = *reinterpret_cast<const MSG*>(lParam);
        t_bPostedPending = true;
    }
    return ::CallNextHookEx(t_hGetMessageHook, nCode, wParam, lParam);
}

// An entry with neither kSent nor kPosted matches either way; one with both matches nothing, since
// a logged message has just one of them.
bool Compare(const SeqMessage& want, const SeqMessage& got)
{
    if (want.message != got.message)
        return false;
    if ((want.flags & kSent) && !(got.flags & kSent))
        return false;
    if ((want.flags & kPosted) && !(got.flags & kPosted))
        return false;
    if ((want.flags & kWParam) && want.wParam != got.wParam)
        return false;
    if ((want.flags & kLParam) && want.lParam != got.lParam)
        return false;
    if ((want.flags & kCode) && want.nCode != got.nCode)
        return false;
    return !(want.flags & kId) || want.nId == got.nId;
}
}  // namespace

void WatchPostedMessages()
{
    if (!t_hGetMessageHook)
        t_hGetMessageHook = ::SetWindowsHookExA(WH_GETMESSAGE, &GetMessageHook, nullptr, ::GetCurrentThreadId());
}

void CMessageSequence::Log(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    SeqMessage m = { message, kSent, wParam, lParam, 0, 0 };
    if (t_bPostedPending && t_lastPosted.hwnd == hWnd && t_lastPosted.message == message &&
        t_lastPosted.wParam == wParam && t_lastPosted.lParam == lParam) {
        m.flags = kPosted;
        // One queued message accounts for one entry, so an identical message sent while it is
        // being handled is logged as sent.
        t_bPostedPending = false;
    }
    if (message == WM_NOTIFY && lParam) {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        m.nCode = pHeader->code;
        m.nId = pHeader->idFrom;
    } else if (message == WM_COMMAND) {
        m.nCode = HIWORD(wParam);
        m.nId = LOWORD(wParam);
    }
    m_log.push_back(m);
}

std::string DescribeMessage(const SeqMessage& m)
{
    char szText[160];
    // Notification codes such as NM_CLICK are negative numbers held in a UINT; the cast prints -2
    // instead of 4294967294.
    std::snprintf(szText, sizeof(szText), "{0x%04x %s w=0x%llx l=0x%llx code=%d id=%llu}", m.message,
                  (m.flags & kPosted) ? "posted" : "sent", static_cast<unsigned long long>(m.wParam),
                  static_cast<unsigned long long>(m.lParam), static_cast<int>(m.nCode),
                  static_cast<unsigned long long>(m.nId));
    return szText;
}

::testing::AssertionResult MatchSequence(CMessageSequence& seq, const SeqMessage* pExpected, size_t nExpected,
                                         const char* pszName)
{
    // A copy, because Flush empties the vector that Entries refers to.
    const std::vector<SeqMessage> got = seq.Entries();
    seq.Flush();
    size_t iGot = 0;
    bool bMatch = true;
    // Received messages are used up in order. An optional entry that does not match is passed over
    // without using one: A, B (optional), C matches A, C.
    for (size_t iWant = 0; iWant < nExpected && bMatch; ++iWant) {
        if (iGot < got.size() && Compare(pExpected[iWant], got[iGot]))
            ++iGot;
        else if (!(pExpected[iWant].flags & kOptional))
            bMatch = false;
    }
    if (bMatch && iGot == got.size())
        return ::testing::AssertionSuccess();
    std::string text = std::string("sequence ") + pszName + " does not match\n  expected:";
    for (size_t i = 0; i < nExpected; ++i)
        text += "\n    " + DescribeMessage(pExpected[i]) + ((pExpected[i].flags & kOptional) ? " (optional)" : "");
    text += "\n  received:";
    for (const SeqMessage& m : got)
        text += "\n    " + DescribeMessage(m);
    return ::testing::AssertionFailure() << text;
}

}  // namespace testing_support
