#pragma once
// The screen the benchmarks draw on. Paint figures mean something only for windows that are
// wholly visible: Wine's null driver clips every window to its 1024 x 768 screen, so tools/bench
// runs the benchmarks on Wine's X11 driver with a virtual X screen larger than the windows,
// which stand side by side on it, and every group checks its windows before it measures.
//
// Under the X11 driver a window draws into a surface in the process's memory, synchronously;
// Wine hands the surface's changed part to the X server when the thread next waits for
// messages (or at EndPaint, once the thread has not been idle for 50 ms), and the server copies
// it later, in its own process. Each sample therefore starts on a settled display and ends
// when its drawing is in the surface: the hand-over is the same for every window drawn alike
// and is not timed.
#include "QuadrilleCtrl.h"

#include <initializer_list>

namespace bench {

// Places for windows of the benchmark: side by side from the screen's top-left corner, in
// rows. Each object starts at the corner again, for windows that live as long as it does.
class CScreenPlaces {
public:
    CRect Next(int cx, int cy);

private:
    int m_x = 0;
    int m_y = 0;
    int m_nRowBottom = 0;
};

// Whether every window's client area is wholly visible, its own child windows included: its
// DC's clip box is the client rectangle and its visible region that one rectangle. The first time they all are, the
// figure clip_is_whole_window 1 is reported; otherwise the figure is 0, the window that is not
// is named on the error stream and the process ends (status 3) before any figure of theirs.
void RequireWhollyVisible(std::initializer_list<HWND> windows);

// Processes every queued message, has Wine hand what the windows drew to the X server, and
// waits until the server has it (a pixel read back from the screen).
void SettleDisplay();
// Waits until what hWnd drew is done: batched calls flushed and a pixel of it read back.
void FinishDrawing(HWND hWnd);

// The pointer, at a point of the screen: over a window as a user's hand would rest, or out of
// the way at the screen's bottom-right corner, where no window of the benchmark reaches.
void MovePointer(POINT ptScreen);
void ParkPointer();

}  // namespace bench
