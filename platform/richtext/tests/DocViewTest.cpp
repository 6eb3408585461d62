// The rich-text document and view in a small multiple-document program: the editing,
// paragraph, hyperlink, image, object and table commands reach the text control, the bars
// follow the caret, and the view prints and previews its text on the page device.
#include "DocViewTestSupport.h"
#include "answers/message_box_answerer.h"

#include <functional>

TEST(TXDocView, EditingCommandsReachTheTextControl)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    CTXDoc* doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    CTXTextControl* control = doc->GetTextControl();
    // Typing marks the document changed.
    for (char c : std::string("Rain, rain and more rain"))
        control->SendMessage(WM_CHAR, (WPARAM)(unsigned char)c, 0);
    EXPECT_TRUE(doc->IsModified());

    // Cutting the whole selection empties the text; one undo brings all 24 characters back and one
    // redo removes them again.
    program.Command(ID_EDIT_SELECT_ALL);
    program.Command(ID_EDIT_CUT);
    EXPECT_EQ(DocText(doc), "");
    program.Command(ID_EDIT_UNDO);
    EXPECT_EQ(DocText(doc), "Rain, rain and more rain");
    program.Command(ID_EDIT_REDO);
    EXPECT_EQ(DocText(doc), "");
    // This second undo restores the text so the searches below have something to find.
    program.Command(ID_EDIT_UNDO);

    CTXView* view = doc->GetTXView();
    control->SetSel(0, 0);
    // The caret starts at 0, yet the capitalised "Rain" there is passed over: the selection must
    // land on the lower-case "rain" at 6..10.
    ASSERT_TRUE(view->FindText("rain", TRUE, FALSE, TRUE));
    long a, b;
    control->GetSel(a, b);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 10);
    // A word that does not occur returns FALSE.
    EXPECT_FALSE(view->FindText("snow", FALSE, FALSE, TRUE));
    // Whole words only: "rain" inside "drained" does not count.
    control->SetSel(0, -1);
    control->ReplaceSel("rain drained rain");
    // "RAIN" matches both lower-case whole words here, so the count is 2 and "drained" is left
    // alone.
    EXPECT_EQ(view->ReplaceAll("RAIN", "sun", FALSE, TRUE), 2);
    EXPECT_EQ(DocText(doc), "sun drained sun");

    // The character dialog's choice formats the selection.
    control->SetSel(0, 3);
    // The answerer stays installed while `answers` is in scope; anything that is not a common
    // dialog is cancelled.
    ModalAnswers answers([](const AFX_MODAL_REQUEST& r) {
        if (r.nKind != afxModalCommonDialog)
            return AFX_MODAL_REPLY::Answer(IDCANCEL);
        CFontDialog* dialog = static_cast<CFontDialog*>(r.pObject);
        lstrcpyA(dialog->m_lf.lfFaceName, "Courier New");
        dialog->m_lf.lfWeight = FW_BOLD;
        // The font dialog's point size is in tenths of a point: 180 is 18 points, which the
        // document keeps as 36 half points.
        dialog->m_cf.iPointSize = 180;
        return AFX_MODAL_REPLY::Answer(IDOK);
    });
    program.Command(ID_TX_FORMAT_CHAR);
    const CRichCharFormat& f = control->Core().Document().FormatAt(0);
    EXPECT_EQ(f.face, "Courier New");
    EXPECT_TRUE(f.bold);
    EXPECT_EQ(f.halfPoints, 36);
    // Offset 4 lies outside the formatted selection 0..3, so it keeps the plain format.
    EXPECT_FALSE(control->Core().Document().FormatAt(4).bold);
    // Cleared so that closing the program at the end of the test finds no unsaved change.
    doc->SetModifiedFlag(FALSE);
}

