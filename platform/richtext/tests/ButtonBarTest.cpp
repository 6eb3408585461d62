// The button bar's font and size boxes as a writer uses them: a click into a box, a face or
// size typed by real key strokes, then Return (taken as a choice from the list is, or
// refused with a message) or Esc (back to the text, nothing changed).
#include <gtest/gtest.h>

#include "framework.h"

#include <functional>
#include <optional>
#include <string>

#include "answers/message_box_answerer.h"
#include "input/real_input.h"
#include "waits/framework_pump.h"
#include "richtext/Codepage.h"
#include "richtext/TXBars.h"
#include "richtext/TXTextControl.h"

namespace {

class CBarTestApp : public CWinApp
{
public:
    CBarTestApp() : CWinApp("Button Bar Test") { }
};

class ButtonBarBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(nullptr, "Button bar boxes", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   CRect(40, 40, 640, 440)));
        m_app.m_pMainWnd = &m_frame;
        ASSERT_TRUE(m_bar.Create(&m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 59396));
        m_frame.RecalcLayout();
        CRect bar;
        m_bar.GetWindowRect(&bar);
        m_frame.ScreenToClient(&bar);
        ASSERT_TRUE(m_control.Create(&m_frame, 0xBEEF, CRect(0, bar.bottom, 580, 340), nullptr));
        m_control.ConnectToolBar(&m_bar, nullptr);
        m_boxes.emplace([this](const AFX_MESSAGEBOX_REQUEST& r) {
            m_messages.push_back((LPCSTR)r.strText);
            return IDOK;
        });
        m_frame.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        m_frame.SetForegroundWindow();
        ASSERT_TRUE(
            PumpProgramUntil(m_app, [&] { return ::GetForegroundWindow() == m_frame.m_hWnd; }));
    }
    void TearDown() override
    {
        m_boxes.reset();
        m_control.ConnectToolBar(nullptr, nullptr);
        m_app.m_pMainWnd = nullptr;
        if (m_control.GetSafeHwnd())
            m_control.DestroyWindow();
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
    }
    // A click into the box's text, near its left end (inside what it shows), as a writer
    // clicks into it.
    void ClickInto(CComboBox& box)
    {
        HWND edit = ::GetWindow(box.m_hWnd, GW_CHILD);
        ASSERT_NE(edit, nullptr);
        CRect rect;
        ::GetClientRect(edit, &rect);
        ClickClient(edit, {6, rect.Height() / 2});
        ASSERT_TRUE(PumpProgramUntil(m_app, [&] { return ::GetFocus() == edit; }));
    }
    // A face of the box's list other than the one shown, made of keys that can be typed.
    std::string AnotherFace()
    {
        const CString shown = m_bar.GetFaceText();
        for (int i = 0; i < m_bar.m_wndFace.GetCount(); ++i) {
            CString face;
            m_bar.m_wndFace.GetLBText(i, face);
            bool typeable = face.CompareNoCase(shown) != 0;
            for (int c = 0; typeable && c < face.GetLength(); ++c)
                typeable = (unsigned char)face[c] < 128 && ::VkKeyScanA(face[c]) != -1;
            if (typeable && (face == "Courier New" || i == m_bar.m_wndFace.GetCount() - 1))
                return (LPCSTR)face;
        }
        return std::string();
    }

    CBarTestApp m_app;
    CFrameWnd m_frame;
    CTXButtonBar m_bar;
    CTXTextControl m_control;
    std::vector<std::string> m_messages;
    std::optional<CMessageBoxAnswerer> m_boxes; // after what it records, so it ends first
};

TEST_F(ButtonBarBoxes, ATypedFaceOrSizeIsTakenWithReturnAndEscGoesBackUnchanged)
{
    const std::string face = AnotherFace();
    ASSERT_FALSE(face.empty());
    std::string lowerFace = face;
    for (char& c : lowerFace)
        c = (char)tolower((unsigned char)c);
    struct Case
    {
        const char* what;
        bool faceBox;
        std::string typed;
        WORD key;
        std::string face; // the selection's afterwards
        int halfPoints;
        bool refused; // a message, and the box keeps the focus
    } cases[] = {
        {"size", false, "20", VK_RETURN, "Arial", 40, false},
        {"size over a two-digit size", false, "16", VK_RETURN, "Arial", 32, false},
        {"half a point", false, "10.5", VK_RETURN, "Arial", 21, false},
        {"face", true, face, VK_RETURN, face, 24, false},
        {"face in other letters", true, lowerFace, VK_RETURN, face, 24, false},
        {"unknown face", true, "Nosuch Face", VK_RETURN, "Arial", 24, true},
        {"size out of range", false, "2000", VK_RETURN, "Arial", 24, true},
        {"not a size", false, "big", VK_RETURN, "Arial", 24, true},
        {"size, then Esc", false, "48", VK_ESCAPE, "Arial", 24, false},
        {"face, then Esc", true, face, VK_ESCAPE, "Arial", 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRichDocument fresh;
        fresh.Append(richtext::AnsiToUtf16("Weather and sport"), CRichCharFormat());
        m_control.Core().SetDocument(std::move(fresh));
        // A click into the text first (two clicks into the same box in a row would be a
        // double click), then the selection.
        ClickClient(m_control.m_hWnd, {300, 200});
        ASSERT_TRUE(PumpProgramUntil(m_app, [&] { return ::GetFocus() == m_control.m_hWnd; }));
        m_control.SetSel(8, 11);
        m_messages.clear();
        ASSERT_TRUE(PumpProgramUntil(
            m_app, [&] { return m_bar.GetSizeText() == "12" && m_bar.GetFaceText() == "Arial"; }));
        CComboBox& box = c.faceBox ? m_bar.m_wndFace : m_bar.m_wndSize;
        ClickInto(box);
        TypeText(c.typed);
        PressKeys({c.key});
        // Done when the writer is back in the text, or has been told why not.
        ASSERT_TRUE(PumpProgramUntil(m_app, [&] {
            return c.refused ? !m_messages.empty() : ::GetFocus() == m_control.m_hWnd;
        }));
        const CRichDocument& doc = m_control.Core().Document();
        EXPECT_EQ(doc.FormatAt(8).face, c.face);
        EXPECT_EQ(doc.FormatAt(10).halfPoints, c.halfPoints);
        EXPECT_EQ(doc.FormatAt(7).halfPoints, 24); // outside the selection
        EXPECT_EQ(doc.FormatAt(11).face, "Arial");
        if (c.refused) {
            ASSERT_EQ(m_messages.size(), 1u);
            EXPECT_NE(m_messages[0].find(c.faceBox ? "font" : "size"), std::string::npos)
                << m_messages[0];
            // Still in the box with what was typed, to be typed over.
            EXPECT_EQ(::GetParent(::GetFocus()), box.m_hWnd);
            CString shown;
            box.GetWindowText(shown);
            EXPECT_EQ(std::string(shown), c.typed);
        } else {
            EXPECT_TRUE(m_messages.empty());
            // The boxes show the selection's format again.
            EXPECT_EQ(std::string(m_bar.GetFaceText()), c.face);
            char size[16];
            wsprintfA(size, c.halfPoints % 2 ? "%d.5" : "%d", c.halfPoints / 2);
            EXPECT_EQ(std::string(m_bar.GetSizeText()), size);
        }
    }
}

} // namespace
