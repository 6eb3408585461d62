// CDialogColumns: the room hidden controls leave in a dialog of group boxes, closed up.
#include "DialogColumns.h"

#include <algorithm>
#include <map>

namespace {

bool IsGroupBox(HWND hWnd)
{
    char cls[16] = {};
    ::GetClassNameA(hWnd, cls, sizeof cls);
    return lstrcmpiA(cls, "Button") == 0 &&
        (::GetWindowLongA(hWnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

} // namespace

void CDialogColumns::Capture(CWnd* pDialog)
{
    m_pDialog = pDialog;
    m_items.clear();
    for (CWnd* pChild = pDialog->GetWindow(GW_CHILD); pChild != nullptr;
         pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        pChild->GetWindowRect(&rect);
        pDialog->ScreenToClient(&rect);
        m_items.push_back({pChild->m_hWnd, rect, -1, IsGroupBox(pChild->m_hWnd)});
    }
    // Each control belongs to the smallest group box around its middle.
    for (Item& item : m_items) {
        if (item.isGroup)
            continue;
        const CPoint middle = item.rect.CenterPoint();
        for (int g = 0; g < (int)m_items.size(); ++g) {
            const Item& box = m_items[g];
            if (box.isGroup && box.rect.PtInRect(middle) &&
                (item.group < 0 ||
                 box.rect.Height() * box.rect.Width() <
                     m_items[item.group].rect.Height() * m_items[item.group].rect.Width()))
                item.group = g;
        }
    }
    CRect client;
    pDialog->GetClientRect(&client);
    m_clientHeight = client.Height();
}

void CDialogColumns::Arrange()
{
    if (m_pDialog == nullptr || m_items.empty())
        return;
    const int count = (int)m_items.size();
    std::vector<int> up(count, 0); // how far each control moves up within its group
    std::vector<int> shrink(count, 0); // how much each group box loses at its bottom
    std::vector<bool> shown(count);
    for (int i = 0; i < count; ++i)
        shown[i] = (::GetWindowLongA(m_items[i].hWnd, GWL_STYLE) & WS_VISIBLE) != 0;

    // Rows inside each group: controls whose heights overlap. A row with nothing shown
    // gives its room (down to the next row) to the rows under it.
    for (int g = 0; g < count; ++g) {
        if (!m_items[g].isGroup)
            continue;
        std::vector<int> members;
        for (int i = 0; i < count; ++i)
            if (m_items[i].group == g)
                members.push_back(i);
        std::sort(members.begin(), members.end(),
                  [&](int a, int b) { return m_items[a].rect.top < m_items[b].rect.top; });
        struct Row
        {
            int top, bottom;
            bool shown;
            std::vector<int> members;
        };
        std::vector<Row> rows;
        for (int i : members) {
            const CRect& r = m_items[i].rect;
            if (rows.empty() || r.top >= rows.back().bottom)
                rows.push_back({(int)r.top, (int)r.bottom, false, {}});
            rows.back().bottom = std::max(rows.back().bottom, (int)r.bottom);
            rows.back().shown = rows.back().shown || shown[i];
            rows.back().members.push_back(i);
        }
        int lastShown = -1;
        for (int r = 0; r < (int)rows.size(); ++r)
            if (rows[r].shown)
                lastShown = r;
        int removed = 0;
        for (int r = 0; r < (int)rows.size(); ++r) {
            for (int i : rows[r].members)
                up[i] = removed;
            if (!rows[r].shown && r < lastShown)
                removed += rows[r + 1].top - rows[r].top;
        }
        if (lastShown >= 0)
            removed += rows.back().bottom - rows[lastShown].bottom;
        shrink[g] = removed;
        const bool anyShown = lastShown >= 0;
        // A frame around nothing is no group: it goes with its controls.
        if (!anyShown && !members.empty() && shown[g]) {
            ::ShowWindow(m_items[g].hWnd, SW_HIDE);
            shown[g] = false;
        }
    }

    // Blocks: each group with its controls, and each control outside any group. A block
    // stands under the nearest block above it whose columns it shares, at the template's
    // gap; a hidden block takes no room.
    std::vector<int> blocks;
    for (int i = 0; i < count; ++i)
        if (m_items[i].isGroup || m_items[i].group < 0)
            blocks.push_back(i);
    std::sort(blocks.begin(), blocks.end(),
              [&](int a, int b) { return m_items[a].rect.top < m_items[b].rect.top; });
    int topMargin = INT_MAX;
    for (int b : blocks)
        topMargin = std::min(topMargin, (int)m_items[b].rect.top);
    std::map<int, int> newTop, newBottom;
    int lowest = 0, templateLowest = 0;
    for (size_t k = 0; k < blocks.size(); ++k) {
        const int b = blocks[k];
        const CRect& r = m_items[b].rect;
        templateLowest = std::max(templateLowest, (int)r.bottom);
        int top = topMargin;
        int gapAbove = INT_MAX;
        for (size_t j = 0; j < k; ++j) {
            const CRect& above = m_items[blocks[j]].rect;
            if (!Overlap(above.left, above.right, r.left, r.right) || above.bottom > r.top)
                continue;
            gapAbove = std::min(gapAbove, (int)(r.top - above.bottom));
        }
        for (size_t j = 0; j < k; ++j) {
            const int a = blocks[j];
            const CRect& above = m_items[a].rect;
            if (!shown[a] || !Overlap(above.left, above.right, r.left, r.right) ||
                above.bottom > r.top)
                continue;
            top = std::max(top, newBottom[a] + (gapAbove == INT_MAX ? 0 : gapAbove));
        }
        newTop[b] = std::min(top, (int)r.top);
        newBottom[b] = newTop[b] + r.Height() - shrink[b];
        if (shown[b])
            lowest = std::max(lowest, newBottom[b]);
    }

    HDWP positions = ::BeginDeferWindowPos(count);
    for (int i = 0; i < count; ++i) {
        const Item& item = m_items[i];
        const int block = item.isGroup || item.group < 0 ? i : item.group;
        const int dy = newTop[block] - m_items[block].rect.top - (item.isGroup ? 0 : up[i]);
        const int height = item.rect.Height() - (item.isGroup ? shrink[i] : 0);
        if (positions != nullptr)
            positions =
                ::DeferWindowPos(positions, item.hWnd, nullptr, item.rect.left, item.rect.top + dy,
                                 item.rect.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (positions != nullptr)
        ::EndDeferWindowPos(positions);

    // The dialog keeps the template's margin under its lowest control.
    CRect window, client;
    m_pDialog->GetWindowRect(&window);
    m_pDialog->GetClientRect(&client);
    const int wanted = std::min(m_clientHeight, lowest + (m_clientHeight - templateLowest));
    m_pDialog->SetWindowPos(nullptr, 0, 0, window.Width(),
                            window.Height() + wanted - client.Height(),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
