// Slide-show instruction fields and the field protection while typing: instructions stand on
// lines of their own with their code; keys that would damage a field become safe edits;
// pasted text comes in without instruction fields. (The commands that insert instructions are
// prompting's: prompting/tests/PromptCommandsTest.cpp.)
#include "ScriptTestSupport.h"

#include "MarquillResource.h"

namespace {

const char kStart[] = "\xABStart\xBB";

class ScriptFields : public ScriptFixture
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
    // The text, then a Start instruction inserted with the caret at `at`.
    void TextWithStart(const std::string& text, long at)
    {
        view->GetTextControl()->SetSel(0, -1);
        view->GetTextControl()->ReplaceSel(text.c_str());
        view->SetSelPair(at, at);
        view->InsertInstruction(kStart, 2);
    }
    // "Lead", then a break group: "\BRKT", a time and "BRKT", three fields with consecutive
    // ids, each on a line of its own; then the text after.
    void TextWithBreakGroup(const char* after)
    {
        view->GetTextControl()->SetSel(0, -1);
        view->GetTextControl()->ReplaceSel("Lead\n");
        for (const char* text : {"\xAB\\BRKT\xBB",
                                 "\xAB"
                                 "00:02:00\xBB",
                                 "\xAB"
                                 "BRKT\xBB"}) {
            const long end = static_cast<long>(Doc().Length());
            view->SetSelPair(end, end);
            ASSERT_NE(
                view->SendTx(TXM_FIELDINSERT, TXFIELD_BREAKPART, reinterpret_cast<LPARAM>(text)),
                0);
            view->InsertText("\n");
        }
        view->InsertText(after);
        ASSERT_EQ(Doc().Fields().size(), 3u);
    }
    CRichDocument Doc() { return ScriptDocument(view); }
    CMyTXWordsView* view = nullptr;
};

} // namespace

