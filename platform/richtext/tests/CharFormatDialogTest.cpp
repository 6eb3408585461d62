// The character dialog of the rich-text view: it opens on the selection's format and changes
// only what the user changed in it.
#include "DocViewTestSupport.h"

#include <dlgs.h>

#include <functional>

// The character dialog opens on the selection's format (its face shown even where no such font
// is installed), blank where its characters differ, and changes only what the user changed in
// it: OK untouched changes nothing.
TEST(TXDocView, TheCharacterDialogShowsTheSelectionAndChangesOnlyWhatIsChanged)
{
    struct Shown
    {
        std::string face, size, style;
        bool colourBlank;
    };
    struct Case
    {
        const char* what;
        const char* blueFace; // the first line's face
        long lo, hi;
        Shown shown;
        std::function<void(HWND)> change; // what the user does in the dialog
        // The parts expected after OK, of "Blue line" and of "Other".
        int blueHalfPoints, otherHalfPoints;
        COLORREF blueColour, otherColour;
    };
    const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0), green = RGB(0, 128, 0);
    // A script written where a font is that this machine lacks: the dialog lists no such face.
    const char* const kNotInstalled = "Newsroom Sans";
    const char* const kInstalled = "Liberation Serif";
    auto pickColour = [green](HWND dialog) {
        const HWND box = ::GetDlgItem(dialog, cmb4);
        for (int i = 0; i < (int)::SendMessageA(box, CB_GETCOUNT, 0, 0); ++i)
            if ((COLORREF)::SendMessageA(box, CB_GETITEMDATA, i, 0) == green)
                ::SendMessageA(box, CB_SETCURSEL, i, 0);
    };
    const Case cases[] = {
        {"one format, untouched",
         kNotInstalled,
         0,
         9,
         {kNotInstalled, "14", "Regular", false},
         nullptr,
         28,
         40,
         blue,
         red},
        {"two formats, untouched",
         kNotInstalled,
         0,
         15,
         {"", "", "", true},
         nullptr,
         28,
         40,
         blue,
         red},
        {"two formats, a size typed",
         kNotInstalled,
         0,
         15,
         {"", "", "", true},
         [](HWND dialog) { ::SetDlgItemTextA(dialog, cmb3, "18"); },
         36,
         36,
         blue,
         red},
        {"two formats, a colour chosen",
         kNotInstalled,
         0,
         15,
         {"", "", "", true},
         pickColour,
         28,
         40,
         green,
         green},
        {"an installed face, untouched",
         kInstalled,
         0,
         9,
         {kInstalled, "14", "Regular", false},
         nullptr,
         28,
         40,
         blue,
         red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TxProgram program;
        ASSERT_NE(program.frame, nullptr);
        CTXDoc* doc = program.NewDocument();
        ASSERT_NE(doc, nullptr);
        CTXTextControl* control = doc->GetTextControl();
        CTextControlCore& core = control->Core();
        control->ReplaceSel("Blue line\nOther words\n");
        CRichCharFormat format;
        format.face = c.blueFace;
        format.halfPoints = 28;
        format.color = blue;
        core.SetSel(0, 9);
        core.SetSelCharFormat(format);
        format.face = "Courier New";
        format.halfPoints = 40;
        format.bold = true;
        format.underline = true;
        format.color = red;
        core.SetSel(10, 15);
        core.SetSelCharFormat(format);

        core.SetSel(c.lo, c.hi);
        Shown shown;
        ModalAnswers answers([&](const AFX_MODAL_REQUEST& r) {
            if (r.nKind != afxModalCommonDialog)
                return AFX_MODAL_REPLY::Answer(IDCANCEL);
            return AFX_MODAL_REPLY::Script([&](CWnd* dialog) {
                char text[64];
                ::GetDlgItemTextA(dialog->m_hWnd, cmb1, text, sizeof text);
                shown.face = text;
                ::GetDlgItemTextA(dialog->m_hWnd, cmb3, text, sizeof text);
                shown.size = text;
                ::GetDlgItemTextA(dialog->m_hWnd, cmb2, text, sizeof text);
                shown.style = text;
                shown.colourBlank =
                    ::SendDlgItemMessageA(dialog->m_hWnd, cmb4, CB_GETCURSEL, 0, 0) < 0;
                if (c.change)
                    c.change(dialog->m_hWnd);
                dialog->SendMessage(WM_COMMAND, IDOK, 0);
            });
        });
        program.Command(ID_TX_FORMAT_CHAR);
        EXPECT_EQ(shown.face, c.shown.face);
        EXPECT_EQ(shown.size, c.shown.size);
        EXPECT_EQ(shown.style, c.shown.style);
        EXPECT_EQ(shown.colourBlank, c.shown.colourBlank);
        const CRichDocument& d = core.Document();
        for (size_t at : {0u, 8u}) {
            EXPECT_EQ(d.FormatAt(at).face, c.blueFace) << at;
            EXPECT_EQ(d.FormatAt(at).halfPoints, c.blueHalfPoints) << at;
            EXPECT_EQ(d.FormatAt(at).color, c.blueColour) << at;
            EXPECT_FALSE(d.FormatAt(at).bold) << at;
            EXPECT_FALSE(d.FormatAt(at).underline) << at;
        }
        EXPECT_EQ(d.FormatAt(10).face, "Courier New");
        EXPECT_EQ(d.FormatAt(10).halfPoints, c.otherHalfPoints);
        EXPECT_EQ(d.FormatAt(10).color, c.otherColour);
        EXPECT_TRUE(d.FormatAt(14).bold);
        EXPECT_TRUE(d.FormatAt(14).underline);
        doc->SetModifiedFlag(FALSE);
    }
}
