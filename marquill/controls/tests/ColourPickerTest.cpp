// The colour picker and its palette: a click opens the palette below the button, the mouse
// and the keys move the hot cell, a click inside chooses, Escape or a click outside keeps
// the colour the button had, the custom cell goes through the colour dialog, and the
// parent hears each step.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "controls/ColourPicker.h"

namespace {

// The picker's control id. Open sends it in the reflected click, and the tests expect it back as
// each notification's lParam.
const UINT kPickerID = 1054;

// The picker's parent: records the notifications it hears.
class CNotifyRecorder : public CWnd
{
public:
    std::vector<std::pair<UINT, COLORREF>> m_heard;
    std::vector<LPARAM> m_ids;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Every message numbered from CPN_SELCHANGE to CPN_SELENDCANCEL is recorded as a
        // notification, with wParam read as the colour and lParam as the sender's id. Everything
        // else goes to the default window procedure.
        if (message >= CPN_SELCHANGE && message <= CPN_SELENDCANCEL) {
            m_heard.emplace_back(message, (COLORREF)wParam);
            m_ids.push_back(lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ColourPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Picker host",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                      nullptr));
        ASSERT_TRUE(m_picker.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                    CRect(10, 10, 60, 30), &m_parent, kPickerID));
        // The tests expect this colour back whenever a choice is cancelled.
        m_picker.SetColour(RGB(1, 2, 3));
    }
    void TearDown() override
    {
        m_picker.DestroyWindow();
        m_parent.DestroyWindow();
    }
    CColourPopup* Open()
    {
        // The click as the parent hears it; the parent reflects it to the picker.
        m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(kPickerID, BN_CLICKED),
                             (LPARAM)m_picker.m_hWnd);
        // Null when the click opened no palette.
        return m_picker.GetPopup();
    }
    // The centre of a cell rectangle, packed as a mouse message's lParam in the coordinates
    // CellRect uses.
    static LPARAM At(const CRect& rect)
    {
        return MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    }

    CNotifyRecorder m_parent;
    CColourPicker m_picker;
};

TEST_F(ColourPicker, AClickOnACellChoosesItsColour)
{
    CColourPopup* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(::IsWindowVisible(pPopup->m_hWnd));
    CRect button, popup;
    m_picker.GetWindowRect(&button);
    pPopup->GetWindowRect(&popup);
    // The palette opens at the button's bottom-left corner, both in screen coordinates.
    EXPECT_EQ(popup.TopLeft(), CPoint(button.left, button.bottom));
    ASSERT_FALSE(m_parent.m_heard.empty());
    EXPECT_EQ(m_parent.m_heard[0], std::make_pair((UINT)CPN_DROPDOWN, RGB(1, 2, 3)));
    EXPECT_EQ(m_parent.m_ids[0], (LPARAM)kPickerID);

    // Kept because the button-up destroys the palette, after which pPopup must not be used.
    const HWND hPopup = pPopup->m_hWnd;
    const CRect red = pPopup->CellRect(2, 0); // index 16
    pPopup->SendMessage(WM_MOUSEMOVE, 0, At(red));
    EXPECT_EQ(pPopup->HotRow(), 2);
    EXPECT_EQ(pPopup->HotColumn(), 0);
    pPopup->SendMessage(WM_LBUTTONUP, 0, At(red));

    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(m_picker.GetPopup(), nullptr);
    EXPECT_EQ(m_picker.GetColour(), RGB(255, 0, 0));
    // After the opening CPN_DROPDOWN, a choice is announced in this order, each with the new
    // colour.
    const std::vector<std::pair<UINT, COLORREF>> expected = {
        {CPN_DROPDOWN, RGB(1, 2, 3)},
        {CPN_CLOSEUP, RGB(255, 0, 0)},
        {CPN_SELENDOK, RGB(255, 0, 0)},
        {CPN_SELCHANGE, RGB(255, 0, 0)},
    };
    EXPECT_EQ(m_parent.m_heard, expected);
}

TEST_F(ColourPicker, EscapeOrAClickOutsideKeepsTheColour)
{
    // The palette closed by the window system (Alt+F4 on it, or its owner going) ends as
    // Escape does: the picker lets go of it.
    enum Way { escape, clickOutside, closed };
    for (Way way : {escape, clickOutside, closed}) {
        SCOPED_TRACE(way == escape ? "Escape" : way == clickOutside ? "click outside" : "closed");
        m_parent.m_heard.clear();
        // With selection tracking the picker shows each hovered colour, so the cancel has a change
        // to undo.
        m_picker.SetTrackSelection(TRUE);
        CColourPopup* pPopup = Open();
        ASSERT_NE(pPopup, nullptr);
        pPopup->SendMessage(WM_MOUSEMOVE, 0, At(pPopup->CellRect(0, 1)));
        pPopup->SendMessage(WM_MOUSEMOVE, 0, At(pPopup->CellRect(4, 7)));
        EXPECT_EQ(m_picker.GetColour(), RGB(255, 255, 255)); // tracking shows the hot colour
        const HWND hPopup = pPopup->m_hWnd;
        // Each way must end alike: palette destroyed, capture released, the colour restored, and
        // CPN_CLOSEUP then CPN_SELENDCANCEL last, both with the old colour. The point (-20, -20)
        // lies outside the palette.
        if (way == escape)
            pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        else if (way == clickOutside)
            pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
        else
            pPopup->SendMessage(WM_CLOSE);
        EXPECT_FALSE(::IsWindow(hPopup));
        EXPECT_EQ(::GetCapture(), nullptr);
        ASSERT_EQ(m_picker.GetPopup(), nullptr);
        EXPECT_EQ(m_picker.GetColour(), RGB(1, 2, 3));
        ASSERT_GE(m_parent.m_heard.size(), 2u);
        EXPECT_EQ(m_parent.m_heard[m_parent.m_heard.size() - 2],
                  std::make_pair((UINT)CPN_CLOSEUP, RGB(1, 2, 3)));
        EXPECT_EQ(m_parent.m_heard.back(), std::make_pair((UINT)CPN_SELENDCANCEL, RGB(1, 2, 3)));
    }
}

