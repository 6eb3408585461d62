// A grid that counts the clicks its cells' buttons report (push buttons, hot spots).
#pragma once
#include "core/GXGridWnd.h"

class CButtonClickGrid : public CGXGridWnd
{
public:
    void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override
    {
        ++m_nClicks;
        CGXGridWnd::OnClickedButtonRowCol(nRow, nCol);
    }
    int m_nClicks = 0;
};
