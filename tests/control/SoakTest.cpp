// A seeded random soak: thousands of keys, clicks, wheel notches, resizes and setter calls
// against a live control, with the control's invariants checked after every step.
#include "Diagnostics.h"
#include "ControlHarness.h"

#include <random>

namespace control_tests {
namespace {

class SoakTest : public ControlTest {
protected:
    std::mt19937 m_random{ 20261222 };
    std::vector<BYTE> m_big = std::vector<BYTE>(100000, 0x5A);

    int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    void RandomStep()
    {
        static const UINT kKeys[] = { VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END,
                                      VK_RETURN, VK_ESCAPE, VK_TAB, 'H', 'D', 'B', 'O', 'A' };
        CRect rc;
        m_pCtrl->GetClientRect(&rc);
        const CPoint pt(Pick(std::max<int>(rc.Width(), 1)), Pick(std::max<int>(rc.Height(), 1)));
        switch (Pick(14)) {
        case 0:
        case 1: {
            SetModifiers(Pick(4) == 0, Pick(6) == 0);
            HWND hTarget = m_pCtrl->EditorWindow() ? m_pCtrl->EditorWindow() : m_pCtrl->m_hWnd;
            PressKey(hTarget, kKeys[Pick(16)]);
            SetModifiers(false, false);
            break;
        }
        case 2: MouseMove(pt); break;
        case 3: MouseMove(pt); MouseAt(WM_LBUTTONDOWN, pt); MouseAt(WM_LBUTTONUP, pt); break;
        case 4: MouseMove(pt); MouseAt(WM_LBUTTONDBLCLK, pt); break;
        case 5: m_pCtrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(Pick(2) ? 120 : -120)), 0); break;
        case 6: m_pCtrl->MoveWindow(0, 0, 20 + Pick(900), 20 + Pick(600)); break;
        case 7: m_pCtrl->SetSelection(Pick(300) - 20, Pick(3) ? -1 : Pick(300), Pick(2)); break;
        case 8: {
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
            if (m_pCtrl->GetGridStyle() & dwBit)
                m_pCtrl->ModifyGridStyle(0, dwBit, TRUE);
            else
                m_pCtrl->ModifyGridStyle(dwBit, 0, TRUE);
            break;
        }
        case 10:
            if (m_pCtrl->EditorWindow())
                TypeText(m_pCtrl->EditorWindow(), Pick(2) ? "7" : "f1");
            break;
        case 11: m_pCtrl->SendMessage(WM_VSCROLL, static_cast<WPARAM>(Pick(9))); break;
        case 12: m_pCtrl->SetTopIndex(Pick(400), Pick(2)); break;
        default: m_pCtrl->SetOffsetAddress(Pick(3) ? Pick(0x10000) : -Pick(100), Pick(2)); break;
        }
        testing_support::Pump();  // including the paint the step asked for
    }

    void ExpectInvariants(int nStep)
    {
        int f, l;
        m_pCtrl->GetSelection(f, l);
        const int N = m_pCtrl->m_nValueCount;
        if (N > 0) {
            ASSERT_TRUE(0 <= f && f <= l && l < N) << "step " << nStep << ": " << f << ".." << l << " of " << N;
            ASSERT_TRUE(m_pCtrl->GetTopIndex() >= 0 && m_pCtrl->GetTopIndex() < N) << "step " << nStep;
        }
        ASSERT_EQ(m_pCtrl->m_nValueCount, (m_pCtrl->GetGridStyle() & QCS_WORD_DATA) ? m_pCtrl->m_nByteCount / 2
                                                                                 : m_pCtrl->m_nByteCount);
        ASSERT_TRUE(!m_pCtrl->m_pEdit || ::IsWindow(m_pCtrl->EditorWindow())) << "step " << nStep;
        ASSERT_TRUE(m_pCtrl->m_pReference || !m_pCtrl->m_pData);
    }
};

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