TEST(TXDocView, TheBarsShowTheCaretAndFormatTheSelection)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    CTXButtonBar buttons;
    ASSERT_TRUE(buttons.Create(program.frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 59396));
    CTXStatusBar status;
    // Each pane's text comes from its own line of this format string, with a four-wide number.
    ASSERT_TRUE(status.Create(program.frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 59397, 5,
                              "Page: %4u\nLine: %4lu\nCol: %4u"));
    CTXDoc* doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    CTXTextControl* control = doc->GetTextControl();
    control->ConnectToolBar(&buttons, &status);
    control->ReplaceSel("Weather\nSport and more");
    control->SetSel(14, 14);
    EXPECT_EQ(std::string(status.GetPaneText(1)), "Page:    1");
    EXPECT_EQ(std::string(status.GetPaneText(2)), "Line:    2");
    EXPECT_EQ(std::string(status.GetPaneText(3)), "Col:    7");

    // The boxes follow the caret's format; choosing in them formats the selection.
    EXPECT_EQ(buttons.GetControl(), control);
    EXPECT_EQ(std::string(buttons.GetFaceText()), "Arial");
    EXPECT_EQ(std::string(buttons.GetSizeText()), "12");
    // Offsets 8..13 select "Sport"; offset 13 is the following space, which must keep Arial.
    control->SetSel(8, 13);
    buttons.ChooseFace("Courier New");
    // A size of 20 points is stored as 40 half points.
    buttons.ChooseSize(20);
    const CRichDocument& d = control->Core().Document();
    EXPECT_EQ(d.FormatAt(8).face, "Courier New");
    EXPECT_EQ(d.FormatAt(12).halfPoints, 40);
    EXPECT_EQ(d.FormatAt(13).face, "Arial");
    // A size box holding no number changes nothing.
    buttons.m_wndSize.SetWindowText("big");
    // Choosing the face again while the size box holds "big" must leave the earlier 40 in place.
    buttons.ChooseFace("Courier New");
    EXPECT_EQ(d.FormatAt(12).halfPoints, 40);
    // The style buttons' commands reach the active view.
    program.Command(ID_TX_BOLD);
    // The bold command acts on the selection still set at 8..13; offset 7 is the line end before
    // it and stays plain.
    EXPECT_TRUE(d.FormatAt(8).bold);
    EXPECT_FALSE(d.FormatAt(7).bold);
    doc->SetModifiedFlag(FALSE);
    control->ConnectToolBar(nullptr, nullptr);
}

