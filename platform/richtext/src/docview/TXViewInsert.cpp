// The rich-text view's insert commands: targets, hyperlinks, images and objects from files,
// and tables.
#include "richtext/TXView.h"

#include <algorithm>
#include <cctype>

#include "richtext/Codepage.h"
#include "richtext/TXBars.h"
#include "richtext/TXDoc.h"
#include "richtext/DocumentFormats.h"
#include "richtext/RichObject.h"
#include "richtext/TXHyperlinkDialog.h"
#include "richtext/TXTableDialog.h"
#include "richtext/TXParagraphDialog.h"
#include "richtext/TXRulerBar.h"
#include "richtext/TXViewIds.h"

void CTXView::OnInsertTarget()
{
    // A target needs a name of its own: "Target" and the field's number.
    if (!m_pTextControl)
        return;
    // A zero ID means no field was inserted. Otherwise the name is built from it, so ID 7 gives
    // "Target7"; a DWORD has at most 10 digits, which fits in 32 characters.
    const DWORD id = m_pTextControl->Core().InsertField(TXFIELD_TARGET, u"");
    if (id) {
        char name[32];
        wsprintfA(name, "Target%lu", static_cast<unsigned long>(id));
        // The length passed counts the terminating null.
        TXFIELDSETTYPE type = {TXFT_TYPEALL, TXFIELDTYPE_TARGET, name, lstrlenA(name) + 1};
        // The view is marked changed only if the control accepts the type and name; the sync runs
        // either way.
        if (SendTx(TXM_FIELDSETTYPE, id, reinterpret_cast<LPARAM>(&type)))
            m_bChanged = 1;
    }
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnInsertHyperlink()
{
    // The dialog opens on the selected text (a selection of one line); the link replaces it.
    if (!m_pTextControl)
        return;
    CTextControlCore& core = m_pTextControl->Core();
    CTXHyperlinkDialog dialog(this);
    std::u16string selected = core.SelectedText();
    // A selection spanning lines leaves the dialog's text empty.
    if (selected.find(u'\n') == std::u16string::npos)
        dialog.m_strText = richtext::Utf16ToAnsi(selected).c_str();
    if (dialog.DoModal() != IDOK)
        return;
    const DWORD id = core.InsertHyperlink(richtext::AnsiToUtf16((LPCSTR)dialog.m_strText),
                                          richtext::AnsiToUtf16((LPCSTR)dialog.m_strAddress));
    // InsertHyperlink returns 0 when it places nothing; the sync still runs.
    if (id == 0)
        AfxMessageBox("The hyperlink cannot go here: the selection lies inside a field.",
                      MB_OK | MB_ICONINFORMATION);
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnInsertImageFixed() { InsertFromFile(true, true); }

void CTXView::OnInsertImageChar() { InsertFromFile(true, false); }

void CTXView::OnInsertObjectFixed() { InsertFromFile(false, true); }

void CTXView::OnInsertObjectChar() { InsertFromFile(false, false); }

// image chooses the file filter and whether the bytes are decoded as a picture; fixed is set on
// the object in both cases. A failed read, an oversize file or a failed decode shows a message and
// inserts nothing.
void CTXView::InsertFromFile(bool image, bool fixed)
{
    if (!m_pTextControl)
        return;
    const char* filter = image
        ? "Pictures (*.bmp;*.dib;*.png;*.jpg;*.jpeg)|*.bmp;*.dib;*.png;*.jpg;*.jpeg|All Files "
          "(*.*)|*.*||"
        : "All Files (*.*)|*.*||";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    std::string bytes, error;
    CRichObject object;
    if (!richtext::ReadFileBytes(path, bytes, error)) {
        AfxMessageBox(CString("The file cannot be read: ") + error.c_str(), MB_OK | MB_ICONSTOP);
        return;
    }
    // The size limit is checked before decoding, so a large file is never converted.
    if (bytes.size() > CRichObject::kMaxData) {
        AfxMessageBox("The file is too large to go into the document.", MB_OK | MB_ICONSTOP);
        return;
    }
    if (image) {
        if (!richtext::ImageFromFile(bytes, object, error)) {
            AfxMessageBox(CString("The picture cannot be inserted: ") + error.c_str(),
                          MB_OK | MB_ICONSTOP);
            return;
        }
    } else {
        // A file that is not a picture is wrapped as an object built from its path and raw bytes.
        object = richtext::ObjectFromFile(std::string(path), bytes);
    }
    object.fixed = fixed;
    m_pTextControl->Core().InsertObject(object);
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnTableInsert()
{
    // The table runs the text's width (six inches), its columns sharing it.
    if (!m_pTextControl)
        return;
    CTXTableDialog dialog(true, this);
    if (dialog.DoModal() != IDOK)
        return;
    // 8640 is the total width the columns share; a false return means the table was not placed.
    if (!m_pTextControl->Core().InsertTable(dialog.m_nRows, dialog.m_nColumns, 8640))
        AfxMessageBox("The table cannot go here.", MB_OK | MB_ICONINFORMATION);
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnTableAttr()
{
    // The rows the selection touches take the width for each of their columns and the borders.
    if (!m_pTextControl)
        return;
    CTextControlCore& core = m_pTextControl->Core();
    const CRichParaFormat at = core.SelParaFormat();
    if (!at.IsTableRow()) {
        AfxMessageBox("Place the caret in a table first.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CTXTableDialog dialog(false, this);
    // Cells hold cumulative right edges, as the loop below writes them, so cells[0] is the first
    // column's width.
    dialog.m_nWidth = at.cells[0];
    dialog.m_bBorders = at.borders;
    if (dialog.DoModal() != IDOK)
        return;
    const int width = dialog.m_nWidth;
    const bool borders = dialog.m_bBorders != FALSE;
    core.ChangeSelParaFormat([&](CRichParaFormat& p) {
        // Paragraphs in the selection that are not table rows are left as they are.
        if (!p.IsTableRow())
            return;
        // Columns past 22 inches do not fit: the row keeps those that do.
        const size_t fit = static_cast<size_t>(CRichParaFormat::kMaxIndent / width);
        p.cells.resize(std::max<size_t>(1, std::min(p.cells.size(), fit)));
        for (size_t i = 0; i < p.cells.size(); ++i)
            p.cells[i] = width * static_cast<int>(i + 1);
        p.borders = borders;
    });
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnTableDelRows()
{
    // The sync runs only when rows were actually deleted.
    if (m_pTextControl && m_pTextControl->Core().DeleteTableRows())
        m_pTextControl->SyncWithCore(true);
}

void CTXView::OnTableGridlines()
{
    // This switches only the display of gridlines; the document does not change, so nothing is
    // synced.
    if (m_pTextControl)
        m_pTextControl->ShowGridLines(!m_pTextControl->GridLinesShown());
}

void CTXView::OnUpdateTableGridlines(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pTextControl != nullptr);
    pCmdUI->SetCheck(m_pTextControl && m_pTextControl->GridLinesShown() ? 1 : 0);
}
