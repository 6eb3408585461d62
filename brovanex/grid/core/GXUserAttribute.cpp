/*
 * Keeps user attributes: values keyed by a WORD id in a map sorted by that id. CGXUserAttribute
 * packs its value into eight bytes tagged by a kind (DWORD, LONG, double, raw bytes or short
 * text), or into a string for longer text, and converts between kinds when read.
 * CGXEllipseUserAttribute holds one WORD. The map owns its attribute objects, finds them by binary
 * search on the id, and copies them through Clone, making a text copy when Clone yields null. It
 * archives each entry as a polymorphic object followed by its id.
 */
#include "core/GXUserAttribute.h"
#include "core/GXArchiveHelpers.h"
#include "core/GXLibraryState.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CGXAbstractUserAttribute, CObject, 0)
IMPLEMENT_SERIAL(CGXUserAttribute, CGXAbstractUserAttribute, 0)
IMPLEMENT_SERIAL(CGXEllipseUserAttribute, CGXAbstractUserAttribute, 0)
IMPLEMENT_SERIAL(CGXUserAttributeMap, CObject, 0)

// ---------------------------------------------------------------------------------------
// CGXAbstractUserAttribute: a text value.

CGXAbstractUserAttribute& CGXAbstractUserAttribute::SetValue(LPCTSTR) { return *this; }

// Hands the text to the LPCTSTR overload, so subclasses need to override only that one.
CGXAbstractUserAttribute& CGXAbstractUserAttribute::SetValue(const CString& strValue)
{
    return SetValue((LPCTSTR)strValue);
}

CString CGXAbstractUserAttribute::GetValue() const { return m_strText; }

// atol reads the leading number and stops at the first other character: "12abc" gives 12 and "abc"
// gives 0.
LONG CGXAbstractUserAttribute::AsLong() const { return (LONG)atol(GetValue()); }

// The text is read as a signed number and then cast, so "-1" gives 0xFFFFFFFF.
DWORD CGXAbstractUserAttribute::AsDWord() const { return (DWORD)atol(GetValue()); }

double CGXAbstractUserAttribute::AsDouble() const { return atof(GetValue()); }

// Null tells the map to make a text copy.
CGXAbstractUserAttribute* CGXAbstractUserAttribute::Clone() const { return nullptr; }

BOOL CGXAbstractUserAttribute::IsEqual(const CGXAbstractUserAttribute& other) const
{
    // Equal means the same id and the same text.
    return m_nId == other.m_nId && GetValue() == other.GetValue();
}

BOOL CGXAbstractUserAttribute::IsEmpty() const { return GetValue().IsEmpty(); }

void CGXAbstractUserAttribute::Serialize(CArchive& ar)
{
    // Only the text is archived; the map stores the id beside each object.
    if (ar.IsStoring())
        ar << m_strText;
    else
        ar >> m_strText;
}

// ---------------------------------------------------------------------------------------
// CGXUserAttribute

CGXUserAttribute::CGXUserAttribute() : m_nKind(kEmpty), m_abValue {} { }

CGXUserAttribute::CGXUserAttribute(LPCTSTR pszValue) : CGXUserAttribute() { SetValue(pszValue); }

// The base is made fresh and then given the other's id, bytes and long text.
CGXUserAttribute::CGXUserAttribute(const CGXUserAttribute& other)
    : CGXAbstractUserAttribute(), m_nKind(other.m_nKind), m_strLong(other.m_strLong)
{
    m_nId = other.m_nId;
    memcpy(m_abValue, other.m_abValue, sizeof m_abValue);
}

CGXUserAttribute& CGXUserAttribute::operator=(const CGXUserAttribute& other)
{
    m_nId = other.m_nId;
    m_nKind = other.m_nKind;
    memcpy(m_abValue, other.m_abValue, sizeof m_abValue);
    m_strLong = other.m_strLong;
    return *this;
}

