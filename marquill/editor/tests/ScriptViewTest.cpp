// The script view's own commands: the context menu, colours, bold, italic and underline,
// and the paste over a selection that ends inside a field.
#include "ScriptTestSupport.h"

#include "MarquillResource.h"
#include "richtext/TXParagraphDialog.h"
#include "richtext/TXViewIds.h"

namespace {

class ScriptViewCommands : public ScriptFixture
{
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        CTXWordsDoc* doc = NewScript();
        ASSERT_NE(doc, nullptr);
        view = doc->GetScriptView();
        view->GetTextControl()->SetSel(0, -1);
        view->GetTextControl()->ReplaceSel("Good evening and welcome");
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

TEST_F(ScriptViewCommands, TheKeyboardContextMenuIsTheScriptMenuOwnedByTheMainWindow)
{
    HMENU shown = nullptr;
    HWND owner = nullptr;
    ModalAnswers answers([&](const AFX_MODAL_REQUEST& r) {
        if (r.nKind != afxModalPopupMenu)
            return AFX_MODAL_REPLY::Answer(IDCANCEL);
        shown = r.hMenu;
        owner = r.hWndOwner;
        EXPECT_EQ(::GetMenuItemCount(r.hMenu), 14);
        EXPECT_EQ(::GetMenuItemID(r.hMenu, 0), (UINT)IDM_SPELL_CHECK);
        EXPECT_EQ(::GetMenuItemID(r.hMenu, 9), (UINT)ID_EDIT_SELECT_ALL);
        return AFX_MODAL_REPLY::Answer(ID_EDIT_SELECT_ALL);
    });
    view->SetSelPair(0, 0);
    // Shift+F10 gives the position (-1, -1).
    view->SendMessage(WM_CONTEXTMENU, (WPARAM)view->m_hWnd, MAKELPARAM(-1, -1));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(owner, Frame()->m_hWnd);
    Pump(); // the chosen command reaches the view through the main window
    const TXPAIR sel = view->GetSelPair();
    EXPECT_EQ(sel.first, 0);
    EXPECT_EQ(sel.second, static_cast<long>(Doc().Length()));
}

TEST_F(ScriptViewCommands, ColoursAndDefaultBlack)
{
    ModalAnswers answers([](const AFX_MODAL_REQUEST& r) {
        if (r.nKind != afxModalCommonDialog)
            return AFX_MODAL_REPLY::Answer(IDCANCEL);
        static_cast<CColorDialog*>(r.pObject)->m_cc.rgbResult = RGB(255, 0, 0);
        return AFX_MODAL_REPLY::Answer(IDOK);
    });
    view->SetSelPair(0, 4);
    Command(IDM_TEXT_COLOR);
    EXPECT_EQ(Doc().FormatAt(0).color, RGB(255, 0, 0));
    EXPECT_EQ(view->m_crTextColor, RGB(255, 0, 0));
    // The toolbar's colour button applies the view's colour.
    view->SetSelPair(5, 12);
    Command(IDM_COLOR_COMBO);
    EXPECT_EQ(Doc().FormatAt(5).color, RGB(255, 0, 0));
    // Default - Black: the selection and the button's colour black again.
    view->SetSelPair(0, 12);
    Command(IDM_DEFAULT_BLACK);
    EXPECT_EQ(Doc().FormatAt(0).color, RGB(0, 0, 0));
    EXPECT_EQ(Doc().FormatAt(6).color, RGB(0, 0, 0));
    EXPECT_EQ(view->m_crTextColor, RGB(0, 0, 0));
    // Background.
    view->SetSelPair(13, 16);
    Command(IDM_BACK_COLOR);
    EXPECT_TRUE(Doc().FormatAt(13).hasBack);
    EXPECT_EQ(Doc().FormatAt(13).back, RGB(255, 0, 0));
    EXPECT_EQ(Doc().FormatAt(13).color, RGB(0, 0, 0));
}

TEST_F(ScriptViewCommands, BoldItalicUnderlineToggle)
{
    view->SetSelPair(0, 4);
    Command(IDM_BOLD);
    Command(IDM_ITALIC);
    Command(IDM_UNDERLINE);
    EXPECT_TRUE(Doc().FormatAt(0).bold);
    EXPECT_TRUE(Doc().FormatAt(3).italic);
    EXPECT_TRUE(Doc().FormatAt(2).underline);
    EXPECT_FALSE(Doc().FormatAt(4).bold);
    Command(IDM_BOLD);
    EXPECT_FALSE(Doc().FormatAt(0).bold);
}

TEST_F(ScriptViewCommands, PastingOverASelectionEndingInAFieldKeepsTheField)
{
    view->GetTextControl()->SetSel(0, -1);
    view->GetTextControl()->ReplaceSel("Top story");
    view->SetSelPair(9, 9);
    Command(IDM_PP_NEXT);
    ASSERT_EQ(ViewText(view), "Top story\n\xABNext\xBB\n");
    view->SetSelPair(0, 3);
    view->SendTx(WM_COPY);
    // From "story" into the middle of the field.
    view->SetSelPair(4, 13);
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(Doc().Fields().size(), 1u);
    EXPECT_EQ(richtext::Utf16ToAnsi(
                  Doc().Text().substr(Doc().Fields()[0].start, Doc().Fields()[0].length)),
              "\xABNext\xBB");
    EXPECT_EQ(ViewText(view).substr(0, 7), "Top Top");
}

// One Replace All is one step of Undo, however many it replaced; Redo does it all again.
TEST_F(ScriptViewCommands, ReplaceAllIsOneUndoStep)
{
    std::string text;
    for (int i = 0; i < 33; ++i)
        text += "rain ";
    view->GetTextControl()->SetSel(0, -1);
    view->GetTextControl()->ReplaceSel(text.c_str());
    const std::string before = ViewText(view);
    ASSERT_EQ(view->ReplaceAll("rain", "sun", FALSE, TRUE), 33);
    std::string after;
    for (int i = 0; i < 33; ++i)
        after += "sun ";
    EXPECT_EQ(ViewText(view), after);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(ViewText(view), before);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(ViewText(view), after);
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO); // the text set before it
    EXPECT_NE(ViewText(view), before);
}

// An indent the paragraph dialog cannot take is refused with the reason; the dialog stays
// open on it and the paragraph keeps its indent.
TEST_F(ScriptViewCommands, ARefusedIndentSaysWhy)
{
    bool stayed = false;
    ModalAnswers answers([&](const AFX_MODAL_REQUEST& r) {
        if (r.nKind != afxModalDialog)
            return AFX_MODAL_REPLY::Answer(IDCANCEL);
        return AFX_MODAL_REPLY::Script([&](CWnd* dialog) {
            dialog->SetDlgItemText(CTXParagraphDialog::IDC_TXP_LEFT, "5000");
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
            stayed = ::IsWindow(dialog->m_hWnd) && dialog->IsWindowVisible();
        });
    });
    m_boxes.m_texts.clear();
    view->SetSelPair(0, 0);
    Command(ID_TX_FORMAT_PARAGRAPH);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(m_boxes.m_texts.size(), 1u);
    EXPECT_EQ(
        m_boxes.m_texts[0],
        "The left indent of 5000 points lies beyond the page: it can be at most 1584 points.");
    EXPECT_EQ(Doc().ParaFormat(0).leftIndent, 0);
}

namespace {
// A key pressed with Ctrl down, as the program's loop offers it to the application first and,
// when the application leaves it to the window (not a command: false), to the window.
bool PressCtrlKey(CTXWordsApp& app, HWND window, WPARAM key)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    const BYTE control = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    MSG msg = {window, WM_KEYDOWN, key, 1};
    const BOOL taken = app.PreTranslateMessage(&msg);
    if (!taken) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
        MSG typed;
        while (::PeekMessageA(&typed, window, WM_CHAR, WM_CHAR, PM_REMOVE))
            ::DispatchMessageA(&typed);
    }
    keys[VK_CONTROL] = control;
    ::SetKeyboardState(keys);
    return taken != FALSE;
}
} // namespace

