// Builds only if each component's one public header and one CMake line are all a host needs.
// The application layer's headers are not on this program's include path: a component header
// that reached for one would not compile here.
#include "ColourPicker.h"
#include "QuadrilleCtrl.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CQuadrilleCtrl grid;
    CColourPicker picker;
    return grid.RegisterWindowClass() && !picker.m_hWnd ? 0 : 1;
}
