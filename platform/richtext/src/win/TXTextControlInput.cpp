// The text control's keyboard and mouse: caret moves by character, word, line and page,
// the paragraphs' direction, typed characters and selecting with the mouse.
#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"
#include "fw/codepage.h"
#include "richtext/TXTextControl.h"
#include "richtext/ObjectPainter.h"
#include "richtext/TXBars.h"

#include <algorithm>

namespace {

bool IsWordChar(char16_t c) { return c != ' ' && c != '\t' && c != '\n'; }

bool KeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

// What a double click selects by: a run of letters and digits (a word) or of punctuation,
// with the blanks after it, or a run of blanks; a line end or a cell's end selects nothing,
// and an image or object itself.
enum class ClickClass { Blank, Word, Punctuation, Stop };

ClickClass ClickClassOf(char16_t c)
{
    if (c == ' ' || c == '\t' || c == 0xA0)
        return ClickClass::Blank;
    if (c == '\n' || c == kCellChar || c == kObjectChar)
        return ClickClass::Stop;
    WORD type = 0;
    ::GetStringTypeW(CT_CTYPE1, reinterpret_cast<const wchar_t*>(&c), 1, &type);
    return (type & C1_PUNCT) && !(type & C1_ALPHA) ? ClickClass::Punctuation : ClickClass::Word;
}

// An apostrophe between two letters is part of the word ("Smith's").
bool JoinsWord(const std::u16string& t, size_t k)
{
    return (t[k] == '\'' || t[k] == 0x2019) && k > 0 && k + 1 < t.size() &&
        ClickClassOf(t[k - 1]) == ClickClass::Word && ClickClassOf(t[k + 1]) == ClickClass::Word;
}

ClickClass ClassAt(const std::u16string& t, size_t k)
{
    return JoinsWord(t, k) ? ClickClass::Word : ClickClassOf(t[k]);
}

} // namespace

long CTXTextControl::WordStart(long pos) const
{
    const std::u16string& t = m_core.Document().Text();
    while (pos > 0 && !IsWordChar(t[pos - 1]))
        --pos;
    while (pos > 0 && IsWordChar(t[pos - 1]))
        --pos;
    return pos;
}

long CTXTextControl::WordEnd(long pos) const
{
    const std::u16string& t = m_core.Document().Text();
    long n = static_cast<long>(t.size());
    while (pos < n && IsWordChar(t[pos]))
        ++pos;
    while (pos < n && !IsWordChar(t[pos]) && t[pos] != '\n')
        ++pos;
    return pos;
}

void CTXTextControl::MoveTo(long pos, bool extend, bool keepGoal)
{
    if (!keepGoal)
        m_goalX = -1;
    m_core.MoveCaret(pos, extend);
    Refresh(true);
}

void CTXTextControl::OnDirectionKey(UINT key, LPARAM lParam, bool down)
{
    if (!down) {
        // Ctrl or Shift let go: a chord of Ctrl and one Shift alone sets the direction.
        const int chord = m_directionChord;
        m_directionChord = 0;
        if ((key == VK_SHIFT || key == VK_CONTROL) && chord != 0 &&
            m_core.SetSelDirection(chord > 0))
            Refresh(true);
        return;
    }
    if (key == VK_SHIFT) {
        // Which Shift: its scan code says (the key state's left and right Shift may lag behind
        // it), or, from a sender that gave none, the key state.
        const UINT scan = static_cast<UINT>((lParam >> 16) & 0xFF);
        const UINT side = scan != 0 ? ::MapVirtualKeyW(scan, MAPVK_VSC_TO_VK_EX)
            : KeyDown(VK_RSHIFT) != KeyDown(VK_LSHIFT)
            ? (KeyDown(VK_RSHIFT) ? VK_RSHIFT : VK_LSHIFT)
            : 0;
        m_shiftSide = side == VK_RSHIFT ? 1 : side == VK_LSHIFT ? -1 : 0;
    }
    const bool chord = (key == VK_SHIFT || key == VK_CONTROL) && KeyDown(VK_CONTROL) &&
        KeyDown(VK_SHIFT) && !KeyDown(VK_MENU);
    // Any other key joins the chord (Ctrl+Shift+Left selects): no direction then.
    m_directionChord = chord ? m_shiftSide : 0;
}

