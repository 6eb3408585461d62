// The document model's fields: inserted, found, changed and deleted; they stay whole.
#include "RichDocumentOrder.h"
#include "richtext/RichObject.h"

#include <algorithm>

using richtext::model::FieldBefore;
using richtext::model::NormaliseText;

// Returns 0, with nothing changed, for a position past the end, a position inside a field, or
// exhausted ids. Otherwise it returns the new field's id.
DWORD CRichDocument::InsertField(size_t pos, WORD kind, const std::u16string& rawText,
                                 const CRichCharFormat& fmt)
{
    if (pos > m_text.size() || FieldAt(pos) != 0 || m_nextId == 0)
        return 0;
    // Empty text makes an empty field at pos, placed after any empty fields already there because
    // its id is the newest.
    const std::u16string text = NormaliseText(rawText);
    uint16_t fi = InternFormat(fmt);
    InsertedText(pos, text);
    m_text.insert(pos, text);
    m_fmtIndex.insert(m_fmtIndex.begin() + pos, text.size(), fi);
    // Fields with text that start at pos move behind the new field; empty ones stay in front.
    for (CRichField& f : m_fields)
        if (f.start > pos || (f.start == pos && f.length > 0))
            f.start += text.size();
    CRichField nf;
    nf.id = m_nextId++;
    nf.kind = kind;
    nf.start = pos;
    nf.length = text.size();
    m_fields.push_back(nf);
    std::stable_sort(m_fields.begin(), m_fields.end(), FieldBefore);
    NoteChange(pos, pos, pos + text.size());
    return nf.id;
}

// Linear search that returns m_fields.size() for an unknown id.
size_t CRichDocument::FieldIndex(DWORD id) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].id == id)
            return i;
    return m_fields.size();
}

const CRichField* CRichDocument::FindField(DWORD id) const
{
    size_t i = FieldIndex(id);
    // nullptr for an unknown id.
    return i < m_fields.size() ? &m_fields[i] : nullptr;
}

CRichField* CRichDocument::FindField(DWORD id)
{
    size_t i = FieldIndex(id);
    return i < m_fields.size() ? &m_fields[i] : nullptr;
}

DWORD CRichDocument::FieldAt(size_t pos) const
{
    // The first field in field order that contains pos, or 0 when none does.
    for (const CRichField& f : m_fields)
        if (f.Contains(pos))
            return f.id;
    return 0;
}

DWORD CRichDocument::NextField(DWORD id) const
{
    // Iteration starts with 0 and ends when 0 comes back. An unknown id also gives 0.
    if (id == 0)
        return m_fields.empty() ? 0 : m_fields.front().id;
    size_t i = FieldIndex(id);
    if (i + 1 >= m_fields.size())
        return 0;
    return m_fields[i + 1].id;
}

bool CRichDocument::SetFieldText(DWORD id, const std::u16string& rawText)
{
    size_t i = FieldIndex(id);
    if (i >= m_fields.size())
        return false;
    const std::u16string text = NormaliseText(rawText);
    CRichField& f = m_fields[i];
    size_t start = f.start, oldEnd = f.end();
    // The new text takes the format of the field's first character. An empty field takes the
    // format of the character before it, or format 0 at the document's start.
    uint16_t fi = f.length ? m_fmtIndex[start] : (start ? m_fmtIndex[start - 1] : 0);
    // Both line-cache updates read the old text, so they come before replace.
    ErasedText(start, oldEnd);
    InsertedText(start, text);
    m_text.replace(start, f.length, text);
    m_fmtIndex.erase(m_fmtIndex.begin() + start, m_fmtIndex.begin() + oldEnd);
    m_fmtIndex.insert(m_fmtIndex.begin() + start, text.size(), fi);
    // For example, turning "abc" at 5 into "x" gives a delta of -2, so a field at 10 moves to 8.
    // Empty fields at start stay in front, as in InsertField.
    long delta = static_cast<long>(text.size()) - static_cast<long>(f.length);
    NoteChange(start, oldEnd, start + text.size());
    f.length = text.size();
    for (size_t k = 0; k < m_fields.size(); ++k)
        if (k != i &&
            (m_fields[k].start > start || (m_fields[k].start == start && m_fields[k].length > 0)))
            m_fields[k].start = static_cast<size_t>(static_cast<long>(m_fields[k].start) + delta);
    std::stable_sort(m_fields.begin(), m_fields.end(), FieldBefore);
    return true;
}

