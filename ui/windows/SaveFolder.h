// Where the save dialogs start: the folder the user last saved into during this run, at first
// the user's pictures folder (or documents, or home), never the current directory, which for a
// program started from the menu is a folder the user cannot write.
#pragma once

#include <QString>

// The folder to start a save dialog in.
QString SaveFolder();
// The folder of path becomes the start of the next save dialog; nothing is kept between runs.
void RememberSaveFolder(const QString& path);