void CTXTextControl::OnKeyDown(UINT key)
{
    const bool shift = KeyDown(VK_SHIFT), ctrl = KeyDown(VK_CONTROL);
    const long caret = m_core.Caret(), len = static_cast<long>(m_core.Document().Length());
    const bool hasSel = m_core.SelMin() != m_core.SelMax();
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // Up and Down go to the line above or below, whatever room lies between (a page break,
    // a paragraph's spacing, a picture); Page Up and Down go a window's height, at least a line.
    auto vertical = [&](int dy) {
        POINT p = m_layout.PointOf(static_cast<size_t>(caret));
        if (m_goalX < 0)
            m_goalX = p.x;
        const size_t li = m_layout.LineOf(static_cast<size_t>(caret));
        const size_t count = m_layout.Lines().size();
        size_t target = li;
        if (dy < 0) {
            if (li == 0)
                return MoveTo(0, shift, true);
            target = m_layout.LineAt(p.y + dy);
            target = std::min(target, li - 1);
        } else {
            if (li + 1 >= count)
                return MoveTo(len, shift, true);
            const CTXLine& line = m_layout.Lines()[li];
            target = m_layout.LineAt(p.y + line.height + dy - 1);
            target = std::max(target, li + 1);
        }
        MoveTo(static_cast<long>(m_layout.PositionInLine(target, m_goalX)), shift, true);
    };
    // The text is walked in its logical order: Right goes on in a left-to-right line, Left in
    // a right-to-left one, whose reader reads leftwards.
    auto along = [&](bool forward) {
        if (forward) {
            if (hasSel && !shift)
                return MoveTo(m_core.SelMax(), false);
            return MoveTo(ctrl ? WordEnd(caret) : std::min(caret + 1, len), shift);
        }
        if (hasSel && !shift)
            return MoveTo(m_core.SelMin(), false);
        return MoveTo(ctrl ? WordStart(caret) : std::max(caret - 1, 0L), shift);
    };
    auto rightToLeft = [&] {
        const std::vector<CTXLine>& lines = m_layout.Lines();
        return !lines.empty() && lines[m_layout.LineOf(static_cast<size_t>(caret))].rightToLeft;
    };
    switch (key) {
    case VK_LEFT:
        return along(rightToLeft());
    case VK_RIGHT:
        return along(!rightToLeft());
    case VK_UP:
        return vertical(-1);
    case VK_DOWN:
        return vertical(1);
    case VK_PRIOR:
        return vertical(-(rc.bottom - rc.top));
    case VK_NEXT:
        return vertical(rc.bottom - rc.top);
    case VK_HOME: {
        if (ctrl)
            return MoveTo(0, shift);
        size_t cellLo = 0, cellHi = 0; // a table row is one line: Home stays in the cell
        if (m_core.CellAt(static_cast<size_t>(caret), cellLo, cellHi))
            return MoveTo(static_cast<long>(cellLo), shift);
        const CTXLine& line = m_layout.Lines()[m_layout.LineOf(static_cast<size_t>(caret))];
        return MoveTo(static_cast<long>(line.start), shift);
    }
    case VK_END: {
        if (ctrl)
            return MoveTo(len, shift);
        size_t cellLo = 0, cellHi = 0;
        if (m_core.CellAt(static_cast<size_t>(caret), cellLo, cellHi))
            return MoveTo(static_cast<long>(cellHi), shift);
        const CTXLine& line = m_layout.Lines()[m_layout.LineOf(static_cast<size_t>(caret))];
        long end = static_cast<long>(line.end);
        // On a wrapped line the caret stays before the blank the line breaks at.
        if (!line.endsParagraph && end < len && end > static_cast<long>(line.start))
            --end;
        return MoveTo(end, shift);
    }
    case VK_DELETE:
        if (shift && !ctrl)
            return Cut();
        m_core.DeleteForward();
        return Refresh(true);
    case VK_INSERT:
        if (ctrl)
            return Copy();
        if (shift)
            return Paste();
        return;
    }
    if (!ctrl)
        return;
    switch (key) {
    case 'A':
        m_core.SetSel(0, -1);
        return Refresh(true);
    case 'C':
        return Copy();
    case 'X':
        return Cut();
    case 'V':
        return Paste();
    case 'Z':
        m_core.Undo();
        return Refresh(true);
    case 'Y':
        m_core.Redo();
        return Refresh(true);
    }
}

