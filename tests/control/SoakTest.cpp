// A seeded random soak: thousands of keys, clicks, wheel notches, resizes and setter calls
// against a live control, with the control's invariants checked after every step.
#include "Diagnostics.h"
#include "ControlHarness.h"
#include "GuardedBlock.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <random>

namespace control_tests {
namespace {

// Steps of the long soak: QUADRILLE_SOAK_STEPS, or a default that runs in seconds.
int SoakSteps(int nDefault)
{
    // atoi gives 0 for text that is not a number, so an unset, wordy, zero or negative setting
    // falls back to nDefault, while "20000" gives 20000 steps.
    const char* pszSteps = std::getenv("QUADRILLE_SOAK_STEPS");
    return pszSteps && std::atoi(pszSteps) > 0 ? std::atoi(pszSteps) : nDefault;
}

// Every random choice comes from m_random, so a failing step can be reached again by running from
// the same seed. RandomStep changes the control and ExpectInvariants then inspects it; the derived
// fixture adds harsher steps and checks.
class SoakTest : public ControlTest {
protected:
    std::mt19937 m_random{ 20261222 };
    // A member, not a local, so the pointer handed to SetData stays valid after the step that
    // passed it returns.
    std::vector<BYTE> m_big = std::vector<BYTE>(100000, 0x5A);

    // Gives 0 to n - 1. n must be positive, since 0 would divide by zero; the unsigned modulo
    // keeps the result from going negative.
    int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    void RandomStep()
    {
        // Sixteen entries, matched by the Pick(16) below; change both together. With Ctrl held the
        // letters act as shortcuts.
        static const UINT kKeys[] = { VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END,
                                      VK_RETURN, VK_ESCAPE, VK_TAB, 'H', 'D', 'B', 'O', 'A' };
        CRect rc;
        m_pCtrl->GetClientRect(&rc);
        // A client area with no width or height would call Pick(0), so each side counts as at
        // least 1.
        const CPoint pt(Pick(std::max<int>(rc.Width(), 1)), Pick(std::max<int>(rc.Height(), 1)));
        switch (Pick(14)) {
        case 0:
        case 1: {
            // Ctrl is down one time in four and Shift one in six. Both are released after the key,
            // so later steps do not inherit them.
            SetModifiers(Pick(4) == 0, Pick(6) == 0);
            HWND hTarget = m_pCtrl->EditorWindow() ? m_pCtrl->EditorWindow() : m_pCtrl->m_hWnd;
            PressKey(hTarget, kKeys[Pick(16)]);
            SetModifiers(false, false);
            break;
        }
        case 2: MouseMove(pt); break;
        case 3: MouseMove(pt); MouseAt(WM_LBUTTONDOWN, pt); MouseAt(WM_LBUTTONUP, pt); break;
        case 4: MouseMove(pt); MouseAt(WM_LBUTTONDBLCLK, pt); break;
        // One notch either way. The WORD cast keeps the sign bits of -120 (0xFF88) in the high
        // word, where the wheel message carries its delta.
        case 5: m_pCtrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(Pick(2) ? 120 : -120)), 0); break;
        case 6: m_pCtrl->MoveWindow(0, 0, 20 + Pick(900), 20 + Pick(600)); break;
        // First index from -20 to 279, so on 256 values it misses at both ends. Two times in three
        // the second is -1, which selects a single value.
        case 7: m_pCtrl->SetSelection(Pick(300) - 20, Pick(3) ? -1 : Pick(300), Pick(2)); break;
        case 8: {
            // Sizes 0, 7, 100000 and, two times in five, 256. The 7 matters with word data: it
            // makes 3 values and leaves a byte over.
            const int nChoice = Pick(5);
            if (nChoice == 0)
                m_pCtrl->SetData(0, m_data, nullptr, Pick(2));
            else if (nChoice == 1)
                m_pCtrl->SetData(7, m_data, nullptr, Pick(2));
            else if (nChoice == 2)
                m_pCtrl->SetData(static_cast<int>(m_big.size()), m_big.data(), nullptr, TRUE);
            else
                m_pCtrl->SetData(256, m_data, nullptr, TRUE);
            break;
        }
        case 9: {
            static const DWORD kBits[] = { QCS_FIELD_HEX, QCS_FIELD_DEC, QCS_FIELD_BIN, QCS_FIELD_OCT, QCS_FIELD_ASCII,
                                           QCS_FIELD_ADDRESS, QCS_BAR_MASK, QCS_WORD_DATA, QCS_SELECTING,
                                           QCS_READ_ONLY, QCS_FIELD_NAMES, QCS_LOW_TO_HIGH, QCS_SEPARATORS };
            const DWORD dwBit = kBits[Pick(13)];
            // Toggles the choice. For a mask of several bits, one set bit is enough to have them
            // all removed.
            if (m_pCtrl->GetGridStyle() & dwBit)
                m_pCtrl->ModifyGridStyle(0, dwBit, TRUE);
            else
                m_pCtrl->ModifyGridStyle(dwBit, 0, TRUE);
            break;
        }
        case 10:
            // "7" is a digit in octal, decimal and hex but not in binary, and "f1" is hex only, so
            // editors also get text they cannot take. Pick runs only with an editor open, so the
            // draws that follow depend on the control's state too.
            if (m_pCtrl->EditorWindow())
                TypeText(m_pCtrl->EditorWindow(), Pick(2) ? "7" : "f1");
            break;
        // Codes 0 to 8 run from SB_LINEUP to SB_ENDSCROLL; the thumb codes among them carry
        // position 0.
        case 11: m_pCtrl->SendMessage(WM_VSCROLL, static_cast<WPARAM>(Pick(9))); break;
        case 12: m_pCtrl->SetTopIndex(Pick(400), Pick(2)); break;
        default: m_pCtrl->SetOffsetAddress(Pick(3) ? Pick(0x10000) : -Pick(100), Pick(2)); break;
        }
        testing_support::Pump();  // including the paint the step asked for
    }