TEST(TXDocView, ParagraphCommandsFormatTheSelectedParagraphs)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    CTXDoc* doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    CTXTextControl* control = doc->GetTextControl();
    control->ReplaceSel("Headline\nStory\nEnd");
    const CRichDocument& d = control->Core().Document();

    // The alignment buttons: the caret's paragraph, and the check on the one in force.
    control->SetSel(10, 10);
    program.Command(ID_TX_ALIGN_CENTER);
    EXPECT_EQ(TXALIGN_CENTER, d.ParaFormat(1).align);
    EXPECT_EQ(TXALIGN_LEFT, d.ParaFormat(0).align);
    // The probe records the check state the view's update handler sets instead of drawing
    // anything.
    struct Probe : CCmdUI
    {
        int checked = -1;
        void SetCheck(int n) override { checked = n; }
        void Enable(BOOL) override { }
    } probe;
    probe.m_nID = ID_TX_ALIGN_CENTER;
    // The view's update handler must check the centre button because the caret's paragraph is
    // centred.
    probe.DoUpdate(doc->GetTXView(), FALSE);
    EXPECT_EQ(1, probe.checked);

    // The paragraph dialog: what it shows, and what was changed in it reaches every
    // paragraph of the selection (the rest of their formats stay).
    CString shownLeft;
    int shownAlign = -1;
    ModalAnswers answers([&](const AFX_MODAL_REQUEST& r) {
        if (r.nKind != afxModalDialog)
            return AFX_MODAL_REPLY::Answer(IDCANCEL);
        // The script runs against the open paragraph dialog: it reads what is shown, then fills
        // the boxes and presses OK.
        return AFX_MODAL_REPLY::Script([&](CWnd* dialog) {
            dialog->GetDlgItemText(CTXParagraphDialog::IDC_TXP_LEFT, shownLeft);
            CComboBox* align =
                static_cast<CComboBox*>(dialog->GetDlgItem(CTXParagraphDialog::IDC_TXP_ALIGN));
            shownAlign = align->GetCurSel();
            dialog->SetDlgItemText(CTXParagraphDialog::IDC_TXP_LEFT, "36");
            dialog->SetDlgItemText(CTXParagraphDialog::IDC_TXP_BEFORE, "6");
            static_cast<CComboBox*>(dialog->GetDlgItem(CTXParagraphDialog::IDC_TXP_LINE))
                ->SetCurSel(CTXParagraphDialog::kExactly);
            dialog->SetDlgItemText(CTXParagraphDialog::IDC_TXP_LINEAT, "14");
            dialog->CheckDlgButton(CTXParagraphDialog::IDC_TXP_PAGEBREAK, BST_CHECKED);
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
        });
    });
    // Offsets 2..12 reach from inside "Headline" into "Story".
    control->SetSel(2, 12); // the first two paragraphs
    program.Command(ID_TX_FORMAT_PARAGRAPH);
    EXPECT_EQ("0", std::string(shownLeft));
    EXPECT_EQ(TXALIGN_LEFT, shownAlign); // the first selected paragraph's
    for (size_t line : {0u, 1u}) {
        SCOPED_TRACE(line);
        // Values are stored in twips, 20 to a point: 36 points gives 720 and 6 points gives 120.
        EXPECT_EQ(720, d.ParaFormat(line).leftIndent);
        EXPECT_EQ(120, d.ParaFormat(line).spaceBefore);
        // An exact spacing of 14 points is kept as 280 twips with a negative sign.
        EXPECT_EQ(-280, d.ParaFormat(line).lineSpacing);
        EXPECT_TRUE(d.ParaFormat(line).pageBreakBefore);
    }
    EXPECT_EQ(TXALIGN_CENTER, d.ParaFormat(1).align) << "unchanged in the dialog";
    EXPECT_EQ(0, d.ParaFormat(2).leftIndent);
    // A number the dialog cannot take keeps it open: nothing changes.
    ModalAnswers bad([](const AFX_MODAL_REQUEST&) {
        return AFX_MODAL_REPLY::Script([](CWnd* dialog) {
            dialog->SetDlgItemText(CTXParagraphDialog::IDC_TXP_RIGHT, "wide");
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
        });
    });
    program.Command(ID_TX_FORMAT_PARAGRAPH);
    // The right indent stays 0 and the left indent keeps the 720 set by the earlier dialog.
    EXPECT_EQ(0, d.ParaFormat(0).rightIndent);
    EXPECT_EQ(720, d.ParaFormat(0).leftIndent);

    // A page break, undone in one step; the views and the zoom.
    control->SetSel(15, 15); // the start of "End"
    program.Command(ID_TX_INSERT_PAGEBREAK);
    EXPECT_TRUE(d.ParaFormat(2).pageBreakBefore);
    // A single undo takes the page break away again.
    program.Command(ID_EDIT_UNDO);
    EXPECT_FALSE(d.ParaFormat(2).pageBreakBefore);
    program.Command(ID_TX_VIEW_PAGELAYOUT);
    EXPECT_EQ(TXVIEW_PAGELAYOUT, control->GetViewMode());
    program.Command(ID_TX_ZOOM_200);
    EXPECT_EQ(200, control->GetZoom());
    // Fitting to the page width is reported through GetZoomFit rather than as a percentage.
    program.Command(ID_TX_ZOOM_WIDTH);
    EXPECT_EQ(CTXTextControl::TXZOOM_PAGEWIDTH, control->GetZoomFit());
    program.Command(ID_TX_VIEW_NORMAL);
    EXPECT_EQ(TXVIEW_NORMAL, control->GetViewMode());
    doc->SetModifiedFlag(FALSE);
}