// A typed character: from WM_UNICHAR a Unicode code point (the control's Unicode procedure
// turns every WM_CHAR into one), from WM_CHAR, sent straight, one of the ANSI code page.
void CTXTextControl::OnChar(UINT ch, bool unicode)
{
    if (KeyDown(VK_CONTROL) && !KeyDown(VK_MENU))
        return; // control keys are handled on key down
    if (ch == '\b') {
        m_core.Backspace();
    } else if (ch == '\t' && m_core.MoveToCell(KeyDown(VK_SHIFT))) {
        // In a table, Tab goes from cell to cell.
    } else if (ch == '\r') {
        m_core.TypeChar(u'\n');
    } else if (ch == '\t' || (ch >= 32 && ch != 127)) {
        std::u16string typed;
        if (!unicode)
            typed = richtext::AnsiToUtf16(std::string(1, static_cast<char>(ch)));
        else if (ch <= 0x10FFFF)
            fw::AppendUtf16(ch, typed);
        for (char16_t c : typed)
            m_core.TypeChar(c);
    } else {
        return;
    }
    m_goalX = -1;
    Refresh(true);
}

void CTXTextControl::OnMouse(UINT msg, WPARAM wParam, LPARAM lParam)
{
    int x = static_cast<short>(LOWORD(lParam)) + m_scrollX,
        y = static_cast<short>(HIWORD(lParam)) + m_scrollY;
    long pos = static_cast<long>(m_layout.PositionAt(x, y));
    switch (msg) {
    case WM_LBUTTONDOWN:
        if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        ::SetCapture(m_hWnd);
        m_dragging = true;
        MoveTo(pos, (wParam & MK_SHIFT) != 0);
        break;
    case WM_LBUTTONDBLCLK: {
        const std::u16string& t = m_core.Document().Text();
        const size_t n = t.size();
        const size_t hit = m_layout.CharAt(x, y);
        const ClickClass cls = hit < n ? ClassAt(t, hit) : ClickClass::Stop;
        size_t lo = hit, hi = hit;
        if (cls == ClickClass::Stop) {
            hi = hit < n && t[hit] == kObjectChar ? hit + 1 : hit;
        } else {
            while (lo > 0 && ClassAt(t, lo - 1) == cls)
                --lo;
            while (hi < n && ClassAt(t, hi) == cls)
                ++hi;
            if (cls != ClickClass::Blank)
                while (hi < n && ClickClassOf(t[hi]) == ClickClass::Blank)
                    ++hi;
        }
        m_core.SetSel(static_cast<long>(lo), static_cast<long>(hi));
        Refresh(true);
        break;
    }
    case WM_MOUSEMOVE:
        if (m_dragging && (wParam & MK_LBUTTON)) {
            RECT rc;
            ::GetClientRect(m_hWnd, &rc);
            int sx = static_cast<short>(LOWORD(lParam)), sy = static_cast<short>(HIWORD(lParam));
            if (sy < 0)
                ScrollTo(m_scrollY - 16);
            else if (sy > rc.bottom)
                ScrollTo(m_scrollY + 16);
            if (sx < 0)
                ScrollToX(m_scrollX - 16);
            else if (sx > rc.right)
                ScrollToX(m_scrollX + 16);
            MoveTo(pos, true);
        }
        break;
    case WM_LBUTTONUP:
        if (m_dragging) {
            m_dragging = false;
            ::ReleaseCapture();
        }
        break;
    }
}
