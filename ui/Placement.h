// Where the program's windows appear.
#pragma once

class QScreen;
class QWidget;

// The screen of the active window, else the primary screen.
QScreen* ActiveWindowScreen();

// Moves window so that its outer frame stands in the middle of screen, never above or left of
// the screen's top left corner.
void CentreOnScreen(QWidget* window, QScreen* screen);
