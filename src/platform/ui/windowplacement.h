// Placing a top-level window on its screen. Owns nothing of the window.
#pragma once

class QWidget;

// Centres the window, its frame included, on the available area of its
// screen. Call it as the window first shows: a window manager frames a window
// only once it is mapped, so the centring is done again, once, at the first
// exposure that knows the frame.
void centreOnScreen(QWidget* window);