TEST(TXDocView, HyperlinkCommandLinksTheSelection)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    CTXDoc* doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    CTXTextControl* control = doc->GetTextControl();
    control->ReplaceSel("Visit our site today");
    const CRichDocument& d = control->Core().Document();

    // The dialog opens on the selected text; OK without an address says so and stays open.
    CString shownText;
    // Counts the message boxes shown, each answered with OK.
    int notices = 0;
    {
        const CMessageBoxAnswerer boxes(
            [&](const AFX_MESSAGEBOX_REQUEST&) { return ++notices, IDOK; });
        ModalAnswers answers([&](const AFX_MODAL_REQUEST& r) {
            if (r.nKind != afxModalDialog)
                return AFX_MODAL_REPLY::Answer(IDCANCEL);
            return AFX_MODAL_REPLY::Script([&](CWnd* dialog) {
                dialog->GetDlgItemText(CTXHyperlinkDialog::IDC_TXH_TEXT, shownText);
                dialog->SendMessage(WM_COMMAND, IDOK, 0);
                // After the first OK with an empty address, a notice has been shown and the dialog
                // must still exist.
                EXPECT_TRUE(::IsWindow(dialog->m_hWnd)) << "closed without an address";
                // The spaces around the address are there to show they are trimmed: the stored
                // link has none.
                dialog->SetDlgItemText(CTXHyperlinkDialog::IDC_TXH_ADDRESS, " http://example.org ");
                dialog->SendMessage(WM_COMMAND, IDOK, 0);
            });
        });
        // In "Visit our site today" offsets 10..14 cover "site", which is what the dialog must
        // show.
        control->SetSel(10, 14); // "site"
        program.Command(ID_TX_INSERT_HYPERLINK);
    }
    EXPECT_EQ("site", std::string(shownText));
    EXPECT_EQ(1, notices);
    ASSERT_EQ(1u, d.Fields().size());
    const CRichField& link = d.Fields()[0];
    EXPECT_EQ(TXFIELDTYPE_LINK, link.type);
    EXPECT_EQ("http://example.org", richtext::Utf16ToAnsi(link.typeText));
    // The link field spans exactly the selection: it starts at 10 and is 4 characters long.
    EXPECT_EQ(10u, link.start);
    EXPECT_EQ(4u, link.length);
    EXPECT_TRUE(doc->IsModified());

    // Cancel changes nothing.
    ModalAnswers cancel([](const AFX_MODAL_REQUEST&) { return AFX_MODAL_REPLY::Answer(IDCANCEL); });
    program.Command(ID_TX_INSERT_HYPERLINK);
    EXPECT_EQ(1u, d.Fields().size());
    doc->SetModifiedFlag(FALSE);
}

