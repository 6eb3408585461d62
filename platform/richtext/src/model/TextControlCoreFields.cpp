// The control's fields: fields, hyperlinks and embedded objects inserted at the selection, and
// the data and text of fields.
#include "richtext/TextControlCore.h"

#include <algorithm>
#include <memory>

// Refuses with 0 when the caret already lies in a field, so no field starts inside another.
// Otherwise it snapshots the document and records that snapshot as the undo step only once the
// document returns a nonzero id. It then collapses the selection to the new field's end, so typing
// continues after it.
DWORD CTextControlCore::InsertField(WORD kind, const std::u16string& text)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (m_doc.FieldAt(static_cast<size_t>(m_caret)) != 0)
        return 0;
    CRichDocument before = m_doc;
    DWORD id = m_doc.InsertField(static_cast<size_t>(m_caret), kind, text, m_typing);
    if (id == 0)
        return 0;
    PushUndoOf(std::move(before));
    m_anchor = m_caret = static_cast<long>(m_doc.FindField(id)->end());
    m_modified = true;
    Changed();
    return id;
}

DWORD CTextControlCore::InsertFieldAtSel(const CRichField& proto, const std::u16string& text,
                                         const CRichCharFormat& fmt)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (text.empty())
        return 0;
    CRichDocument before = m_doc;
    // Deleting the selection first gives the position where the field goes; with an empty
    // selection this is just the caret.
    const size_t at = m_doc.Replace(SelMin(), SelMax(), std::u16string(), m_typing);
    const DWORD id = m_doc.InsertField(at, proto.kind, text, fmt);
    CRichField* f = id ? m_doc.FindField(id) : nullptr;
    // The field must hold the whole text (for example 3 characters for "abc"). If it holds less,
    // or none was made, the snapshot is restored and the whole document is marked changed, so
    // nothing partial is left and no undo step is pushed.
    if (!f || f->length != text.size()) {
        m_doc = std::move(before);
        m_doc.MarkAllChanged();
        return 0;
    }
    // The proto's kind was used only to create the field; its type, type text, data and shared
    // object are copied in here.
    f->type = proto.type;
    f->typeText = proto.typeText;
    f->data = proto.data;
    f->object = proto.object;
    const size_t end = f->end();
    PushUndoOf(std::move(before));
    m_anchor = m_caret = static_cast<long>(end);
    m_modified = true;
    Changed();
    return id;
}

DWORD CTextControlCore::InsertHyperlink(const std::u16string& text, const std::u16string& address)
{
    // The address is shown when no text is given. Line breaks become spaces so the link stays a
    // single run of text on one line.
    std::u16string shown = text.empty() ? address : text;
    for (char16_t& c : shown)
        if (c == '\n' || c == '\r')
            c = ' ';
    if (address.empty() || shown.empty())
        return 0;
    CRichField proto;
    proto.kind = TXFIELD_HYPERLINK;
    proto.type = TXFIELDTYPE_LINK;
    proto.typeText = address;
    // Starts from the typing format, so the link keeps the current font and only the colour and
    // underline change.
    CRichCharFormat fmt = m_typing;
    fmt.color = 0xFF0000; // blue
    fmt.underline = true;
    return InsertFieldAtSel(proto, shown, fmt);
}

DWORD CTextControlCore::InsertObject(const CRichObject& object)
{
    if (!object.IsValid())
        return 0;
    CRichField proto;
    proto.kind = object.kind == CRichObject::kImage ? TXFIELD_IMAGE : TXFIELD_OBJECT;
    proto.type = TXFIELDTYPE_EMBEDDED;
    // The object is copied into a shared const instance that the field holds.
    proto.object = std::make_shared<const CRichObject>(object);
    // The recursive mutex lets InsertFieldAtSel take the same lock again. The field's text is the
    // single kObjectChar.
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return InsertFieldAtSel(proto, std::u16string(1, kObjectChar), m_typing);
}

const CRichField* CTextControlCore::LinkAt(size_t pos) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (const CRichField& f : m_doc.Fields())
        if (f.type == TXFIELDTYPE_LINK && pos >= f.start && pos < f.end())
            return &f;
    return nullptr;
}

bool CTextControlCore::FieldSetData(DWORD id, DWORD data)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_modified = true;
    return m_doc.SetFieldData(id, data);
}

bool CTextControlCore::FieldGetData(DWORD id, DWORD& data) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const CRichField* f = m_doc.FindField(id);
    if (!f)
        return false;
    data = f->data;
    return true;
}

bool CTextControlCore::FieldGetText(DWORD id, std::u16string& text) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const CRichField* f = m_doc.FindField(id);
    if (!f)
        return false;
    text = m_doc.Text().substr(f->start, f->length);
    return true;
}

bool CTextControlCore::FieldGetTypeText(DWORD id, std::u16string& text) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const CRichField* f = m_doc.FindField(id);
    if (!f)
        return false;
    text = f->typeText;
    return true;
}

bool CTextControlCore::SetFieldType(DWORD id, BYTE type, const std::u16string& text)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_doc.FindField(id))
        return false;
    // Fails when the target name is empty or already belongs to a different field. Giving a field
    // back its own name passes, because FindTarget then returns this same id.
    if (type == TXFIELDTYPE_TARGET &&
        (text.empty() || (m_doc.FindTarget(text) != 0 && m_doc.FindTarget(text) != id))) {
        // A target needs a name of its own. A new, empty field that was to become this
        // target goes again, so no nameless field is left to be read as an instruction.
        const CRichField* f = m_doc.FindField(id);
        if (f->length == 0 && f->type != TXFIELDTYPE_TARGET) {
            m_doc.DeleteField(id, true);
            Changed();
        }
        return false;
    }
    m_doc.SetFieldType(id, type, text);
    m_modified = true;
    Changed();
    return true;
}

namespace {

// Latin letters' case aside (ASCII and Latin-1), as a bookmark's name is compared.
char16_t FoldLatinCase(char16_t c)
{
    // Adds 32 to A–Z and to 0xC0–0xDE, skipping 0xD7, so 'É' (0xC9) becomes 'é' (0xE9). Lower-case
    // letters and anything else are returned unchanged.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 32);
    return c;
}

} // namespace

bool CTextControlCore::HasTargetNamedNoCase(const std::u16string& name) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (const CRichField& f : m_doc.Fields())
        if (f.type == TXFIELDTYPE_TARGET && f.typeText.size() == name.size() &&
            std::equal(name.begin(), name.end(), f.typeText.begin(),
                       [](char16_t a, char16_t b) { return FoldLatinCase(a) == FoldLatinCase(b); }))
            return true;
    return false;
}
