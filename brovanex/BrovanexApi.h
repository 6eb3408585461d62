// Export macro of Brovanex.dll's rundown classes and start-up calls. The grid library uses
// none: it is a static library that Brovanex.dll and the program each link, a copy each.
#pragma once
#include "fw/fwdefs.h"

#if defined(_WIN32)
#ifdef BROVANEX_BUILDING
#define BROVANEX_API __declspec(dllexport)
#else
#define BROVANEX_API __declspec(dllimport)
#endif
#else
#define BROVANEX_API __attribute__((visibility("default")))
#endif