TEST(TXDocView, ImageAndObjectCommandsInsertTheChosenFile)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    CTXDoc* doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    CTXTextControl* control = doc->GetTextControl();
    control->ReplaceSel("Map here");
    const CRichDocument& d = control->Core().Document();

    // A PNG picture of 32 x 16 pixels, a damaged picture, and any file for an object.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x10\x08\x02\0\0\0", 29);
    const std::string picture = TempPath("map.png"), damaged = TempPath("bad.bmp"),
                      file = TempPath("rundown.xls");
    WriteFile(picture, png);
    WriteFile(damaged, "BM not a bitmap at all");
    // The length of 10 keeps the zero byte between the two words.
    WriteFile(file, std::string("sheet\0data", 10));
    std::string chosen;
    int boxes = 0;
    const CMessageBoxAnswerer answerer(
        [&](const AFX_MESSAGEBOX_REQUEST&) { return ++boxes, IDOK; });
    ModalAnswers answers([&](const AFX_MODAL_REQUEST& r) {
        if (r.nKind != afxModalFileDialog)
            return AFX_MODAL_REPLY::Answer(IDCANCEL);
        // `chosen` is captured by reference, so each step's path is the one the file dialog
        // returns.
        return AFX_MODAL_REPLY::Answer(IDOK, chosen.c_str());
    });
    // One command per row: the file it is given, whether a field should result, and the object
    // kind and fixed flag expected.
    struct Step
    {
        UINT command;
        const std::string* path;
        bool inserted;
        BYTE kind;
        bool fixed;
    } steps[] = {
        {ID_TX_INSERT_IMAGE_CHAR, &picture, true, CRichObject::kImage, false},
        {ID_TX_INSERT_IMAGE_FIXED, &picture, true, CRichObject::kImage, true},
        {ID_TX_INSERT_IMAGE_CHAR, &damaged, false, 0, false},
        {ID_TX_INSERT_OBJECT_CHAR, &file, true, CRichObject::kObject, false},
        {ID_TX_INSERT_OBJECT_FIXED, &file, true, CRichObject::kObject, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(*step.path);
        chosen = *step.path;
        const size_t before = d.Fields().size();
        const int boxesBefore = boxes;
        // The caret goes between "Map " and "here" each time, so each insertion lands at offset 4.
        control->SetSel(4, 4);
        program.Command(step.command);
        if (!step.inserted) {
            EXPECT_EQ(before, d.Fields().size());
            // A damaged picture adds no field but must show exactly one message box.
            EXPECT_EQ(boxesBefore + 1, boxes) << "the user hears why";
            continue;
        }
        ASSERT_EQ(before + 1, d.Fields().size());
        const CRichField* f = CTXLayout::EmbeddedAt(d, 4);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(step.kind, f->object->kind);
        EXPECT_EQ(step.fixed, f->object->fixed);
        if (step.kind == CRichObject::kImage) {
            EXPECT_EQ(png, f->object->data);
            // 32 pixels at 96 an inch is a third of an inch, which is 480 twips.
            EXPECT_EQ(480, f->object->width); // 32 pixels at 96 an inch
        } else {
            EXPECT_EQ(std::string("sheet\0data", 10), f->object->data);
            // The object keeps the file's name, including the prefix that TempPath adds.
            EXPECT_EQ("txdocview_rundown.xls", richtext::Utf16ToAnsi(f->object->name));
        }
    }
    doc->SetModifiedFlag(FALSE);
    // Removes the temporary files whatever the steps found.
    for (const std::string* p : {&picture, &damaged, &file})
        ::DeleteFileA(p->c_str());
}

