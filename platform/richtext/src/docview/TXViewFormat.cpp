// The rich-text view's format commands: character formats and styles, paragraph formats,
// page breaks and alignment.
#include "richtext/TXView.h"

#include <algorithm>
#include <cctype>

#include "richtext/Codepage.h"
#include "richtext/TXCharFormatDialog.h"
#include "richtext/TXBars.h"
#include "richtext/TXDoc.h"
#include "richtext/DocumentFormats.h"
#include "richtext/RichObject.h"
#include "richtext/TXHyperlinkDialog.h"
#include "richtext/TXTableDialog.h"
#include "richtext/TXParagraphDialog.h"
#include "richtext/TXRulerBar.h"
#include "richtext/TXViewIds.h"

void CTXView::OnFormatChar()
{
    if (!m_pTextControl)
        return;
    CTextControlCore& core = m_pTextControl->Core();
    // The dialog opens on the selection's format; only the parts the user changed change, in
    // every character of the selection.
    CTXCharFormatDialog dialog(core.SelCharFormat(), core.SelCharMixedParts(), this);
    if (dialog.DoModal() != IDOK)
        return;
    // parts is a mask of what the user altered. Zero means OK was pressed with no change, so
    // nothing is applied or synced.
    const unsigned parts = dialog.ChangedParts();
    if (parts == 0)
        return;
    core.SetSelCharFormat(dialog.ChosenFormat(), parts);
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnStyle(UINT nID)
{
    if (!m_pTextControl)
        return;
    // Any ID other than bold or italic toggles underline.
    const UINT style = nID == ID_TX_BOLD ? TXSTYLE_BOLD
        : nID == ID_TX_ITALIC            ? TXSTYLE_ITALIC
                                         : TXSTYLE_UNDERLINE;
    m_pTextControl->Core().ToggleSelStyle(style);
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnUpdateStyle(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pTextControl != nullptr);
    if (!m_pTextControl)
        return;
    const CRichCharFormat f = m_pTextControl->Core().SelCharFormat();
    // The check follows the selection's character format for the button's own style.
    const bool on = pCmdUI->m_nID == ID_TX_BOLD ? f.bold
        : pCmdUI->m_nID == ID_TX_ITALIC         ? f.italic
                                                : f.underline;
    pCmdUI->SetCheck(on ? 1 : 0);
}

namespace {

// IDs other than center, right and justify map to left. Both OnAlign and OnUpdateAlign use this,
// so the checked button matches the one applied.
BYTE AlignOf(UINT id)
{
    return id == ID_TX_ALIGN_CENTER ? TXALIGN_CENTER
        : id == ID_TX_ALIGN_RIGHT   ? TXALIGN_RIGHT
        : id == ID_TX_ALIGN_JUSTIFY ? TXALIGN_JUSTIFY
                                    : TXALIGN_LEFT;
}
} // namespace

void CTXView::OnFormatParagraph()
{
    if (!m_pTextControl)
        return;
    CTextControlCore& core = m_pTextControl->Core();
    // before is the format the dialog opened on. Comparing the chosen format with it lets each
    // paragraph keep the values the user left alone: left indents of 0 and 720 both survive a
    // change made only to spacing.
    const CRichParaFormat before = core.SelParaFormat();
    CTXParagraphDialog dialog(before, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Only what was changed in the dialog changes in every selected paragraph.
    const CRichParaFormat chosen = dialog.m_format;
    core.ChangeSelParaFormat([&](CRichParaFormat& p) {
        if (chosen.align != before.align)
            p.align = chosen.align;
        if (chosen.leftIndent != before.leftIndent)
            p.leftIndent = chosen.leftIndent;
        if (chosen.rightIndent != before.rightIndent)
            p.rightIndent = chosen.rightIndent;
        if (chosen.firstIndent != before.firstIndent)
            p.firstIndent = chosen.firstIndent;
        if (chosen.spaceBefore != before.spaceBefore)
            p.spaceBefore = chosen.spaceBefore;
        if (chosen.spaceAfter != before.spaceAfter)
            p.spaceAfter = chosen.spaceAfter;
        // Spacing and multiple travel as a pair: a change to either copies both, so no paragraph
        // mixes its old spacing with a new multiple.
        if (chosen.lineSpacing != before.lineSpacing ||
            chosen.lineMultiple != before.lineMultiple) {
            p.lineSpacing = chosen.lineSpacing;
            p.lineMultiple = chosen.lineMultiple;
        }
        if (chosen.pageBreakBefore != before.pageBreakBefore)
            p.pageBreakBefore = chosen.pageBreakBefore;
    });
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnInsertPagebreak()
{
    if (!m_pTextControl)
        return;
    m_pTextControl->Core().InsertPageBreak();
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnAlign(UINT nID)
{
    if (!m_pTextControl)
        return;
    const BYTE align = AlignOf(nID);
    // Each paragraph the selection touches gets the same alignment.
    m_pTextControl->Core().ChangeSelParaFormat([align](CRichParaFormat& p) { p.align = align; });
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnUpdateAlign(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pTextControl != nullptr);
    if (m_pTextControl)
        pCmdUI->SetCheck(m_pTextControl->Core().SelParaFormat().align == AlignOf(pCmdUI->m_nID));
}
