#pragma once
// The system's input codes the core reads, as numbers of its own: virtual keys, scroll-bar
// codes and the wheel's. The shell checks once that they are the system's (QuadrilleInput.cpp).

namespace qcore {

// Virtual-key codes the editor and the grid look at.
constexpr unsigned kVkTab = 0x09, kVkReturn = 0x0D, kVkEscape = 0x1B;
constexpr unsigned kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24;
constexpr unsigned kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;

// Scroll-bar codes (the SB_ values).
constexpr int kSbLineUp = 0, kSbLineDown = 1, kSbPageUp = 2, kSbPageDown = 3, kSbThumbTrack = 5;
constexpr int kSbTop = 6, kSbBottom = 7;

// The wheel: a notch's delta, and the lines per notch that mean a page (WHEEL_DELTA and
// WHEEL_PAGESCROLL).
constexpr int kWheelDelta = 120;
constexpr unsigned kWheelPageScroll = 0xFFFFFFFFu;

}  // namespace qcore