CGXAbstractUserAttribute& CGXUserAttribute::SetValue(LPCTSTR pszValue)
{
    // Every setter clears the other storage first, so only one form of the value is ever kept.
    memset(m_abValue, 0, sizeof m_abValue);
    m_strLong.Empty();
    size_t nLen = pszValue != nullptr ? strlen(pszValue) : 0;
    // A null or empty text gives an empty attribute.
    if (nLen == 0) {
        m_nKind = kEmpty;
        return *this;
    }
    // With number formatting on, a text that is exactly a number's "%.13g" form is kept
    // as that number.
    if (CGXAbstractNumberFormattingImp* pImp = GXGetLibraryState().m_pNumberFormattingImp) {
        double d = 0;
        if (pImp->ParseValue(pszValue, d, 0)) {
            char sz[64];
            snprintf(sz, sizeof sz, "%.13g", d);
            // The text becomes a double only when the number prints back exactly. If "12.5"
            // parses, it prints "12.5" and is stored as a double; "0.10" prints "0.1" and stays
            // text.
            if (strcmp(sz, pszValue) == 0) {
                SetDouble(d);
                return *this;
            }
        }
    }
    // Up to eight characters fit into the bytes with no terminator: "abcdefgh" is short text, and
    // nine characters go to m_strLong.
    if (nLen > sizeof m_abValue) {
        m_nKind = kText;
        m_strLong = pszValue;
    } else {
        m_nKind = kShortText;
        memcpy(m_abValue, pszValue, nLen);
    }
    return *this;
}

CGXUserAttribute& CGXUserAttribute::SetDWord(DWORD dw)
{
    // Clearing the unused four bytes matters because IsEqual compares all eight bytes for number
    // kinds.
    memset(m_abValue, 0, sizeof m_abValue);
    m_strLong.Empty();
    m_nKind = kDWord;
    memcpy(m_abValue, &dw, sizeof dw);
    return *this;
}

CGXUserAttribute& CGXUserAttribute::SetLong(LONG l)
{
    memset(m_abValue, 0, sizeof m_abValue);
    m_strLong.Empty();
    m_nKind = kLong;
    memcpy(m_abValue, &l, sizeof l);
    return *this;
}

CGXUserAttribute& CGXUserAttribute::SetDouble(double d)
{
    m_strLong.Empty();
    m_nKind = kDouble;
    memcpy(m_abValue, &d, sizeof d);
    return *this;
}

CGXUserAttribute& CGXUserAttribute::SetBytes(const BYTE ab[8])
{
    m_strLong.Empty();
    m_nKind = kBytes;
    memcpy(m_abValue, ab, sizeof m_abValue);
    return *this;
}

CString CGXUserAttribute::GetValue() const
{
    CString s;
    DWORD dw1, dw2;
    // Both halves are read up front; DWORD, LONG and byte kinds use them.
    memcpy(&dw1, m_abValue, 4);
    memcpy(&dw2, m_abValue + 4, 4);
    switch (m_nKind) {
    case kEmpty:
        break;
    case kDWord:
        s.Format("%lu", (unsigned long)dw1);
        break;
    case kLong:
        // The same bits shown signed: 0xFFFFFFFF prints "-1".
        s.Format("%ld", (long)(LONG)dw1);
        break;
    case kShortText: {
        // Eight bytes of text carry no terminator: the length is bounded by the buffer.
        const char* p = reinterpret_cast<const char*>(m_abValue);
        s = CString(p, (int)strnlen(p, sizeof m_abValue));
        break;
    }
    case kText:
        s = m_strLong;
        break;
    case kDouble: {
        double d;
        memcpy(&d, m_abValue, sizeof d);
        s.Format("%.13g", d);
        break;
    }
    case kBytes:
        // Each four-byte half is printed as one DWORD in 8 hex digits, 16 digits in all.
        s.Format("%08x%08x", (unsigned)dw1, (unsigned)dw2);
        break;
    default:
        // Serialize copies any kind byte it reads unchecked, so unknown kinds end up here.
        s = "Value?";
        break;
    }
    return s;
}