TEST(TXDocView, TableCommandsMakeFormatAndDeleteRows)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    CTXDoc* doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    CTXTextControl* control = doc->GetTextControl();
    control->ReplaceSel("Before\nAfter");
    const CRichDocument& d = control->Core().Document();
    int boxes = 0;
    const CMessageBoxAnswerer answerer(
        [&](const AFX_MESSAGEBOX_REQUEST&) { return ++boxes, IDOK; });

    // Insert: rows and columns from the dialog; a number out of range keeps it open.
    std::function<void(CWnd*)> script;
    // The answerer runs whatever `script` holds when a dialog opens, so each command below can be
    // given its own script.
    ModalAnswers answers([&](const AFX_MODAL_REQUEST& r) {
        if (r.nKind != afxModalDialog)
            return AFX_MODAL_REPLY::Answer(IDCANCEL);
        return AFX_MODAL_REPLY::Script(script);
    });
    script = [&](CWnd* dialog) {
        // A column count of 64 is refused: a message box appears and the dialog stays open.
        dialog->SetDlgItemText(CTXTableDialog::IDC_TXT_SECOND, "64");
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindow(dialog->m_hWnd));
        dialog->SetDlgItemText(CTXTableDialog::IDC_TXT_FIRST, "3");
        dialog->SetDlgItemText(CTXTableDialog::IDC_TXT_SECOND, "4");
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
    };
    // Offset 7 is the start of "After", so the table goes between the two paragraphs.
    control->SetSel(7, 7); // the start of "After"
    program.Command(ID_TX_TABLE_INSERT);
    // The only message box so far is the one that refused 64.
    EXPECT_EQ(1, boxes);
    // Five lines result: "Before", three rows and "After".
    ASSERT_EQ(5u, d.LastLine() + 1);
    for (size_t line = 1; line <= 3; ++line) {
        SCOPED_TRACE(line);
        // Four columns share 8640 twips, 2160 each, and every row gets the same cell edges.
        EXPECT_EQ(std::vector<int>({2160, 4320, 6480, 8640}), d.ParaFormat(line).cells);
    }
    // The row is one line whose cells start at their columns.
    const CTXLayout& layout = control->Layout();
    const CTXLine& row = layout.Lines()[layout.LineOf(d.LineStart(1))];
    // Four cells are bounded by five edges.
    ASSERT_EQ(5u, row.cellEdges.size());
    EXPECT_LT(row.cellEdges[1], row.x[1]) << "the second cell's text starts inside it";
    EXPECT_TRUE(row.borders);

    // Attributes: the caret's row shows its width; the chosen width and borders reach the
    // selected rows.
    CString shown;
    script = [&](CWnd* dialog) {
        dialog->GetDlgItemText(CTXTableDialog::IDC_TXT_FIRST, shown);
        dialog->SetDlgItemText(CTXTableDialog::IDC_TXT_FIRST, "72");
        dialog->CheckDlgButton(CTXTableDialog::IDC_TXT_BORDERS, BST_UNCHECKED);
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
    };
    // The selection runs from row 1 to the start of row 2, and both rows take the new attributes.
    control->SetSel(static_cast<long>(d.LineStart(1)), static_cast<long>(d.LineStart(2)));
    program.Command(ID_TX_TABLE_ATTR);
    // The dialog shows the caret row's column width in points: 2160 twips divided by 20 is 108.
    EXPECT_EQ("108", std::string(shown));
    for (size_t line : {1u, 2u}) {
        // A width of 72 points is 1440 twips, so the cells now end at 1440, 2880, 4320 and 5760.
        EXPECT_EQ(std::vector<int>({1440, 2880, 4320, 5760}), d.ParaFormat(line).cells);
        EXPECT_FALSE(d.ParaFormat(line).borders);
    }
    EXPECT_TRUE(d.ParaFormat(3).borders) << "a row outside the selection keeps its own";
    // Outside a table the attributes say so.
    control->SetSel(0, 0);
    program.Command(ID_TX_TABLE_ATTR);
    // With the caret in "Before" the command shows a second message box instead of the dialog.
    EXPECT_EQ(2, boxes);

    // Grid lines toggle; deleting lines takes the selected rows.
    EXPECT_TRUE(control->GridLinesShown());
    program.Command(ID_TX_TABLE_GRIDLINES);
    EXPECT_FALSE(control->GridLinesShown());
    // A selection ending at the start of row 3 takes in rows 2 and 3, leaving one row of cell
    // marks.
    control->SetSel(static_cast<long>(d.LineStart(2)), static_cast<long>(d.LineStart(3)));
    program.Command(ID_TX_TABLE_DELROWS);
    EXPECT_EQ(u"Before\n\a\a\a\nAfter", d.Text());
    doc->SetModifiedFlag(FALSE);
}

