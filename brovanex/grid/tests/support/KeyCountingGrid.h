// A grid that counts the key messages its own key handling is offered (key-downs by key), and
// the fixture of a visible one: for the tests that follow a key from a cell's window to the
// grid.
#pragma once
#include "GridFixture.h"

#include <map>

class CKeyCountingGrid : public CGXGridWnd
{
public:
    BOOL HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        ++m_keyDowns[nChar];
        return CGXGridWnd::HandleKeyDown(nChar, nRepCnt, nFlags);
    }
    BOOL HandleKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        ++m_nKeyUps;
        return CGXGridWnd::HandleKeyUp(nChar, nRepCnt, nFlags);
    }
    BOOL HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        ++m_nChars;
        return CGXGridWnd::HandleChar(nChar, nRepCnt, nFlags);
    }
    BOOL HandleDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        ++m_nDeadChars;
        return CGXGridWnd::HandleDeadChar(nChar, nRepCnt, nFlags);
    }
    BOOL HandleSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        ++m_nSysKeyDowns;
        return CGXGridWnd::HandleSysKeyDown(nChar, nRepCnt, nFlags);
    }
    // How often the key went down.
    int KeyDowns(UINT nChar) const
    {
        const auto it = m_keyDowns.find(nChar);
        return it != m_keyDowns.end() ? it->second : 0;
    }

    std::map<UINT, int> m_keyDowns;
    int m_nKeyUps = 0, m_nChars = 0, m_nDeadChars = 0, m_nSysKeyDowns = 0;
};

class CKeyCountingGridFixture : public CGridFixture<CKeyCountingGrid>
{
protected:
    CKeyCountingGridFixture(ROWCOL nRows, ROWCOL nCols)
        : CGridFixture<CKeyCountingGrid>(nRows, nCols)
    { }
    CKeyCountingGrid& grid() { return static_cast<CKeyCountingGrid&>(m_w.Grid()); }
};
