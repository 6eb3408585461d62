// The script editor alone: the application object with the script template in a bare frame,
// without the shows, prompting or the program's own main frame. The program links the
// editor's folder and the folders below it, no more (CMakeLists.txt): what prompting takes
// from a script window (its paragraphs, its instruction fields) is the editor's own.
#include <gtest/gtest.h>

#include <string>

#include "MarquillResource.h"
#include "app/TXWords.h"
#include "editor/ScriptConcern.h"
#include "editor/ScriptDoc.h"
#include "editor/ScriptView.h"
#include "richtext/Codepage.h"

namespace {

class ScriptViewAlone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CScriptConcern::AddScriptTemplate(m_app);
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME_MENU, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_frame;
        m_app.m_pDocManager->OnFileNew();
        CMDIChildWnd* child = m_frame->MDIGetActive();
        ASSERT_NE(child, nullptr);
        CView* active = child->GetActiveView();
        ASSERT_TRUE(active != nullptr && active->IsKindOf(RUNTIME_CLASS(CMyTXWordsView)));
        view = static_cast<CMyTXWordsView*>(active);
    }
    void TearDown() override
    {
        if (view != nullptr)
            view->GetDocument()->SetModifiedFlag(FALSE);
        m_app.CloseAllDocuments(TRUE);
        if (::IsWindow(m_frame->GetSafeHwnd()))
            m_frame->DestroyWindow(); // the frame deletes itself
        m_app.m_pMainWnd = nullptr;
    }
    void SetText(const std::string& text)
    {
        view->GetTextControl()->SetSel(0, -1);
        view->GetTextControl()->ReplaceSel(text.c_str());
    }
    std::string Text() const
    {
        return richtext::Utf16ToAnsi(view->GetTextControl()->Core().SnapshotText().text);
    }

    CTXWordsApp m_app;
    CMDIFrameWnd* m_frame = nullptr;
    CMyTXWordsView* view = nullptr;
};

} // namespace

TEST_F(ScriptViewAlone, CaretParagraphsAndTheirReturn)
{
    // Line feeds straight after the caret count as before it.
    SetText("One\nTwo\n\n\nFive");
    struct Case
    {
        long caret;
        int paragraph;
    } cases[] = {{0, 0}, {3, 1}, {4, 1}, {7, 4}, {8, 4}, {12, 4}};
    for (const Case& c : cases) {
        view->SetSelPair(c.caret, c.caret);
        EXPECT_EQ(view->CaretParagraph(), c.paragraph) << c.caret;
    }
    // Going back: the start of each paragraph; past the last, the end of the text.
    const long starts[] = {0, 4, 8, 9, 10};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(view->GoToParagraph(p), starts[p]) << p;
    EXPECT_EQ(view->GoToParagraph(9), 14);
    // A first empty line is a paragraph of its own both ways.
    SetText("\nSecond\nThird");
    view->SetSelPair(1, 1);
    EXPECT_EQ(view->CaretParagraph(), 1);
    EXPECT_EQ(view->GoToParagraph(1), 1);
    // A header line ("[", a word, "]" and blanks): paragraph 0 is the line after it.
    SetText("[SLUG]  \nBody one\nBody two");
    EXPECT_EQ(view->GoToParagraph(0), 9);
    EXPECT_EQ(view->GoToParagraph(1), 18);
}

TEST_F(ScriptViewAlone, AnInstructionStandsOnALineOfItsOwnAndGoesOutAsRtf)
{
    SetText("Good evening.");
    EXPECT_FALSE(view->HasInstructionFields());
    view->SetSelPair(13, 13);
    view->InsertInstruction("\xABNext\xBB", 4);
    EXPECT_EQ(Text(), "Good evening.\n\xABNext\xBB\n");
    EXPECT_TRUE(view->HasInstructionFields());
    const CString rtf = view->GetEditorRtf();
    EXPECT_EQ(rtf.Left(5), "{\\rtf");
    EXPECT_NE(rtf.Find("Good evening."), -1);
}
