// The framework's growable arrays: the CArray template and the named arrays of objects,
// pointers, numbers and strings (collections.h gathers the collections).
#pragma once
#include "fw/exceptions.h"
#include "fw/object.h"
#include "fw/string.h"

#include <cstring>
#include <type_traits>
#include <utility>

// ---------------------------------------------------------------------------------------
// CArray: growable array. Indexes are checked: an index outside the array throws
// CNotSupportedException rather than touching memory that is not there.
template<class TYPE, class ARG_TYPE>
class CArray : public CObject
{
public:
    CArray() = default;
    ~CArray() override { delete[] m_pData; }
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // New elements are value-initialised (zero for numbers and pointers).
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        // A negative size throws before anything changes; a negative nGrowBy only means the
        // current growth step is kept.
        if (nNewSize < 0)
            AfxThrowNotSupportedException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        // The buffer grows only when the new size passes capacity. With m_nGrowBy 0 the step is a
        // size-based eighth clamped to 4..1024: size 100 gives a step of 12, so capacity 100
        // becomes 112, or nNewSize itself when that is larger. Shrinking never gives memory back;
        // FreeExtra does that.
        if (nNewSize > m_nMaxSize) {
            INT_PTR nGrow = m_nGrowBy;
            if (nGrow == 0) {
                nGrow = m_nSize / 8;
                nGrow = nGrow < 4 ? 4 : (nGrow > 1024 ? 1024 : nGrow);
            }
            INT_PTR nNewMax = m_nMaxSize + nGrow;
            if (nNewMax < nNewSize)
                nNewMax = nNewSize;
            Reallocate(nNewMax);
        }
        if constexpr (std::is_arithmetic_v<TYPE> || std::is_pointer_v<TYPE> ||
                      std::is_enum_v<TYPE>) {
            // Zero bits are their value-initialised value, and a dropped one holds nothing to
            // release: one fill, so an array grown by millions of places is quick.
            if (nNewSize > m_nSize)
                std::memset(static_cast<void*>(m_pData + m_nSize), 0,
                            (size_t)(nNewSize - m_nSize) * sizeof(TYPE));
        } else {
            // Elements are assigned rather than memset here because a type such as CString holds
            // memory.
            for (INT_PTR i = m_nSize; i < nNewSize; ++i)
                m_pData[i] = TYPE();
            // Places past the new size stay allocated, so each is reset to an empty value, leaving
            // no string data held beyond m_nSize.
            for (INT_PTR i = nNewSize; i < m_nSize; ++i)
                m_pData[i] = TYPE(); // releases what a dropped element held (strings)
        }
        m_nSize = nNewSize;
    }
    void FreeExtra()
    {
        // Trims capacity to exactly the size; at size 0 the buffer is freed and m_pData becomes
        // null.
        if (m_nSize != m_nMaxSize)
            Reallocate(m_nSize);
    }
    void RemoveAll() { SetSize(0); }

    // GetAt and the const operator[] return a copy; every indexed access goes through Checked, so
    // an index outside 0..size-1 throws.
    TYPE GetAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[Checked(nIndex)] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
    // May be null while capacity is zero, and any pointer taken here dangles after the next
    // reallocation.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowNotSupportedException();
        if (nIndex >= m_nSize) {
            // SetSize may reallocate and delete the old buffer, so a reference into this array
            // would dangle; the value is copied out first.
            TYPE copy = newElement; // the argument may live in this array
            SetSize(nIndex + 1);
            m_pData[nIndex] = std::move(copy);
        } else {
            m_pData[nIndex] = newElement;
        }
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        // Returns the index the element landed at, the old size.
        INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    INT_PTR Append(const CArray& src)
    {
        // nCount is read before SetSize, so appending an array to itself doubles it once.
        INT_PTR nOldSize = m_nSize, nCount = src.m_nSize;
        SetSize(m_nSize + nCount);
        for (INT_PTR i = 0; i < nCount; ++i)
            m_pData[nOldSize + i] = src.m_pData[i];
        // The index of the first appended element.
        return nOldSize;
    }
    void Copy(const CArray& src)
    {
        if (this == &src)
            return;
        SetSize(src.m_nSize);
        for (INT_PTR i = 0; i < m_nSize; ++i)
            m_pData[i] = src.m_pData[i];
    }

    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    // Inserts nCount copies before nIndex (an index past the end grows the array).
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            AfxThrowNotSupportedException();
        // Copied first because the shift below can move or overwrite the element that newElement
        // refers to.
        TYPE copy = newElement;
        // Past the end the gap is value-initialised: size 2 with InsertAt(5, x, 2) gives size 7,
        // places 2..4 zero and 5..6 x.
        if (nIndex >= m_nSize) {
            SetSize(nIndex + nCount);
        } else {
            INT_PTR nOldSize = m_nSize;
            SetSize(m_nSize + nCount);
            // Shifts from the back so no element is overwritten before it has moved.
            for (INT_PTR i = nOldSize - 1; i >= nIndex; --i)
                m_pData[i + nCount] = std::move(m_pData[i]);
        }
        for (INT_PTR i = 0; i < nCount; ++i)
            m_pData[nIndex + i] = copy;
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (pNewArray == nullptr || pNewArray->GetSize() == 0)
            return;
        // A separate copy keeps this working when pNewArray is this array.
        CArray copy;
        copy.Copy(*pNewArray); // the source may be this array
        // Opens the gap with copies of the first element, then overwrites each place with its own
        // source element.
        InsertAt(nStartIndex, copy.GetAt(0), copy.GetSize());
        for (INT_PTR i = 0; i < copy.GetSize(); ++i)
            SetAt(nStartIndex + i, copy.GetAt(i));
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // The whole range must lie inside the array; nCount 0 at nIndex equal to the size is
        // allowed and does nothing.
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_nSize)
            AfxThrowNotSupportedException();
        for (INT_PTR i = nIndex; i + nCount < m_nSize; ++i)
            m_pData[i] = std::move(m_pData[i + nCount]);
        // The shrink resets the now unused tail elements.
        SetSize(m_nSize - nCount);
    }