    // A failed ASSERT leaves only this function, so the loops that call it must test
    // HasFatalFailure themselves to stop.
    void ExpectInvariants(int nStep)
    {
        int f, l;
        m_pCtrl->GetSelection(f, l);
        const std::int64_t N = m_pCtrl->m_data.nValueCount;
        if (N > 0) {
            ASSERT_TRUE(0 <= f && f <= l && l < N) << "step " << nStep << ": " << f << ".." << l << " of " << N;
            ASSERT_TRUE(m_pCtrl->GetTopIndex() >= 0 && m_pCtrl->GetTopIndex() < N) << "step " << nStep;
        }
        // Integer division drops an odd last byte: 7 bytes as words must count 3 values.
        ASSERT_EQ(m_pCtrl->m_data.nValueCount, (m_pCtrl->GetGridStyle() & QCS_WORD_DATA) ? m_pCtrl->m_data.nByteCount / 2
                                                                                 : m_pCtrl->m_data.nByteCount);
        ASSERT_TRUE(!m_pCtrl->m_edit.pEdit || ::IsWindow(m_pCtrl->EditorWindow())) << "step " << nStep;
        // Data must come with a reference; a block that has neither passes.
        ASSERT_TRUE(m_pCtrl->m_block.Reference() || !m_pCtrl->m_block.Data());
    }
};

// A host that calls back into the control from inside its notifications, over guarded blocks
// that change size under the pointer, with extreme arguments in every setter.
class ReentrantSoakTest : public SoakTest {
protected:
    // Owned until the fixture goes, so a block swapped out inside a notice still exists for the
    // control call that sent the notice.
    std::vector<std::unique_ptr<CGuardedBlock>> m_blocks;
    int m_nDepth = 0;
    // Notices arrive in the middle of control calls, where an ASSERT would leave only the handler.
    // Bad ones are kept here and fail the step in ExpectHostileInvariants.
    std::vector<CString> m_violations;

    void SetUp() override
    {
        SoakTest::SetUp();
        // The order counts: the test starts each pass with index 4, the 256-byte block.
        for (int nBytes : { 0, 1, 7, 16, 256, 4097 }) {
            m_blocks.push_back(std::make_unique<CGuardedBlock>(nBytes));
            for (int i = 0; i < nBytes; ++i)
                m_blocks.back()->Bytes()[i] = static_cast<BYTE>(i * 7);
        }
        m_host.m_onNotify = [this](const NMHDR* p) { OnNotice(p); };
    }
    void TearDown() override
    {
        // Cleared before the base tears down, so a notice sent during that work cannot call back
        // into the control.
        m_host.m_onNotify = nullptr;
        SoakTest::TearDown();
    }