TEST_F(ScriptFields, InstructionsStandOnTheirOwnLine)
{
    struct Case
    {
        const char* text;
        long at;
        const char* expected;
        long caret; // where the caret stands afterwards: on the field
    } cases[] = {
        // Mid-line: the line is split, the field between the halves.
        {"Top story here", 4, "Top \n\xABStart\xBB\nstory here", 6},
        // At the start of an empty line: the field there, a line feed after it.
        {"One\n\nTwo", 4, "One\n\xABStart\xBB\n\nTwo", 5},
        // At the start of the text.
        {"", 0, "\xABStart\xBB\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextWithStart(c.text, c.at);
        EXPECT_EQ(ViewText(view), c.expected);
        ASSERT_EQ(Doc().Fields().size(), 1u);
        const CRichField f = Doc().Fields()[0];
        EXPECT_EQ(f.kind, TXFIELD_INSTRUCTION);
        EXPECT_EQ(f.data, 2u);
        // The field's text is exactly the instruction: the prompter gets exactly «Start».
        EXPECT_EQ(richtext::Utf16ToAnsi(Doc().Text().substr(f.start, f.length)), kStart);
        EXPECT_EQ(Doc().FormatAt(f.start).color, RGB(255, 0, 0));
        EXPECT_EQ(Caret(view), c.caret);
        view->SendTx(TXM_FIELDDELETE, f.id, 1);
    }
}

TEST_F(ScriptFields, BookmarksAloneAreNoInstructions)
{
    TextWithStart("Headlines", 0);
    EXPECT_TRUE(view->HasInstructionFields());
    view->SendTx(TXM_FIELDDELETE, Doc().Fields()[0].id, 1);
    view->SetSelPair(0, 0);
    const DWORD id = static_cast<DWORD>(
        view->SendTx(TXM_FIELDINSERT, TXFIELD_TARGET, reinterpret_cast<LPARAM>("")));
    char name[] = "Sport";
    TXFIELDSETTYPE type = {TXFT_TYPEALL, TXFIELDTYPE_TARGET, name, 6};
    ASSERT_TRUE(view->SendTx(TXM_FIELDSETTYPE, id, reinterpret_cast<LPARAM>(&type)));
    EXPECT_FALSE(view->HasInstructionFields());
}

TEST_F(ScriptFields, TypingOverAFieldChangesNothingOfIt)
{
    TextWithStart("Before\nAfter", 7);
    ASSERT_EQ(ViewText(view), "Before\n\xABStart\xBB\nAfter");
    // Characters typed inside the field go after it, past a blank; the field stays whole.
    view->SetSelPair(9, 9);
    TypeText(view, "x");
    ASSERT_EQ(Doc().Fields().size(), 1u);
    const CRichField f = Doc().Fields()[0];
    EXPECT_EQ(richtext::Utf16ToAnsi(Doc().Text().substr(f.start, f.length)), kStart);
    EXPECT_EQ(f.start, 7u);
    EXPECT_EQ(richtext::Utf16ToAnsi(Doc().Text().substr(f.end(), 2)), " x");
    // Over a selection across the field: the field keeps all of its text.
    view->SetSelPair(3, 10);
    TypeText(view, "y");
    ASSERT_EQ(Doc().Fields().size(), 1u);
    EXPECT_EQ(richtext::Utf16ToAnsi(Doc().Text().substr(Doc().Fields()[0].start, 7)), kStart);
}

TEST_F(ScriptFields, KeysAroundAFieldKeepItOnItsOwnLine)
{
    // Enter just before the field: a line feed, the caret stays before it.
    TextWithStart("Before\nAfter", 7);
    view->SetSelPair(7, 7);
    PressKey(view, VK_RETURN);
    EXPECT_EQ(ViewText(view), "Before\n\n\xABStart\xBB\nAfter");
    EXPECT_EQ(Caret(view), 7);

    // A letter typed just before a field that starts a line: onto a line of its own.
    view->SetSelPair(8, 8);
    TypeText(view, "Q");
    EXPECT_EQ(ViewText(view), "Before\n\nQ\n\xABStart\xBB\nAfter");

    // Backspace just after the field: the caret moves left, the field stays.
    const long fieldEnd = static_cast<long>(Doc().Fields()[0].end());
    view->SetSelPair(fieldEnd, fieldEnd);
    PressKey(view, VK_BACK);
    EXPECT_EQ(Doc().Fields().size(), 1u);
    EXPECT_EQ(ViewText(view), "Before\n\nQ\n\xABStart\xBB\nAfter");

    // Left inside the field: just before it; Right: just after it.
    const long start = static_cast<long>(Doc().Fields()[0].start);
    view->SetSelPair(start + 3, start + 3);
    PressKey(view, VK_LEFT);
    EXPECT_EQ(Caret(view), start);
    view->SetSelPair(start + 3, start + 3);
    PressKey(view, VK_RIGHT);
    EXPECT_EQ(Caret(view), fieldEnd);

    // Delete just before the line feed that precedes the field does nothing.
    view->SetSelPair(start - 1, start - 1);
    const std::string before = ViewText(view);
    PressKey(view, VK_DELETE);
    EXPECT_EQ(ViewText(view), before);

    // Delete inside the field removes it.
    view->SetSelPair(start + 3, start + 3);
    PressKey(view, VK_DELETE);
    EXPECT_TRUE(Doc().Fields().empty());
}

// Delete over a selection whose caret stands inside a field takes the selected text outside the
// field and nothing more, whichever way the selection was made.
TEST_F(ScriptFields, DeleteOverASelectionFromInsideAFieldTakesTheSelectedTextAlone)
{
    const struct
    {
        long anchor, caret;
        const char* expected;
    } cases[] = {
        {3, 9, "Bef\xABStart\xBB\nAfter"}, // from "Bef|ore" into the field
        {17, 9, "Before\n\xABStart\xBBter"}, // from "Af|ter" back into the field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        TextWithStart("Before\nAfter", 7);
        ASSERT_EQ(ViewText(view), "Before\n\xABStart\xBB\nAfter");
        view->SetSelPair(c.anchor, c.caret);
        PressKey(view, VK_DELETE);
        EXPECT_EQ(ViewText(view), c.expected);
        ASSERT_EQ(Doc().Fields().size(), 1u);
    }
}

// A letter typed before an instruction that starts the script goes onto a line of its own
// above it; Ctrl+Z takes the letter back, and then the line, in one step, the instruction whole.
TEST_F(ScriptFields, ALetterBeforeAnInstructionAtTheStartUndoesInTwoSteps)
{
    TextWithStart("", 0);
    view->SetSelPair(8, 8);
    view->InsertText("After");
    ASSERT_EQ(ViewText(view), "\xABStart\xBB\nAfter");
    const CRichDocument before = Doc();
    view->SetSelPair(0, 0);
    TypeText(view, "Q");
    EXPECT_EQ(ViewText(view), "Q\n\xABStart\xBB\nAfter");
    ASSERT_EQ(Doc().Fields().size(), 1u);
    CTextControlCore& core = view->GetTextControl()->Core();
    ASSERT_TRUE(core.Undo()); // the letter
    EXPECT_EQ(ViewText(view), "\n\xABStart\xBB\nAfter");
    ASSERT_TRUE(core.Undo()); // the line made for it
    EXPECT_EQ(Doc().Text(), before.Text());
    ASSERT_EQ(Doc().Fields().size(), 1u);
    EXPECT_EQ(Doc().Fields()[0].start, 0u);
    EXPECT_EQ(Doc().Fields()[0].data, before.Fields()[0].data);
}

TEST_F(ScriptFields, ABreakGroupGoesAsAWhole)
{
    ASSERT_NO_FATAL_FAILURE(TextWithBreakGroup(""));
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        const CRichDocument saved = Doc();
        const CRichField& f = saved.Fields()[which];
        view->SetSelPair(static_cast<long>(f.start) + 2, static_cast<long>(f.start) + 2);
        PressKey(view, which == 1 ? VK_BACK : VK_DELETE);
        EXPECT_TRUE(Doc().Fields().empty());
        // One undo brings the whole group back.
        ASSERT_TRUE(view->GetTextControl()->Core().Undo());
        EXPECT_EQ(Doc().Fields().size(), 3u);
        EXPECT_EQ(Doc().Text(), saved.Text());
        view->GetTextControl()->Core().SetDocument(saved);
    }
}

