// Loading a module of the program (the all-variants window's, the parts window's) the first
// time it is needed: its entry point, asked for the factory of this program's interface and
// version.
#pragma once

#include <string>

// The entry point `entryName` of the module `file` (a bare file name, looked up in the program's
// own library search path, its RUNPATH first), or nullptr with why set. Every symbol is bound at
// once, so that a module of another build fails here rather than in a window; a module loaded
// stays loaded.
void* LoadModuleEntry(const char* file, const char* entryName, std::string& why);

// Why a module's entry handed out no factory.
std::string OtherVersionOfModule(const char* file);
