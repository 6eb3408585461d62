// Where a grid's window sits in a splitter window, for the features that treat its panes
// differently (hints between panes, the headers only the first panes show).
#pragma once
#include "core/GXGridCore.h"

class CSplitterWnd;

// The splitter window whose pane the grid's window is, with the pane's row and column; null
// (and 0, 0) when it is none.
CSplitterWnd* GXSplitterPaneOf(CGXGridCore* pGrid, int* pnRow = nullptr, int* pnCol = nullptr);