protected:
    INT_PTR Checked(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowNotSupportedException();
        return nIndex;
    }
    void Reallocate(INT_PTR nNewMax)
    {
        // The empty parentheses value-initialise the new buffer; only min(size, nNewMax) elements
        // are moved across.
        TYPE* pNewData = nNewMax ? new TYPE[(size_t)nNewMax]() : nullptr;
        for (INT_PTR i = 0; i < m_nSize && i < nNewMax; ++i)
            pNewData[i] = std::move(m_pData[i]);
        delete[] m_pData;
        m_pData = pNewData;
        m_nMaxSize = nNewMax;
    }

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    // Capacity in elements; m_nSize never exceeds it.
    INT_PTR m_nMaxSize = 0;
    // 0 picks the adaptive step in SetSize.
    INT_PTR m_nGrowBy = 0;
};

// The named arrays.

class FW_API CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_SERIAL(CObArray)
public:
    void Serialize(CArchive& ar) override;
};

class FW_API CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
};

class FW_API CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
public:
    void Serialize(CArchive& ar) override;
};

class FW_API CWordArray : public CArray<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)
public:
    void Serialize(CArchive& ar) override;
};

class FW_API CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)
public:
    void Serialize(CArchive& ar) override;
};

class FW_API CUIntArray : public CArray<UINT, UINT>
{
    DECLARE_DYNAMIC(CUIntArray)
};

// ARG_TYPE is LPCSTR, so SetAt, Add and InsertAt take a narrow C string, which is assigned into a
// CString element.
class FW_API CStringArray : public CArray<CString, LPCSTR>
{
    DECLARE_SERIAL(CStringArray)
public:
    void Serialize(CArchive& ar) override;
};
