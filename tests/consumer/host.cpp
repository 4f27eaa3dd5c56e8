// Builds only if the control's one public header and one CMake line are all a host needs.
#include "QuadrilleCtrl.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CQuadrilleCtrl grid;
    return grid.RegisterWindowClass() ? 0 : 1;
}
