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

// Gives window, which has no native window yet, the place CentreOnScreen would move it to, as
// the place of its client area: the window system then makes the window where it is shown, and
// centring it as it is shown moves nothing (on X11 a move of the native window costs round
// trips to the server).
void CentreBeforeCreated(QWidget* window, QScreen* screen);

// Centres window now, as it is about to be shown, and again whenever the window manager
// reports its frame or its size anew, until the window is hidden or the user works in it: only
// once it is framed is the outer size known.
void CentreOnScreenWhenFramed(QWidget* window, QScreen* screen);

// Keeps window, as it is about to be shown, within the available area of screen: left where it
// is when its frame fits there, moved in where it does not, and made smaller where it is
// larger than the area (a high scale factor can make a window's design size larger than the
// screen).
void KeepWithinScreen(QWidget* window, QScreen* screen);
