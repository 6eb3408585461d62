/*
 * Reads archived objects that the caller will own, and swaps a styles map in as the archive's
 * document for as long as a guard object lives. Both readers share one routine; the only
 * difference is whether a stored null is allowed.
 */
#include "core/GXArchiveHelpers.h"
#include "core/GXStylesMap.h"
#include <memory>

namespace {
CObject* ReadOwned(CArchive& ar, const CRuntimeClass* pClass, bool bNullAllowed)
{
    UINT nSchema = 0;
    DWORD dwTag = 0;
    // ReadClass returns no class in two cases: for a stored null (tag 0) and for a reference to an
    // object read earlier. Only the null case gets through, and only when it is allowed.
    CRuntimeClass* pClassRef = ar.ReadClass(pClass, &nSchema, &dwTag);
    if (pClassRef == nullptr && dwTag == 0 && bNullAllowed)
        return nullptr;
    if (pClassRef == nullptr)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // Held in a unique_ptr so that a throw from Serialize still frees the new object.
    std::unique_ptr<CObject> pOb(pClassRef->CreateObject());
    if (pOb == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    ar.MapObject(pOb.get());
    UINT nSchemaSave = ar.GetObjectSchema();
    ar.SetObjectSchema(nSchema);
    pOb->Serialize(ar);
    ar.SetObjectSchema(nSchemaSave);
    return pOb.release();
}
} // namespace

CObject* GXReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass)
{
    return ReadOwned(ar, pClass, false);
}

CObject* GXReadOwnedObjectOrNull(CArchive& ar, const CRuntimeClass* pClass)
{
    return ReadOwned(ar, pClass, true);
}

CGXStylesMapAsDocument::CGXStylesMapAsDocument(CArchive& ar, CGXStylesMap* pMap)
    : m_ar(ar), m_pOld(ar.m_pDocument)
{
    // The style reader takes the document back as a CObject and asks its class.
    m_ar.m_pDocument = reinterpret_cast<CDocument*>(static_cast<CObject*>(pMap));
}
