// Where the program's windows appear.
#pragma once

class QScreen;
class QWidget;

// The screen of the active window, else the primary screen.
QScreen* ActiveWindowScreen();

// Moves window so that its outer frame stands in the middle of screen, never above or left of
// the screen's top left corner.
void CentreOnScreen(QWidget* window, QScreen* screen);

// Centres window now, as it is about to be shown, and once more when the window manager has
// put its frame around it: only then is the outer size known.
void CentreOnScreenWhenFramed(QWidget* window, QScreen* screen);