    void UseBlock(int nIndex, BOOL bRedraw)
    {
        const CGuardedBlock& block = *m_blocks[static_cast<size_t>(nIndex)];
        // Half the time the third argument is the same pointer as the data, so the control also
        // meets two arguments that alias.
        m_pCtrl->SetData(block.Size(), block.Bytes(), Pick(2) ? block.Bytes() : nullptr, bRedraw);
    }

    int ExtremeIndex()
    {
        // Both ends of int, and the edges of the blocks: 255 and 256 straddle the end of 256
        // values, and 4096 is the last of 4097.
        static const int kIndices[] = { INT_MIN, -1, 0, 1, 15, 255, 256, 4096, INT_MAX };
        return kIndices[Pick(9)];
    }

    void OnNotice(const NMHDR* p)
    {
        const auto* pRecord = reinterpret_cast<const NMQUADRILLE*>(p);
        int nIndex = -1;
        if (p->code == QCN_TOP_INDEX_CHANGED || p->code == QCN_VALUE_CHANGED)
            nIndex = pRecord->nIndex;
        else if (p->code == QCN_CONTEXT_MENU)
            nIndex = reinterpret_cast<const NMQUADRILLEMENU*>(p)->nIndex;
        // -1 stands for no index to check. Others are held against the count at the moment of the
        // notice, which an earlier callback may have changed.
        if (nIndex != -1 && (nIndex < 0 || nIndex >= m_pCtrl->m_data.nValueCount)) {
            CString strViolation;
            strViolation.Format("notice 0x%x with index %d of %lld values", p->code, nIndex, m_pCtrl->m_data.nValueCount);
            m_violations.push_back(strViolation);
        }
        // Now and then the host changes the control before it answers, once deep.
        if (m_nDepth > 0 || Pick(3) != 0)
            return;
        // ReentrantCall can raise notices that land in OnNotice again. With the depth at 1 those
        // are still checked but make no further calls, so the recursion ends.
        ++m_nDepth;
        ReentrantCall();
        --m_nDepth;
    }

    void ReentrantCall()
    {
        switch (Pick(9)) {
        case 0: UseBlock(Pick(static_cast<int>(m_blocks.size())), Pick(2)); break;
        case 1: m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | (Pick(2) ? QCS_READ_ONLY : 0) | (Pick(2) ? QCS_WORD_DATA : 0), Pick(2)); break;
        case 2: m_pCtrl->BeginEdit(Pick(300), QCH_HEX + Pick(5)); break;
        case 3: m_pCtrl->CancelEdit(); break;
        case 4: m_pCtrl->SetSelection(ExtremeIndex(), Pick(2) ? -1 : ExtremeIndex(), Pick(2)); break;
        case 5: m_pCtrl->EnsureVisible(ExtremeIndex()); break;
        case 6: m_pCtrl->SetTopIndex(ExtremeIndex(), Pick(2)); break;
        case 7: m_pCtrl->SetOffsetAddress(Pick(2) ? INT_MAX : INT_MIN, Pick(2)); break;
        default: m_pCtrl->SetTooltipFormat(Pick(2) ? "%R %H" : "", TRUE); break;
        }
    }

    void ExtremeStep()
    {
        switch (Pick(6)) {
        case 0: UseBlock(Pick(static_cast<int>(m_blocks.size())), Pick(2)); break;
        case 1: m_pCtrl->EnsureVisible(ExtremeIndex()); break;
        // Both ends are extreme, so reversed ranges such as 4096 to INT_MIN come up as well.
        case 2: m_pCtrl->SetSelection(ExtremeIndex(), ExtremeIndex(), Pick(2)); break;
        case 3: m_pCtrl->SetTopIndex(ExtremeIndex(), Pick(2)); break;
        case 4: m_pCtrl->SetOffsetAddress(Pick(2) ? INT_MAX : INT_MIN + Pick(3), Pick(2)); break;
        default: m_pCtrl->BeginEdit(ExtremeIndex(), QCH_BAR_ADDRESS + Pick(12)); break;
        }
        testing_support::Pump();
    }

    void ExpectHostileInvariants(int nStep)
    {
        ExpectInvariants(nStep);
        const std::int64_t N = m_pCtrl->m_data.nValueCount;
        // (A resize keeps the top index while the values per row change, so only its range is checked.)
        const int nTop = m_pCtrl->GetTopIndex();
        // 0 is allowed on its own because an empty block has no index below N.
        ASSERT_TRUE(nTop == 0 || (nTop > 0 && nTop < N)) << "step " << nStep << ": top " << nTop;
        int f, l;
        m_pCtrl->GetSelection(f, l);
        ASSERT_TRUE(N == 0 ? (f == 0 && l == 0) : (0 <= f && l < N)) << "step " << nStep;
        int nEditors = 0;
        // Counts the real child windows instead of trusting m_edit: a second Edit would be one
        // left behind, and none with pEdit set would be one lost.
        for (HWND h = ::GetWindow(m_pCtrl->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            char szClass[16] = {};
            ::GetClassNameA(h, szClass, sizeof(szClass));
            nEditors += lstrcmpiA(szClass, "Edit") == 0;
        }
        ASSERT_EQ(nEditors, m_pCtrl->m_edit.pEdit ? 1 : 0) << "step " << nStep;
        if (m_pCtrl->m_edit.pEdit) {
            ASSERT_LT(m_pCtrl->m_edit.nIndex, N) << "step " << nStep;
            // Read-only still permits an address editor, which moves about the data without
            // changing it; an editor on any other part must be gone.
            ASSERT_FALSE(m_pCtrl->IsReadOnly() && m_pCtrl->m_edit.nPart != QCH_ADDRESS && m_pCtrl->m_edit.nPart != QCH_BAR_ADDRESS)
                << "step " << nStep;
        }
        ASSERT_TRUE(m_violations.empty()) << "step " << nStep << ": " << static_cast<LPCTSTR>(m_violations.front());
    }
};