TEST_F(ColourPicker, TheCustomCellChoosesThroughTheColourDialog)
{
    for (INT_PTR answer : {IDOK, IDCANCEL}) {
        m_parent.m_heard.clear();
        // The IDOK pass changed the colour, so each pass starts again from RGB(1, 2, 3).
        m_picker.SetColour(RGB(1, 2, 3));
        std::vector<AfxModalKind> kinds;
        // Answers each modal request in place of the user. It records the request's kind, sets the
        // colour dialog's result and replies with answer, so no dialog waits for input.
        AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST& request) {
            kinds.push_back(request.nKind);
            if (CColorDialog* pDialog = dynamic_cast<CColorDialog*>(request.pObject))
                pDialog->m_cc.rgbResult = RGB(10, 20, 30);
            return AFX_MODAL_REPLY::Answer(answer);
        });
        CColourPopup* pPopup = Open();
        ASSERT_NE(pPopup, nullptr);
        // Up from the first row reaches the custom cell; Enter ends there.
        pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
        pPopup->SendMessage(WM_KEYDOWN, VK_UP, 0);
        EXPECT_EQ(pPopup->HotRow(), -2);
        pPopup->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        AfxSetModalAnswerer(previous);

        ASSERT_EQ(kinds.size(), 1u);
        EXPECT_EQ(kinds[0], afxModalCommonDialog);
        const COLORREF expected = answer == IDOK ? RGB(10, 20, 30) : RGB(1, 2, 3);
        EXPECT_EQ(m_picker.GetColour(), expected);
        // The third notification must be CPN_SELENDOK, with the dialog's colour on IDOK and the
        // old colour on IDCANCEL.
        ASSERT_GE(m_parent.m_heard.size(), 3u);
        EXPECT_EQ(m_parent.m_heard[2], std::make_pair((UINT)CPN_SELENDOK, expected));
    }
}

TEST_F(ColourPicker, KeysMoveTheHotCell)
{
    // Each case starts from a freshly opened palette. The first Right or Down lands on (0, 0), the
    // first Left on (4, 7) and the first Up on (4, 0). For example, Right, Down, Down goes (0, 0),
    // (1, 0), (2, 0).
    struct Case
    {
        std::vector<UINT> keys;
        int row, column;
    } cases[] = {
        {{VK_RIGHT}, 0, 0},
        {{VK_DOWN}, 0, 0},
        {{VK_LEFT}, 4, 7},
        {{VK_UP}, 4, 0},
        {{VK_LEFT, VK_RIGHT}, 4, 0}, // columns wrap within the row
        {{VK_UP, VK_DOWN}, -2, -2}, // below the last row: the custom cell
        {{VK_UP, VK_DOWN, VK_DOWN}, 0, 0},
        {{VK_RIGHT, VK_DOWN, VK_DOWN}, 2, 0},
    };
    for (const Case& c : cases) {
        CColourPopup* pPopup = Open();
        ASSERT_NE(pPopup, nullptr);
        for (UINT key : c.keys)
            pPopup->SendMessage(WM_KEYDOWN, key, 0);
        // The key count tells which case failed.
        EXPECT_EQ(pPopup->HotRow(), c.row) << c.keys.size();
        EXPECT_EQ(pPopup->HotColumn(), c.column) << c.keys.size();
        pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_EQ(m_picker.GetPopup(), nullptr);
    }
}

TEST_F(ColourPicker, APaletteNearTheScreensEdgeStaysOnIt)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    // Built directly 10 pixels inside the screen's bottom-right corner. The palette must shift so
    // all of it stays on the screen.
    CColourPopup* pPopup =
        new CColourPopup(CPoint(width - 10, height - 10), RGB(0, 0, 0), &m_picker, "Custom...");
    CRect rect;
    pPopup->GetWindowRect(&rect);
    EXPECT_LE(rect.right, width);
    EXPECT_LE(rect.bottom, height);
    EXPECT_GE(rect.left, 0);
    EXPECT_GE(rect.top, 0);
    pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0); // ends and deletes itself
}

} // namespace