namespace {

// The texts drawn on one recorded page, in the order the page device stored them.
std::vector<std::string> TextsOf(HENHMETAFILE page)
{
    std::vector<std::string> texts;
    for (const CPageText& t : CPageDevice::TextsOf(page))
        texts.push_back((LPCSTR)t.strText);
    return texts;
}

TEST(TXDocView, PrintsAndPreviewsItsTextInPagesOnThePageDevice)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    CTXDoc* doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    std::string script;
    for (int i = 1; i <= 120; i++)
        script += "Story line " + std::to_string(i) + (i < 120 ? "\n" : "");
    doc->GetTextControl()->ReplaceSel(script.c_str());
    CPageDevice device;
    // The print and preview commands draw on this device; the previous one is put back at the end.
    CPageDevice* previous = AfxSetPageDevice(&device);
    UINT from = 0, to = 0; // the print dialog's range, 0: all pages
    // Only print dialogs are answered with OK; `from` and `to` are read when the dialog opens, so
    // later changes take effect.
    ModalAnswers answers([&](const AFX_MODAL_REQUEST& request) {
        if (CPrintDialog* pd = dynamic_cast<CPrintDialog*>(request.pObject)) {
            if (from != 0) {
                // With PD_PAGENUMS set, the dialog reports the page range instead of all pages.
                pd->m_pd.Flags |= PD_PAGENUMS;
                pd->m_pd.nFromPage = (WORD)from;
                pd->m_pd.nToPage = (WORD)to;
            }
            return AFX_MODAL_REPLY::Answer(IDOK);
        }
        return AFX_MODAL_REPLY::Answer(IDCANCEL);
    });

    // Every line once, in order, over several pages of 12-point text at 300 dpi.
    program.Command(ID_FILE_PRINT);
    int pages = device.GetPageCount();
    ASSERT_GE(pages, 2);
    std::vector<std::string> all;
    std::vector<std::string> firsts;
    // Collects every page's texts in order and keeps each page's first line for the range and
    // preview checks.
    for (int p = 0; p < pages; p++) {
        std::vector<std::string> texts = TextsOf(device.GetPage(p));
        ASSERT_FALSE(texts.empty());
        firsts.push_back(texts.front());
        all.insert(all.end(), texts.begin(), texts.end());
    }
    ASSERT_EQ(all.size(), 120u);
    for (int i = 0; i < 120; i++)
        EXPECT_EQ(all[i], "Story line " + std::to_string(i + 1));
    std::vector<CPageText> first = device.GetPageTexts(0);
    // At 300 dots an inch, a one-inch margin puts the first line about 300 dots in.
    EXPECT_NEAR(first[0].rectBounds.left, 300, 30); // an inch in from the edge
    // 12 points at 300 dpi is 50 dots; the expected step of 55 allows for line spacing, within 15.
    EXPECT_NEAR(first[1].rectBounds.top - first[0].rectBounds.top, 55, 15); // 12 points

    // Page 2 alone.
    from = to = 2;
    program.Command(ID_FILE_PRINT);
    // Printing page 2 alone leaves one page on the device, and it must begin where page 2 began
    // before.
    ASSERT_EQ(device.GetPageCount(), 1);
    EXPECT_EQ(TextsOf(device.GetPage(0)).front(), firsts[1]);

    // The preview shows the same pages.
    program.Command(ID_FILE_PRINT_PREVIEW);
    CWnd* pane = program.frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->IsKindOf(RUNTIME_CLASS(CPreviewView)));
    CPreviewView* preview = static_cast<CPreviewView*>(pane);
    // Preview pages count from 1, so page 2 is the second printed page.
    EXPECT_EQ(TextsOf(preview->GetPageImage(2)).front(), firsts[1]);
    // A page past the last one has no image.
    EXPECT_EQ(preview->GetPageImage(pages + 1), nullptr);
    program.Command(AFX_ID_PREVIEW_CLOSE);
    // Closing the preview puts a view that is not a preview back in the frame's first pane.
    EXPECT_FALSE(
        program.frame->GetDlgItem(AFX_IDW_PANE_FIRST)->IsKindOf(RUNTIME_CLASS(CPreviewView)));
    AfxSetPageDevice(previous);
    doc->SetModifiedFlag(FALSE);
}

} // namespace
