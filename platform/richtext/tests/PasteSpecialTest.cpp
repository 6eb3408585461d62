// Paste Special of the rich-text view: offered while the clipboard holds what the text control
// pastes, it lists those kinds (formatted text, unformatted text) and pastes the one chosen in
// place of the selection as one undo step, through the view's Paste; unformatted text comes
// without its own formatting, in the format typed at the caret.
#include "DocViewTestSupport.h"

#include <vector>

#include "richtext/TXPasteSpecialDialog.h"

namespace {

bool CommandEnabled(CFrameWnd* frame, UINT id)
{
    CTestCmdUI probe;
    probe.m_nID = id;
    probe.DoUpdate(frame, TRUE);
    return probe.m_bEnabled != FALSE;
}

// The clipboard holding text alone, or nothing.
void PutOnClipboard(HWND owner, const char* text)
{
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    if (text != nullptr) {
        HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
        ASSERT_NE(mem, nullptr);
        memcpy(::GlobalLock(mem), text, strlen(text) + 1);
        ::GlobalUnlock(mem);
        if (::SetClipboardData(CF_TEXT, mem) == nullptr)
            ::GlobalFree(mem);
    }
    ::CloseClipboard();
}

// Answers Paste Special: keeps the kinds it lists and chooses one of them by its name (or
// cancels, for an empty name).
class PasteSpecialAnswer
{
public:
    explicit PasteSpecialAnswer(std::string choice)
        : m_answers([this, choice](const AFX_MODAL_REQUEST& request) {
              ++m_asked;
              if (request.nKind != afxModalDialog)
                  return AFX_MODAL_REPLY::Answer(IDCANCEL);
              return AFX_MODAL_REPLY::Script([this, choice](CWnd* dialog) {
                  char caption[64] = "";
                  ::GetWindowTextA(dialog->m_hWnd, caption, sizeof caption);
                  m_caption = caption;
                  const int count =
                      (int)dialog->SendDlgItemMessage(IDC_TX_PASTE_KINDS, LB_GETCOUNT);
                  for (int i = 0; i < count; ++i) {
                      char name[64] = "";
                      dialog->SendDlgItemMessage(IDC_TX_PASTE_KINDS, LB_GETTEXT, i, (LPARAM)name);
                      m_listed.push_back(name);
                      if (choice == name)
                          dialog->SendDlgItemMessage(IDC_TX_PASTE_KINDS, LB_SETCURSEL, i);
                  }
                  dialog->SendMessage(WM_COMMAND, choice.empty() ? IDCANCEL : IDOK);
              });
          })
    { }

    int m_asked = 0;
    std::string m_caption;
    std::vector<std::string> m_listed;

private:
    ModalAnswers m_answers;
};

class TXPasteSpecial : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(program.frame, nullptr);
        doc = program.NewDocument();
        ASSERT_NE(doc, nullptr);
        control = doc->GetTextControl();
    }
    void TearDown() override
    {
        if (doc != nullptr)
            doc->SetModifiedFlag(FALSE);
    }
    // The control's document from RTF, the caret at its end (before the closing paragraph).
    void Load(const std::string& rtf)
    {
        ASSERT_TRUE(control->LoadFromMemory(rtf.data(), rtf.size(), TXFORMAT_RTF));
        const long end = (long)control->Core().Document().Length() - 1;
        control->SetSel(end, end);
    }
    const CRichCharFormat& FormatAt(size_t pos) { return control->Core().Document().FormatAt(pos); }

    TxProgram program;
    CTXDoc* doc = nullptr;
    CTXTextControl* control = nullptr;
};

TEST_F(TXPasteSpecial, PastesTheKindChosenInPlaceOfTheSelectionAsOneStep)
{
    // A bold word copied from the control: formatted and unformatted text on the clipboard.
    ASSERT_NO_FATAL_FAILURE(Load("{\\rtf1\\ansi {\\b Storm} warning\\par}"));
    control->SetSel(0, 5);
    control->SendMessage(WM_COPY);
    ASSERT_TRUE(CommandEnabled(program.frame, ID_EDIT_PASTE_SPECIAL));

    struct Case
    {
        const char* choice;
        const char* text; // the document's text afterwards
        bool bold; // the pasted word
    } cases[] = {
        {"Unformatted Text", "Today: Storm", false},
        {"Formatted Text (RTF)", "Today: Storm", true},
        {"", "Today: ", false}, // cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Typed in italics up to the caret, which stands after "Today: ".
        ASSERT_NO_FATAL_FAILURE(Load("{\\rtf1\\ansi {\\i Today: }\\par}"));
        PasteSpecialAnswer answer(c.choice);
        program.Command(ID_EDIT_PASTE_SPECIAL);
        EXPECT_EQ(answer.m_asked, 1);
        EXPECT_EQ(answer.m_caption, "Paste Special");
        EXPECT_EQ(answer.m_listed,
                  (std::vector<std::string> {"Formatted Text (RTF)", "Unformatted Text"}));
        EXPECT_EQ(DocText(doc).substr(0, strlen(c.text) + 1), std::string(c.text) + "\n");
        if (std::string(c.text).size() > 7) {
            EXPECT_EQ(FormatAt(7).bold, c.bold);
            // Unformatted: the format typed at the caret.
            EXPECT_EQ(FormatAt(7).italic, !c.bold);
            // One step back: the text as it was.
            program.Command(ID_EDIT_UNDO);
            EXPECT_EQ(DocText(doc).substr(0, 8), "Today: \n");
        }
    }

    // Over a selection: the selection goes, in the same step.
    ASSERT_NO_FATAL_FAILURE(Load("{\\rtf1\\ansi Today: rain\\par}"));
    control->SetSel(7, 11);
    {
        PasteSpecialAnswer answer("Unformatted Text");
        program.Command(ID_EDIT_PASTE_SPECIAL);
    }
    EXPECT_EQ(DocText(doc).substr(0, 13), "Today: Storm\n");
    program.Command(ID_EDIT_UNDO);
    EXPECT_EQ(DocText(doc).substr(0, 12), "Today: rain\n");
}

TEST_F(TXPasteSpecial, OffersOnlyWhatTheClipboardHoldsAndNothingWhenItHoldsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Load("{\\rtf1\\ansi Today: \\par}"));
    // Text alone: unformatted text only.
    PutOnClipboard(program.frame->m_hWnd, "Sun");
    EXPECT_TRUE(CommandEnabled(program.frame, ID_EDIT_PASTE_SPECIAL));
    EXPECT_TRUE(CommandEnabled(program.frame, ID_EDIT_PASTE));
    {
        PasteSpecialAnswer answer("Unformatted Text");
        program.Command(ID_EDIT_PASTE_SPECIAL);
        EXPECT_EQ(answer.m_listed, std::vector<std::string> {"Unformatted Text"});
    }
    EXPECT_EQ(DocText(doc).substr(0, 11), "Today: Sun\n");

    // Nothing the control pastes: grey, and no dialog.
    PutOnClipboard(program.frame->m_hWnd, nullptr);
    EXPECT_FALSE(CommandEnabled(program.frame, ID_EDIT_PASTE_SPECIAL));
    EXPECT_FALSE(CommandEnabled(program.frame, ID_EDIT_PASTE));
    PasteSpecialAnswer answer("Unformatted Text");
    // (Straight to the view's handler: the frame would not pass on a grey command.)
    doc->GetTXView()->OnCmdMsg(ID_EDIT_PASTE_SPECIAL, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(answer.m_asked, 0);
    EXPECT_EQ(DocText(doc).substr(0, 11), "Today: Sun\n");
}

} // namespace