TEST_F(ReentrantSoakTest, AReentrantHostOverGuardedBlocksKeepsTheInvariants)
{
    // The same seeded pass twice: what the first fills (the system's caches) is there for the
    // second, so any GDI object or window the second leaves behind is a leak.
    auto runPass = [&] {
        // Reseeding and resetting format, style, size and block come first, since the previous
        // pass stops wherever its last step left the control.
        m_random.seed(19);
        m_pCtrl->SetTooltipFormat("%R %H%n%t%B", TRUE);
        m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE, FALSE);
        m_pCtrl->MoveWindow(0, 0, 640, 400);
        UseBlock(4, FALSE);
        ShowAndPaint();
        m_pCtrl->SetFocus();
        const int nSteps = SoakSteps(1500);
        for (int nStep = 0; nStep < nSteps; ++nStep) {
            if (Pick(4) == 0)
                ExtremeStep();
            else
                RandomStep();
            ExpectHostileInvariants(nStep);
            // Returns from the lambda only; the ASSERT after each runPass call ends the test.
            if (HasFatalFailure())
                return;
        }
        // An editor still open would add its own window and GDI objects to the counts.
        m_pCtrl->CancelEdit();
        testing_support::Pump();
        // A window with a paint still pending holds an update region (a GDI object of the
        // system's); the counts are taken with none pending.
        ::RedrawWindow(m_host.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        testing_support::Pump();
    };
    runPass();
    ASSERT_FALSE(HasFatalFailure());
    const int nGdiAfterFirst = AfxGdiObjectCount();
    const int nWindowsAfterFirst = testing_support::ThreadWindowCount();
    runPass();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AfxGdiObjectCount(), nGdiAfterFirst);
    EXPECT_EQ(testing_support::ThreadWindowCount(), nWindowsAfterFirst);
}

TEST_F(SoakTest, RandomInputKeepsTheInvariants)
{
    m_pCtrl->SetTooltipFormat("%R %H%n%t%B", TRUE);
    // The same seeded pass twice: system caches fill during the first, so any GDI object the
    // second one leaves behind is a leak.
    auto runPass = [&] {
        m_random.seed(20261222);
        m_pCtrl->SetData(256, m_data, nullptr, FALSE);
        ShowAndPaint();
        m_pCtrl->SetFocus();
        for (int nStep = 0; nStep < 1500; ++nStep) {
            RandomStep();
            ExpectInvariants(nStep);
            if (HasFatalFailure())
                return;
        }
        m_pCtrl->CancelEdit();
        // Style and size go back to fixed values so that both counts are taken with the control in
        // a like state.
        m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE, TRUE);
        m_pCtrl->MoveWindow(0, 0, 640, 400);
        testing_support::Pump();
    };
    runPass();
    ASSERT_FALSE(HasFatalFailure());
    const int nGdiAfterFirst = AfxGdiObjectCount();
    runPass();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AfxGdiObjectCount(), nGdiAfterFirst);
}

}  // namespace
}  // namespace control_tests
