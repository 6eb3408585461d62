// The fixture of the tests that drive cells and features in a grid window: the library
// started as the modules start it, then a visible grid of the given size, of class TGrid.
#pragma once
#include "ControlTestSupport.h"

#include <gtest/gtest.h>

template<class TGrid = CGXGridWnd>
class CGridFixture : public ::testing::Test
{
protected:
    CGridFixture(ROWCOL nRows, ROWCOL nCols, int cx = 640, int cy = 480)
        : m_w(nRows, nCols, cx, cy, new TGrid)
    { }
    CGXGridWnd& grid() { return m_w.Grid(); }

private:
    CGXTestLibraryStarted m_started; // before the grid is made

protected:
    CGridTestWindow m_w;
};
