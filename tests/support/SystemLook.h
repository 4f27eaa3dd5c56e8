#pragma once
// The system's look as this test program sees it, where Wine cannot change the real one: a
// high-contrast theme (Wine refuses SPI_SETHIGHCONTRAST) and system colours (SetSysColors
// would change them for every program of the prefix, the other tests' too). While the object
// lives, the program's own calls of GetSysColor and SystemParametersInfoA reach stand-ins
// that give what the test set and pass everything else to the system; the system's DLLs (the
// common controls) still see the real values.
#include <windows.h>

namespace testing_support {

class CSystemLook {
public:
    CSystemLook();
    ~CSystemLook();
    CSystemLook(const CSystemLook&) = delete;
    CSystemLook& operator=(const CSystemLook&) = delete;

    // Whether the program's imports could be pointed at the stand-ins.
    bool IsActive() const { return m_bActive; }
    void SetHighContrast(bool bOn);
    void SetSysColor(int nIndex, COLORREF cr);

private:
    bool m_bActive = false;
};

}  // namespace testing_support
