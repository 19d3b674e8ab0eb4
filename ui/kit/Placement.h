// Where the program's windows appear.
#pragma once

class QScreen;
class QWidget;

// The screen of the active window, else the primary screen.
QScreen* ActiveWindowScreen();

// Moves window so that its outer frame stands in the middle of screen, never above or left of
// the screen's top left corner. Before the window manager has framed the window, its frame is
// taken to be that of another framed window of the program.
void CentreOnScreen(QWidget* window, QScreen* screen);

// Centres window now, as it is about to be shown, and again whenever the window manager
// reports its frame or its size anew, until the window is hidden or the user works in it: only
// once it is framed is the outer size known.
void CentreOnScreenWhenFramed(QWidget* window, QScreen* screen);