// DWORD and LONG share the first four bytes, so DWORD 0xFFFFFFFF gives -1. A double is cut toward
// zero (7.9 gives 7); empty and byte kinds give 0.
LONG CGXUserAttribute::AsLong() const
{
    switch (m_nKind) {
    case kDWord:
    case kLong: {
        LONG l;
        memcpy(&l, m_abValue, sizeof l);
        return l;
    }
    case kShortText:
    case kText:
        return (LONG)atol(GetValue());
    case kDouble:
        return (LONG)AsDouble();
    default:
        return 0;
    }
}

DWORD CGXUserAttribute::AsDWord() const
{
    if (m_nKind == kDouble) {
        double d = AsDouble();
        // Doubles are clamped: -3.5 gives 0, 5e9 gives 0xFFFFFFFF and 7.9 gives 7. Other kinds go
        // through AsLong.
        return d <= 0 ? 0 : d >= 4294967295.0 ? 0xFFFFFFFF : (DWORD)d;
    }
    return (DWORD)AsLong();
}

// Text is read with atof, and empty or byte kinds give 0.
double CGXUserAttribute::AsDouble() const
{
    switch (m_nKind) {
    case kDWord: {
        DWORD dw;
        memcpy(&dw, m_abValue, sizeof dw);
        return dw;
    }
    case kLong: {
        LONG l;
        memcpy(&l, m_abValue, sizeof l);
        return l;
    }
    case kShortText:
    case kText:
        return atof(GetValue());
    case kDouble: {
        double d;
        memcpy(&d, m_abValue, sizeof d);
        return d;
    }
    default:
        return 0;
    }
}

CGXAbstractUserAttribute* CGXUserAttribute::Clone() const { return new CGXUserAttribute(*this); }

BOOL CGXUserAttribute::IsEqual(const CGXAbstractUserAttribute& other) const
{
    // Against any other attribute class, only the id and the text are compared.
    const CGXUserAttribute* pOther = dynamic_cast<const CGXUserAttribute*>(&other);
    if (pOther == nullptr)
        return CGXAbstractUserAttribute::IsEqual(other);
    // The kinds must match, so LONG 5 and DWORD 5 are not equal.
    if (m_nId != pOther->m_nId || m_nKind != pOther->m_nKind)
        return FALSE;
    switch (m_nKind) {
    case kShortText:
    case kText:
        return GetValue() == pOther->GetValue();
    case kDouble:
        return AsDouble() == pOther->AsDouble();
    default:
        // DWORD, LONG, bytes and empty kinds compare all eight bytes; this relies on the setters
        // zeroing the unused bytes.
        return memcmp(m_abValue, pOther->m_abValue, sizeof m_abValue) == 0;
    }
}

void CGXUserAttribute::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Written as one kind byte, then either the text or the eight raw bytes.
        ar << (BYTE)m_nKind;
        if (m_nKind == kShortText || m_nKind == kText)
            ar << GetValue();
        else
            for (BYTE by : m_abValue)
                ar << by;
    } else {
        BYTE byKind;
        ar >> byKind;
        m_strLong.Empty();
        // Everything is cleared before reading, so nothing from the old value survives.
        memset(m_abValue, 0, sizeof m_abValue);
        if (byKind == kShortText || byKind == kText) {
            CString strText;
            ar >> strText;
            // The kind follows the text actually read, so a short text never overruns
            // its eight bytes.
            if (strText.IsEmpty()) {
                m_nKind = kEmpty;
            } else if (strText.GetLength() > (int)sizeof m_abValue) {
                m_nKind = kText;
                m_strLong = strText;
            } else {
                m_nKind = kShortText;
                memcpy(m_abValue, (LPCSTR)strText, strText.GetLength());
            }
        } else {
            m_nKind = byKind;
            for (BYTE& by : m_abValue)
                ar >> by;
        }
    }
}

