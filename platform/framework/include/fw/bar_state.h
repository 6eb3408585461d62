// The control bars' saved state in the profile, read and written without a window: one
// section "<profile>-Bar<n>" per bar (its id, visibility, floating and orientation, the
// dock bar with row and place, the floating position and the last docked width) and a
// "<profile>-Summary" section with the number of bars. The frame (CFrameWnd::LoadBarState,
// SaveBarState) docks and floats its bars from what is read here.
#pragma once
#include "fw/geometry.h"

#include <functional>
#include <vector>

struct AFX_SAVED_BAR_STATE
{
    UINT nBarID = 0;
    BOOL bVisible = TRUE;
    BOOL bFloating = FALSE;
    BOOL bHorz = TRUE;
    UINT nDockBarID = 0; // 0: floating or not docked
    int nRow = 0; // the row of the dock bar, and the place in it
    int nPos = 0;
    CPoint ptFloat = CPoint(0, 0); // the floating frame's top-left corner
    int nMRUWidth = 32767;
};

// Profile access: an integer by section and entry (nDefault when absent), and its writing.
typedef std::function<int(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)>
    AFX_PROFILE_INT_READER;
typedef std::function<void(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)>
    AFX_PROFILE_INT_WRITER;

// The most bars a saved state may name; a larger count is not ours and reads as none.
constexpr int kAfxMaxSavedBars = 256;

// The bars saved under lpszProfileName, in saved order; none when nothing (or no state of
// ours) was saved.
FW_API std::vector<AFX_SAVED_BAR_STATE> AFXAPI AfxReadBarState(LPCSTR lpszProfileName,
                                                               const AFX_PROFILE_INT_READER& read);
FW_API void AFXAPI AfxWriteBarState(LPCSTR lpszProfileName,
                                    const std::vector<AFX_SAVED_BAR_STATE>& bars,
                                    const AFX_PROFILE_INT_WRITER& write);
// The docked bars (indexes into bars) in the order they go back: by dock bar, row, place;
// bars of equal places keep their saved order.
FW_API std::vector<size_t> AFXAPI AfxBarDockingOrder(const std::vector<AFX_SAVED_BAR_STATE>& bars);
