// The framework's hash maps: the CMap template, the hash keys and the named maps of
// strings, pointers, numbers and objects (collections.h gathers the collections).
#pragma once
#include "fw/coll_position.h"
#include "fw/exceptions.h"
#include "fw/object.h"
#include "fw/string.h"

// ---------------------------------------------------------------------------------------
// CMap: chained hash table. New entries go to the front of their bucket and iteration
// runs bucket by bucket, so the order is the framework's traditional one.
FW_API UINT AFXAPI AfxHashKey(LPCSTR key);
// A CString key is hashed through its character pointer, so equal text gives the same hash as the
// plain string overload.
inline UINT AfxHashKey(const CString& key) { return AfxHashKey((LPCSTR)key); }
// The low four bits are dropped, so pointers 0x100 through 0x10F all hash to 0x10.
inline UINT AfxHashKey(const void* key) { return (UINT)(((UINT_PTR)key) >> 4); }
inline UINT AfxHashKey(WORD key) { return ((UINT)key) >> 4; }
inline UINT AfxHashKey(DWORD key) { return ((UINT)key) >> 4; }
// Numeric keys also shift right by four: with 17 buckets, key 100 gives 6, and 6 % 17 puts it in
// bucket 6, the same bucket as keys 96 to 111.
inline UINT AfxHashKey(int key) { return ((UINT)key) >> 4; }

template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
protected:
    // One entry of a bucket's singly linked chain. nHashValue holds the bucket index, already
    // reduced modulo the table size, which GetNextAssoc uses to resume its scan.
    struct CAssoc
    {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    explicit CMap(int nBlockSize = 10) : m_nBlockSize(nBlockSize) { }
    ~CMap() override { RemoveAll(); }
    // Each map owns its entries and table, so a member-wise copy would free them twice.
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // A missing key returns FALSE and leaves rValue unchanged.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nHash;
        CAssoc* pAssoc = GetAssocAt(key, nHash);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    // The value for key, added (value-initialised) when absent.
    VALUE& operator[](ARG_KEY key)
    {
        UINT nHash;
        CAssoc* pAssoc = GetAssocAt(key, nHash);
        // The table is allocated on the first insert, at the size already used to compute nHash,
        // so nHash stays a valid index. The new entry is pushed onto the front of its bucket.
        if (pAssoc == nullptr) {
            if (m_pHashTable == nullptr)
                InitHashTable(m_nHashTableSize);
            pAssoc = new CAssoc {m_pHashTable[nHash], nHash, KEY(key), VALUE()};
            m_pHashTable[nHash] = pAssoc;
            ++m_nCount;
        }
        return pAssoc->value;
    }
    // SetAt goes through operator[], so it adds the key when absent and overwrites the value when
    // present.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == nullptr)
            return FALSE;
        // ppAssocPrev points at the link that leads to the current entry, so removing the bucket's
        // first entry needs no special case.
        CAssoc** ppAssocPrev = &m_pHashTable[AfxHashKey(key) % m_nHashTableSize];
        for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            if (pAssoc->key == key) {
                *ppAssocPrev = pAssoc->pNext;
                delete pAssoc;
                --m_nCount;
                return TRUE;
            }
            ppAssocPrev = &pAssoc->pNext;
        }
        return FALSE;
    }
    // The table itself is freed but m_nHashTableSize is kept, so the next insert reallocates at
    // the same size.
    void RemoveAll()
    {
        if (m_pHashTable) {
            for (UINT n = 0; n < m_nHashTableSize; ++n) {
                CAssoc* pAssoc = m_pHashTable[n];
                while (pAssoc) {
                    CAssoc* pNext = pAssoc->pNext;
                    delete pAssoc;
                    pAssoc = pNext;
                }
            }
            delete[] m_pHashTable;
            m_pHashTable = nullptr;
        }
        m_nCount = 0;
    }

    // BEFORE_START_POSITION is a marker rather than an entry; GetNextAssoc replaces it with the
    // first entry of the first non-empty bucket.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    // Returns the entry at the position and advances the position to the next entry in its chain,
    // or else to the head of the next non-empty bucket; after the last entry the position becomes
    // null.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        CAssoc* pAssocRet = (CAssoc*)rNextPosition;
        if (pAssocRet == nullptr || m_pHashTable == nullptr)
            AfxThrowNotSupportedException();
        if (pAssocRet == (CAssoc*)BEFORE_START_POSITION) {
            pAssocRet = nullptr;
            for (UINT nBucket = 0; nBucket < m_nHashTableSize && pAssocRet == nullptr; ++nBucket)
                pAssocRet = m_pHashTable[nBucket];
            if (pAssocRet == nullptr)
                AfxThrowNotSupportedException();
        }
        CAssoc* pAssocNext = pAssocRet->pNext;
        for (UINT nBucket = pAssocRet->nHashValue + 1;
             pAssocNext == nullptr && nBucket < m_nHashTableSize; ++nBucket)
            pAssocNext = m_pHashTable[nBucket];
        rNextPosition = (POSITION)pAssocNext;
        rKey = pAssocRet->key;
        rValue = pAssocRet->value;
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the bucket count; takes effect only while the map is empty.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        // A zero size is refused because every lookup computes a bucket modulo the size. A
        // non-empty map keeps its table, since its entries' bucket indexes depend on the old size.
        if (m_nCount != 0 || nHashSize == 0)
            return;
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
        if (bAllocNow)
            m_pHashTable = new CAssoc*[nHashSize]();
        m_nHashTableSize = nHashSize;
    }

protected:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHash) const
    {
        // nHash is set before the null-table check so that operator[] can place a new entry even
        // when no table exists yet.
        nHash = AfxHashKey(key) % m_nHashTableSize;
        if (m_pHashTable == nullptr)
            return nullptr;
        for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
            if (pAssoc->key == key)
                return pAssoc;
        return nullptr;
    }

    CAssoc** m_pHashTable = nullptr;
    // The bucket count, 17 unless InitHashTable changes it while the map is empty.
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    int m_nBlockSize;
};

// The named maps.

class FW_API CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(int nBlockSize = 10) : CMap(nBlockSize) { }
};

class FW_API CMapStringToOb : public CMap<CString, LPCSTR, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(int nBlockSize = 10) : CMap(nBlockSize) { }
    void Serialize(CArchive& ar) override;
};

class FW_API CMapStringToString : public CMap<CString, LPCSTR, CString, LPCSTR>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(int nBlockSize = 10) : CMap(nBlockSize) { }
    void Serialize(CArchive& ar) override;
};

class FW_API CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(int nBlockSize = 10) : CMap(nBlockSize) { }
};

class FW_API CMapPtrToWord : public CMap<void*, void*, WORD, WORD>
{
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(int nBlockSize = 10) : CMap(nBlockSize) { }
};

class FW_API CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(int nBlockSize = 10) : CMap(nBlockSize) { }
};

class FW_API CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(int nBlockSize = 10) : CMap(nBlockSize) { }
    void Serialize(CArchive& ar) override;
};
