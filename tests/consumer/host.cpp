// Builds only if each component's one public header and one CMake line are all a host needs.
// The application layer's headers are not on this program's include path: a component header
// that reached for one would not compile here.
#include "ColourPicker.h"
#include "QuadrilleCtrl.h"

// The components bring no definitions: the Windows version is the host's, and nothing else
// of the components' own settings arrives.
#if _WIN32_WINNT != 0x0A00 || WINVER != 0x0A00 || defined(_CRT_SECURE_NO_WARNINGS)
#error "a component's compile definitions reached the host"
#endif

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CQuadrilleCtrl grid;
    CColourPicker picker;
    return grid.RegisterWindowClass() && !picker.m_hWnd ? 0 : 1;
}