bool CRichDocument::DeleteField(DWORD id, bool keepText)
{
    size_t i = FieldIndex(id);
    if (i >= m_fields.size())
        return false;
    // Copied because the entry is erased before its range is used.
    CRichField f = m_fields[i];
    m_fields.erase(m_fields.begin() + i);
    // When the text goes, fields at or past its end move back by its length.
    if (!keepText && f.length) {
        NoteChange(f.start, f.end(), f.start);
        ErasedText(f.start, f.end());
        m_text.erase(f.start, f.length);
        m_fmtIndex.erase(m_fmtIndex.begin() + f.start, m_fmtIndex.begin() + f.end());
        for (CRichField& g : m_fields)
            if (g.start >= f.end())
                g.start -= f.length;
    }
    std::stable_sort(m_fields.begin(), m_fields.end(), FieldBefore);
    // The text keeps its place, so the noted range keeps its length.
    if (keepText && f.length)
        NoteChange(f.start, f.end(), f.end()); // its text loses the field's shading
    return true;
}

bool CRichDocument::SetFieldType(DWORD id, BYTE type, const std::u16string& typeText)
{
    CRichField* f = FindField(id);
    if (!f)
        return false;
    // Records no change, since type and text do not touch the document's characters.
    f->type = type;
    f->typeText = typeText;
    return true;
}

bool CRichDocument::SetFieldData(DWORD id, DWORD data)
{
    CRichField* f = FindField(id);
    if (!f)
        return false;
    f->data = data;
    return true;
}

DWORD CRichDocument::FindTarget(const std::u16string& name) const
{
    // The first target by field order with that name, or 0 when none has it.
    for (const CRichField& f : m_fields)
        if (f.type == TXFIELDTYPE_TARGET && f.typeText == name)
            return f.id;
    return 0;
}

bool CRichDocument::IsEmbeddedWell(const CRichField& f) const
{
    // A field that is neither of the embedded type nor carries an object passes. Otherwise it must
    // be both, with a valid object, and cover exactly one kObjectChar.
    if (f.type != TXFIELDTYPE_EMBEDDED && !f.object)
        return true;
    return f.type == TXFIELDTYPE_EMBEDDED && f.object && f.object->IsValid() && f.length == 1 &&
        f.start < m_text.size() && m_text[f.start] == kObjectChar;
}

bool CRichDocument::AddField(CRichField field)
{
    // Written as length > size - start so that a huge length cannot overflow the sum.
    if (field.start > m_text.size() || field.length > m_text.size() - field.start)
        return false;
    if (!IsEmbeddedWell(field))
        return false;
    // Rejects a duplicate id, text overlapping another field's text, and a target inside another
    // field in either direction.
    for (const CRichField& f : m_fields) {
        if (field.id != 0 && f.id == field.id)
            return false;
        bool overlap = field.length && f.length && field.start < f.end() && f.start < field.end();
        if (overlap || (field.length == 0 && f.Contains(field.start)) ||
            (f.length == 0 && field.Contains(f.start)))
            return false;
    }
    // An id of 0 asks for a new one. A given id raises m_nextId past it so later ids stay unique.
    if (field.id == 0) {
        if (m_nextId == 0)
            return false;
        field.id = m_nextId++;
    } else if (field.id >= m_nextId) {
        m_nextId = field.id + 1;
    }
    // Text and noted changes are left alone: the field's text must already be in the document.
    m_fields.push_back(field);
    std::stable_sort(m_fields.begin(), m_fields.end(), FieldBefore);
    return true;
}
