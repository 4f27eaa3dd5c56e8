#pragma once
// Message sequences in the manner of comctl32's conformance tests: a window logs the messages
// it receives (sent or posted, with their parameters), a test compares the log with a named
// array of expected messages, comparing only the fields each entry marks, with optional
// entries allowed, and the log is flushed. A mismatch prints both sequences.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// Which fields of an expected entry are compared, and how it may occur.
enum SeqFlags : UINT {
    kSent = 0x01,     // must have been sent (not posted)
    kPosted = 0x02,   // must have been posted
    kWParam = 0x04,
    kLParam = 0x08,
    kCode = 0x10,     // WM_NOTIFY's code, or WM_COMMAND's notification code
    kId = 0x20,       // WM_NOTIFY's idFrom, or WM_COMMAND's identifier
    kOptional = 0x40  // may be missing
};

struct SeqMessage {
    UINT message;
    UINT flags;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nCode = 0;
    UINT_PTR nId = 0;
};

class CMessageSequence {
public:
    // Logs a message as a window procedure receives it now (posted when it is the message
    // the loop just took from the queue).
    void Log(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Flush() { m_log.clear(); }
    const std::vector<SeqMessage>& Entries() const { return m_log; }

private:
    std::vector<SeqMessage> m_log;
};

// Installs (once per thread) the hook that tells posted messages from sent ones.
void WatchPostedMessages();

::testing::AssertionResult MatchSequence(CMessageSequence& seq, const SeqMessage* pExpected, size_t nExpected,
                                         const char* pszName);

std::string DescribeMessage(const SeqMessage& m);

}  // namespace testing_support

// Compares the whole log with a named expected array, then flushes the log.
#define EXPECT_SEQUENCE(seq, expected) \
    EXPECT_TRUE(::testing_support::MatchSequence(seq, expected, sizeof(expected) / sizeof((expected)[0]), #expected))
