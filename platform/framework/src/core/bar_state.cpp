/*
 * Saves and restores docking-bar layouts through integer reader and writer callbacks supplied by
 * the caller. Each bar gets its own section, such as "Main-Bar2", with one key per field, and a
 * "-Summary" section holds the count. AfxReadBarState reads the count first and accepts it only
 * from 1 to kAfxMaxSavedBars. AfxBarDockingOrder picks out the docked bars from what was read and
 * orders them by dock bar, row and position.
 */
#include "fw/bar_state.h"

#include "fw/string.h"

#include <algorithm>

namespace {
CString BarSection(LPCSTR lpszProfileName, int nBar)
{
    CString strSection;
    strSection.Format("%s-Bar%d", lpszProfileName, nBar);
    return strSection;
}

CString SummarySection(LPCSTR lpszProfileName)
{
    CString strSummary;
    strSummary.Format("%s-Summary", lpszProfileName);
    return strSummary;
}
} // namespace

std::vector<AFX_SAVED_BAR_STATE> AFXAPI AfxReadBarState(LPCSTR lpszProfileName,
                                                        const AFX_PROFILE_INT_READER& read)
{
    std::vector<AFX_SAVED_BAR_STATE> bars;
    const int nBars = read(SummarySection(lpszProfileName), "Bars", 0);
    // A missing or zero count gives an empty list, as does an out-of-range one.
    if (nBars <= 0 || nBars > kAfxMaxSavedBars)
        return bars; // nothing saved (or not by us)
    for (int i = 0; i < nBars; i++) {
        const CString strSection = BarSection(lpszProfileName, i);
        AFX_SAVED_BAR_STATE bar;
        bar.nBarID = (UINT)read(strSection, "BarID", 0);
        // When a key is missing, a bar defaults to visible and horizontal, with MRUWidth 32767.
        bar.bVisible = read(strSection, "Visible", 1) != 0;
        bar.bFloating = read(strSection, "Floating", 0) != 0;
        bar.nDockBarID = (UINT)read(strSection, "DockBarID", 0);
        bar.nRow = read(strSection, "Row", 0);
        bar.nPos = read(strSection, "Pos", 0);
        bar.ptFloat.x = read(strSection, "XPos", 0);
        bar.ptFloat.y = read(strSection, "YPos", 0);
        bar.nMRUWidth = read(strSection, "MRUWidth", 32767);
        bar.bHorz = read(strSection, "Horz", 1) != 0;
        bars.push_back(bar);
    }
    return bars;
}

void AFXAPI AfxWriteBarState(LPCSTR lpszProfileName, const std::vector<AFX_SAVED_BAR_STATE>& bars,
                             const AFX_PROFILE_INT_WRITER& write)
{
    int nBar = 0;
    for (const AFX_SAVED_BAR_STATE& bar : bars) {
        const CString strSection = BarSection(lpszProfileName, nBar++);
        write(strSection, "BarID", (int)bar.nBarID);
        write(strSection, "Visible", bar.bVisible ? 1 : 0);
        write(strSection, "Floating", bar.bFloating ? 1 : 0);
        write(strSection, "Horz", bar.bHorz ? 1 : 0);
        write(strSection, "MRUWidth", bar.nMRUWidth);
        write(strSection, "DockBarID", (int)bar.nDockBarID);
        write(strSection, "Row", bar.nRow);
        write(strSection, "Pos", bar.nPos);
        write(strSection, "XPos", bar.ptFloat.x);
        write(strSection, "YPos", bar.ptFloat.y);
    }
    // Sections left from an earlier, longer save stay in the profile but are never read, since the
    // reader stops at this count.
    write(SummarySection(lpszProfileName), "Bars", nBar);
}

// Floating bars and bars whose DockBarID is 0 are left out. The rest sort by dock bar, then row,
// then position; the sort is stable, so equal keys keep their saved order.
std::vector<size_t> AFXAPI AfxBarDockingOrder(const std::vector<AFX_SAVED_BAR_STATE>& bars)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < bars.size(); i++)
        if (!bars[i].bFloating && bars[i].nDockBarID != 0)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const AFX_SAVED_BAR_STATE &x = bars[a], &y = bars[b];
        if (x.nDockBarID != y.nDockBarID)
            return x.nDockBarID < y.nDockBarID;
        if (x.nRow != y.nRow)
            return x.nRow < y.nRow;
        return x.nPos < y.nPos;
    });
    return order;
}