// ---------------------------------------------------------------------------------------
// CGXEllipseUserAttribute

CString CGXEllipseUserAttribute::GetValue() const
{
    CString s;
    // The WORD is shown as a decimal number.
    s.Format("%u", (unsigned)m_wValue);
    return s;
}

CGXAbstractUserAttribute* CGXEllipseUserAttribute::Clone() const
{
    CGXEllipseUserAttribute* p = new CGXEllipseUserAttribute(m_wValue);
    // The clone keeps the id.
    p->m_nId = m_nId;
    return p;
}

BOOL CGXEllipseUserAttribute::IsEqual(const CGXAbstractUserAttribute& other) const
{
    const CGXEllipseUserAttribute* pOther = dynamic_cast<const CGXEllipseUserAttribute*>(&other);
    // Equal when the other is also an ellipse attribute with the same m_wValue.
    return pOther != nullptr && pOther->m_wValue == m_wValue;
}

void CGXEllipseUserAttribute::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_wValue;
    else
        ar >> m_wValue;
}

// ---------------------------------------------------------------------------------------
// CGXUserAttributeMap

// Made empty first, so that a copy failing half way is destroyed with what it took.
CGXUserAttributeMap::CGXUserAttributeMap(const CGXUserAttributeMap& other) : CGXUserAttributeMap()
{
    *this = other;
}

CGXUserAttributeMap& CGXUserAttributeMap::operator=(const CGXUserAttributeMap& other)
{
    // Copying is a gxCopy merge: everything held is freed, then every entry of the other is
    // cloned.
    if (this != &other)
        MergeMap(other, gxCopy);
    return *this;
}

CGXUserAttributeMap::~CGXUserAttributeMap() { RemoveAll(); }

void CGXUserAttributeMap::RemoveAll()
{
    // The map owns its entries and deletes each before emptying the array.
    for (INT_PTR i = 0; i < m_attributes.GetSize(); ++i)
        delete m_attributes[i];
    m_attributes.RemoveAll();
}

INT_PTR CGXUserAttributeMap::IndexOf(WORD nId) const
{
    // Binary search, which needs ids in ascending order. For ids 2, 5, 9 and a search for 9: mid 1
    // holds 5, so lo becomes 2; mid 2 holds 9 and is found.
    INT_PTR lo = 0, hi = m_attributes.GetSize();
    while (lo < hi) {
        INT_PTR mid = (lo + hi) / 2;
        WORD nMid = GetAt(mid)->m_nId;
        if (nMid == nId)
            return mid;
        if (nMid < nId)
            lo = mid + 1;
        else
            hi = mid;
    }
    return -1;
}

void CGXUserAttributeMap::Sort()
{
    CObject** p = m_attributes.GetData();
    // A stable sort keeps entries with equal ids in their order.
    std::stable_sort(p, p + m_attributes.GetSize(), [](CObject* a, CObject* b) {
        return static_cast<CGXAbstractUserAttribute*>(a)->m_nId <
            static_cast<CGXAbstractUserAttribute*>(b)->m_nId;
    });
}

void CGXUserAttributeMap::PutAttribute(WORD nId, CGXAbstractUserAttribute* pAttribute)
{
    // The map takes ownership of pAttribute and stamps it with nId; null is ignored.
    if (pAttribute == nullptr)
        return;
    pAttribute->m_nId = nId;
    INT_PTR i = IndexOf(nId);
    // An entry with the same id is replaced in place, so no new sort is needed. The old object is
    // deleted unless it is the one passed in.
    if (i >= 0) {
        if (m_attributes[i] != pAttribute)
            delete m_attributes[i];
        m_attributes[i] = pAttribute;
        return;
    }
    m_attributes.Add(pAttribute);
    Sort();
}