// Where the caret stands after a key that edits around a field.
TEST_F(ScriptFields, TheCaretAfterAnEditAroundAFieldStandsBeforeWhatWasTakenAway)
{
    {
        SCOPED_TRACE("Delete in the middle field of a break group");
        ASSERT_NO_FATAL_FAILURE(TextWithBreakGroup("Tail of the story"));
        const CRichField middle = Doc().Fields()[1], last = Doc().Fields()[2];
        view->SetSelPair(static_cast<long>(middle.start) + 2, static_cast<long>(middle.start) + 2);
        PressKey(view, VK_DELETE);
        EXPECT_TRUE(Doc().Fields().empty());
        EXPECT_EQ(ViewText(view), "Lead\n\n\n\nTail of the story");
        // Where the group's last field started, less one, as counted before the deletion.
        EXPECT_EQ(Caret(view), static_cast<long>(last.start));
    }
    {
        SCOPED_TRACE("Backspace after a field below an empty line");
        TextWithStart("Before\n", 7);
        ASSERT_EQ(ViewText(view), "Before\n\xABStart\xBB\n");
        view->SetSelPair(15, 15);
        view->InsertText("After"); // on the line after the field's
        view->SetSelPair(7, 7);
        view->InsertText("\n"); // an empty line above the field's
        ASSERT_EQ(ViewText(view), "Before\n\n\xABStart\xBB\nAfter");
        const long fieldEnd = static_cast<long>(Doc().Fields()[0].end());
        view->SetSelPair(fieldEnd, fieldEnd);
        PressKey(view, VK_BACK);
        // The empty line goes; the caret stood where its line break was, and Backspace, made a
        // Left, takes it to the end of the line above.
        EXPECT_EQ(ViewText(view), "Before\n\xABStart\xBB\nAfter");
        EXPECT_EQ(Caret(view), 6);
    }
}

TEST_F(ScriptFields, PasteLeavesInstructionFieldsOut)
{
    TextWithStart("Alpha\nOmega", 6);
    ASSERT_EQ(ViewText(view), "Alpha\n\xABStart\xBB\nOmega");
    view->SetSelPair(0, static_cast<long>(Doc().Length()));
    view->SendTx(WM_COPY);
    view->GetTextControl()->SetSel(0, -1);
    view->GetTextControl()->ReplaceSel("[]");
    view->SetSelPair(1, 1);
    Command(ID_EDIT_PASTE);
    EXPECT_TRUE(Doc().Fields().empty());
    EXPECT_EQ(ViewText(view), "[Alpha\nOmega]");
    EXPECT_EQ(Caret(view), 1); // at the start of the pasted text
}

// The line feed that goes with a field left out of the pasted text is one of the pasted text's
// own: a field copied alone and pasted at a line's start takes none of the script's line
// breaks with it.
TEST_F(ScriptFields, APastedFieldTakesNoLineBreakOfTheScript)
{
    TextWithStart("Alpha\nOmega", 6);
    const CRichField f = Doc().Fields()[0];
    view->SetSelPair(static_cast<long>(f.start), static_cast<long>(f.end()));
    view->SendTx(WM_COPY);
    const struct
    {
        const char* text;
        long at;
        const char* expected;
    } cases[] = {
        {"One\nTwo", 4, "One\nTwo"}, // at a line's start: the break before stays
        {"One\nTwo", 3, "One\nTwo"}, // at a line's end: the break after stays
        {"One", 3, "One"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        view->GetTextControl()->SetSel(0, -1);
        view->GetTextControl()->ReplaceSel(c.text);
        view->SetSelPair(c.at, c.at);
        Command(ID_EDIT_PASTE);
        EXPECT_TRUE(Doc().Fields().empty());
        EXPECT_EQ(ViewText(view), c.expected);
        EXPECT_EQ(Caret(view), c.at);
    }
}

TEST_F(ScriptFields, PasteKeepsHyperlinksAndImages)
{
    TextWithStart("Alpha\nOmega", 6);
    CTextControlCore& core = view->GetTextControl()->Core();
    core.SetSel(static_cast<long>(Doc().Length()), -1);
    ASSERT_NE(core.InsertHyperlink(u"site", u"http://example.org"), 0u);
    CRichObject image;
    image.data = "data"; // an object holds any bytes
    image.kind = CRichObject::kObject;
    image.format = CRichObject::kFileData;
    ASSERT_NE(core.InsertObject(image), 0u);
    view->SetSelPair(0, static_cast<long>(Doc().Length()));
    view->SendTx(WM_COPY);
    view->GetTextControl()->SetSel(0, -1);
    view->GetTextControl()->ReplaceSel("[]");
    view->SetSelPair(1, 1);
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(Doc().Fields().size(), 2u);
    EXPECT_EQ(Doc().Fields()[0].type, TXFIELDTYPE_LINK);
    EXPECT_EQ(Doc().Fields()[1].type, TXFIELDTYPE_EMBEDDED);
    EXPECT_EQ(Doc().Text(), u"[Alpha\nOmegasite\uFFFC]");
}
