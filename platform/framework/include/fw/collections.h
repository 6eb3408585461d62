// The framework's collections: linked lists, growable arrays and hash maps of pointers,
// objects, numbers and strings, iterated with POSITION, and the typed-pointer wrappers.
// The generic templates (CList, CArray, CMap) carry the code; the named classes fix
// their element types and add archive support where the element type has one.
// Each family has a header of its own: coll_list.h, coll_array.h, coll_map.h and
// coll_typed.h; this one gathers them for the callers.
#pragma once
#include "fw/coll_array.h"
#include "fw/coll_list.h"
#include "fw/coll_map.h"
#include "fw/coll_typed.h"

#include <cstring>
#include <new>
#include <utility>
