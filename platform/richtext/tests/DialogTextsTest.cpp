// The rich-text control's dialogs show every label, box and button text whole at their
// dialog font, and give each access key once.
#include <gtest/gtest.h>

#include "framework.h"

#include <functional>
#include <string>
#include <vector>

#include "fixtures/dialog_access_keys.h"
#include "fixtures/dialog_text_fit.h"
#include "richtext/TXHyperlinkDialog.h"
#include "richtext/TXParagraphDialog.h"
#include "richtext/TXPasteSpecialDialog.h"
#include "richtext/TXTableDialog.h"

namespace {

// One dialog to check: a name for the trace and a call that builds it, runs it modally and returns
// what DoModal returns.
struct DialogCase
{
    const char* name;
    std::function<INT_PTR()> run;
};

TEST(TXDialogs, EveryDialogShowsItsTextsWholeAndEachAccessKeyOnce)
{
    CWinApp app("Rich Text Dialogs");
    CRichParaFormat format;
    format.lineSpacing = 280; // "At least": the spacing box is enabled and filled
    const std::vector<DialogCase> cases = {
        {"Paragraph", [&] { return CTXParagraphDialog(format).DoModal(); }},
        {"Insert Table", [] { return CTXTableDialog(true).DoModal(); }},
        {"Table Attributes", [] { return CTXTableDialog(false).DoModal(); }},
        {"Hyperlink", [] { return CTXHyperlinkDialog().DoModal(); }},
        {"Paste Special",
         [] {
             return CTXPasteSpecialDialog(
                        {CTXTextControl::PASTE_FORMATTED, CTXTextControl::PASTE_UNFORMATTED})
                 .DoModal();
         }},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        std::vector<ClippedText> clipped;
        std::string clashes;
        // Every modal dialog the run opens is answered by this script in place of a user. It
        // records the clipped texts and access-key clashes while the dialog is up, then cancels
        // it, so DoModal returns IDCANCEL.
        AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST&) {
            return AFX_MODAL_REPLY::Script([&](CWnd* dialog) {
                shown = true;
                clipped = ClippedTexts(dialog->m_hWnd);
                clashes = AccessKeyClashes(dialog->m_hWnd);
                dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
            });
        });
        EXPECT_EQ(IDCANCEL, c.run());
        // The answerer that was there before is put back after each case, before the next case
        // installs its own.
        AfxSetModalAnswerer(previous);
        // If the script never ran, clipped and clashes would stay empty, and the two checks below
        // would pass with nothing checked.
        EXPECT_TRUE(shown);
        EXPECT_TRUE(clipped.empty()) << Describe(clipped);
        EXPECT_EQ(clashes, "");
    }
}

} // namespace