void CGXUserAttributeMap::PutAttributeCopy(WORD nId, const CGXAbstractUserAttribute& attribute)
{
    // The map always stores its own copy; the caller keeps attribute.
    CGXAbstractUserAttribute* pClone = attribute.Clone();
    if (pClone == nullptr) {
        // The base class has no clone of its own: keep its text.
        CGXUserAttribute* pText = new CGXUserAttribute;
        pText->SetValue(attribute.GetValue());
        pClone = pText;
    }
    PutAttribute(nId, pClone);
}

void CGXUserAttributeMap::DropAttribute(WORD nId)
{
    // An unknown id does nothing.
    INT_PTR i = IndexOf(nId);
    if (i >= 0) {
        delete m_attributes[i];
        m_attributes.RemoveAt(i);
    }
}

const CGXAbstractUserAttribute* CGXUserAttributeMap::FindAttribute(WORD nId) const
{
    INT_PTR i = IndexOf(nId);
    // The result is still owned by the map.
    return i >= 0 ? GetAt(i) : nullptr;
}

void CGXUserAttributeMap::MergeMap(const CGXUserAttributeMap& other, GXModifyType mt)
{
    if (&other == this)
        return;
    // gxCopy starts empty, and gxExclude removes every id found in other. gxApplyNew adds only ids
    // not yet held; any other mode replaces ids already held and adds the rest.
    if (mt == gxCopy)
        RemoveAll();
    BOOL bAdded = FALSE;
    for (INT_PTR i = 0; i < other.GetCount(); ++i) {
        const CGXAbstractUserAttribute* pOther = other.GetAt(i);
        INT_PTR nHere = IndexOf(pOther->m_nId);
        if (mt == gxExclude) {
            if (nHere >= 0) {
                delete m_attributes[nHere];
                m_attributes.RemoveAt(nHere);
            }
            continue;
        }
        if (nHere >= 0 && mt == gxApplyNew)
            continue;
        CGXAbstractUserAttribute* pClone = pOther->Clone();
        if (pClone == nullptr) {
            CGXUserAttribute* pText = new CGXUserAttribute;
            pText->SetValue(pOther->GetValue());
            pClone = pText;
        }
        pClone->m_nId = pOther->m_nId;
        if (nHere >= 0) {
            delete m_attributes[nHere];
            m_attributes[nHere] = pClone;
        } else {
            m_attributes.Add(pClone);
            bAdded = TRUE;
        }
    }
    // Entries are appended unsorted during the loop and sorted once at the end.
    if (bAdded)
        Sort();
}

BOOL CGXUserAttributeMap::IsSubSet(const CGXUserAttributeMap& other) const
{
    // True when every entry here has an equal entry in other, so an empty map is a subset of any
    // map.
    for (INT_PTR i = 0; i < GetCount(); ++i) {
        const CGXAbstractUserAttribute* pOther = other.FindAttribute(GetAt(i)->m_nId);
        if (pOther == nullptr || !GetAt(i)->IsEqual(*pOther))
            return FALSE;
    }
    return TRUE;
}

void CGXUserAttributeMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The count is stored as a WORD.
        ar << (WORD)GetCount();
        for (INT_PTR i = 0; i < GetCount(); ++i) {
            // Written as a CObject pointer, so the archive records each entry's class and reads it
            // back as the same type.
            ar << static_cast<const CObject*>(GetAt(i));
            ar << GetAt(i)->m_nId;
        }
        return;
    }
    RemoveAll();
    WORD nCount;
    ar >> nCount;
    // Each entry takes at least a class tag and its id.
    GXEnsureRecords(ar, nCount, 4);
    for (WORD n = 0; n < nCount; ++n) {
        std::unique_ptr<CGXAbstractUserAttribute> pAttribute(static_cast<CGXAbstractUserAttribute*>(
            GXReadOwnedObject(ar, RUNTIME_CLASS(CGXAbstractUserAttribute))));
        WORD nId;
        ar >> nId;
        // A repeated id replaces the earlier entry.
        PutAttribute(nId, pAttribute.release());
    }
}
