// POSITION: the opaque place in a list or map that iteration carries from one element to
// the next (collections.h gathers the collections).
#pragma once

struct __POSITION
{ };
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)