// The keys the Edit menu names run its commands in the script: Ctrl+V is the script's own
// paste (the caret back at the start of what came in, instruction fields and bookmarks left
// out), as Edit > Paste is. A box of the button bar keeps those keys for its own text.
TEST_F(ScriptViewCommands, TheEditMenusKeysRunItsCommands)
{
    view->GetTextControl()->SetSel(0, -1);
    view->GetTextControl()->ReplaceSel("Top\nSport\nEnd\n");
    view->SetSelPair(4, 4);
    const DWORD target =
        static_cast<DWORD>(view->SendTx(TXM_FIELDINSERT, TXFIELD_TARGET, (LPARAM) ""));
    char name[] = "Sport";
    TXFIELDSETTYPE type = {TXFT_TYPEALL, TXFIELDTYPE_TARGET, name, 6};
    ASSERT_TRUE(view->SendTx(TXM_FIELDSETTYPE, target, reinterpret_cast<LPARAM>(&type)));
    const std::string text = ViewText(view);
    const long sportLine = static_cast<long>(text.find("Sport"));
    const long endLine = static_cast<long>(text.find("End"));
    ASSERT_EQ(Doc().Fields().size(), 1u);

    const HWND control = view->GetTextControl()->m_hWnd;
    view->SetSelPair(4, endLine); // the line that holds the bookmark
    EXPECT_TRUE(PressCtrlKey(m_app, control, 'C'));
    const long end = static_cast<long>(text.size());
    view->SetSelPair(end, end);
    EXPECT_TRUE(PressCtrlKey(m_app, control, 'V'));
    EXPECT_EQ(ViewText(view), text + text.substr(4, endLine - 4));
    EXPECT_EQ(Caret(view), end); // at the start of the pasted line
    EXPECT_EQ(Doc().Fields().size(), 1u); // the bookmark once

    const std::string pasted = ViewText(view);
    view->SetSelPair(0, 0);
    TypeText(view, "Q");
    EXPECT_TRUE(PressCtrlKey(m_app, control, 'Z'));
    EXPECT_EQ(ViewText(view), pasted);
    EXPECT_TRUE(PressCtrlKey(m_app, control, 'Y'));
    EXPECT_EQ(ViewText(view), "Q" + pasted);
    EXPECT_TRUE(PressCtrlKey(m_app, control, 'A'));
    EXPECT_EQ(view->GetSelPair().first, 0);
    EXPECT_EQ(view->GetSelPair().second, static_cast<long>(ViewText(view).size()));
    view->SetSelPair(sportLine + 1, sportLine + 6);
    EXPECT_TRUE(PressCtrlKey(m_app, control, 'X'));
    EXPECT_EQ(ViewText(view).substr(0, 7), "QTop\n\nE");

    // The font box of the button bar: its own editing keys.
    const HWND faceBox = ::GetWindow(Frame()->m_wndButtonBar.m_wndFace.m_hWnd, GW_CHILD);
    ASSERT_NE(faceBox, nullptr);
    const std::string before = ViewText(view);
    for (WPARAM key : {'Z', 'Y', 'C', 'A', 'V', 'X'})
        EXPECT_FALSE(PressCtrlKey(m_app, faceBox, key)) << static_cast<char>(key);
    EXPECT_EQ(ViewText(view), before);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const HANDLE clip = ::GetClipboardData(CF_TEXT);
    const std::string cut = clip ? static_cast<const char*>(::GlobalLock(clip)) : "";
    if (clip)
        ::GlobalUnlock(clip);
    ::CloseClipboard();
    EXPECT_EQ(cut, "Sport"); // pasted over the box's whole text, then cut from it
}
