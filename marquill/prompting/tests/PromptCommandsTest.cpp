// The slide-show instruction commands as the program carries them out in the script window in
// front: each puts its instruction, with its code, at the caret; none is offered inside a field
// or without the presentation program.
#include "ScriptTestSupport.h"

#include "MarquillResource.h"

namespace {

class PromptCommands : public ScriptFixture
{
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        CTXWordsDoc* doc = NewScript();
        ASSERT_NE(doc, nullptr);
        view = doc->GetScriptView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        if (CTXWordsDoc* doc = ActiveScript())
            doc->SetModifiedFlag(FALSE);
        ScriptFixture::TearDown();
    }
    CRichDocument Doc() { return ScriptDocument(view); }
    CMyTXWordsView* view = nullptr;
};

} // namespace

TEST_F(PromptCommands, TheFiveInstructionCommandsAndWhenTheyAreOffered)
{
    const struct
    {
        UINT id;
        const char* text;
        DWORD code;
    } commands[] = {{IDM_PP_START, "Start", 2},
                    {IDM_PP_NEXT, "Next", 4},
                    {IDM_PP_CLOSE, "Close", 8},
                    {IDM_PP_PREVIOUS, "Previous", 16}};
    for (const auto& c : commands) {
        view->GetTextControl()->SetSel(0, -1);
        view->GetTextControl()->ReplaceSel("");
        EXPECT_TRUE(Enabled(c.id));
        Command(c.id);
        ASSERT_EQ(Doc().Fields().size(), 1u) << c.text;
        EXPECT_EQ(Doc().Fields()[0].data, c.code);
        EXPECT_EQ(ViewText(view), std::string("\xAB") + c.text + "\xBB\n");
        // The caret inside the field: no instruction goes there.
        view->SetSelPair(2, 2);
        EXPECT_FALSE(Enabled(c.id));
    }
    // Load: the chosen path exactly between the brackets, spaces and all.
    view->GetTextControl()->SetSel(0, -1);
    view->GetTextControl()->ReplaceSel("");
    ModalAnswers answers([](const AFX_MODAL_REQUEST&) {
        return AFX_MODAL_REPLY::Answer(IDOK, "C:\\Shows\\Late news\\opening slides.ppt");
    });
    Command(IDM_PP_LOAD);
    EXPECT_EQ(ViewText(view),
              "\xAB"
              "C:\\Shows\\Late news\\opening slides.ppt\xBB\n");
    ASSERT_EQ(Doc().Fields().size(), 1u);
    EXPECT_EQ(Doc().Fields()[0].data, 1u);
    // Without the presentation program none of them is offered.
    view->SetSelPair(0, 0);
    m_app.m_bPowerPointAvailable = 0;
    for (UINT id : {IDM_PP_LOAD, IDM_PP_START, IDM_PP_NEXT, IDM_PP_CLOSE, IDM_PP_PREVIOUS})
        EXPECT_FALSE(Enabled(id));
}
