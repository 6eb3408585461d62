// The control bars' saved state from arbitrary profile values: the bytes give, for the
// summary and for each bar's section, the integers the profile holds (absent entries read
// as their defaults). Reading never names more bars than allowed, the docking order holds
// each docked bar once in dock bar, row and place order, and what was read writes back to
// values that read the same.
#include "fw/bar_state.h"
#include "fw/string.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {
typedef std::map<std::string, int> Profile;

std::string Key(LPCSTR lpszSection, LPCSTR lpszEntry)
{
    return std::string(lpszSection) + "|" + lpszEntry;
}

const char* const kEntries[] = {"BarID",     "Visible", "Floating", "Horz", "MRUWidth",
                                "DockBarID", "Row",     "Pos",      "XPos", "YPos"};

std::vector<AFX_SAVED_BAR_STATE> Read(const Profile& profile)
{
    return AfxReadBarState("Bars", [&](LPCSTR s, LPCSTR e, int nDefault) {
        auto it = profile.find(Key(s, e));
        return it == profile.end() ? nDefault : it->second;
    });
}

bool Same(const AFX_SAVED_BAR_STATE& a, const AFX_SAVED_BAR_STATE& b)
{
    return a.nBarID == b.nBarID && a.bVisible == b.bVisible && a.bFloating == b.bFloating &&
        a.bHorz == b.bHorz && a.nDockBarID == b.nDockBarID && a.nRow == b.nRow &&
        a.nPos == b.nPos && a.ptFloat == b.ptFloat && a.nMRUWidth == b.nMRUWidth;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Records of six bytes: the bar (0xFF: the summary), the entry, a 32-bit value.
    Profile profile;
    for (size_t at = 0; at + 6 <= size; at += 6) {
        int32_t value;
        memcpy(&value, data + at + 2, 4);
        if (data[at] == 0xFF) {
            profile[Key("Bars-Summary", "Bars")] = value;
            continue;
        }
        CString section;
        section.Format("Bars-Bar%d", (int)data[at]);
        profile[Key(section, kEntries[data[at + 1] % 10])] = value;
    }
    const std::vector<AFX_SAVED_BAR_STATE> bars = Read(profile);
    if (bars.size() > (size_t)kAfxMaxSavedBars)
        std::abort();
    const std::vector<size_t> order = AfxBarDockingOrder(bars);
    std::vector<bool> seen(bars.size(), false);
    for (size_t n = 0; n < order.size(); ++n) {
        const size_t i = order[n];
        if (i >= bars.size() || seen[i] || bars[i].bFloating || bars[i].nDockBarID == 0)
            std::abort();
        seen[i] = true;
        if (n > 0) {
            const AFX_SAVED_BAR_STATE &p = bars[order[n - 1]], &b = bars[i];
            if (p.nDockBarID > b.nDockBarID ||
                (p.nDockBarID == b.nDockBarID &&
                 (p.nRow > b.nRow || (p.nRow == b.nRow && p.nPos > b.nPos))))
                std::abort();
        }
    }
    Profile written;
    AfxWriteBarState("Bars", bars, [&](LPCSTR s, LPCSTR e, int n) { written[Key(s, e)] = n; });
    const std::vector<AFX_SAVED_BAR_STATE> again = Read(written);
    if (again.size() != bars.size())
        std::abort();
    for (size_t i = 0; i < bars.size(); ++i)
        if (!Same(bars[i], again[i]))
            std::abort();
    return 0;
}
