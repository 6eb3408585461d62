// The fixture of the show view's tests: a show in the program's windows, and a file's bytes
// to compare.
#pragma once
#include "ShowTestSupport.h"

#include <string>

inline std::string FileBytes(const std::string& path) { return ReadBytes(path); }

class ShowView : public ShowFixture
{ };
