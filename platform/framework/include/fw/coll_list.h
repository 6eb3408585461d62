// The framework's linked lists: the CList template and the named lists of objects,
// pointers and strings (collections.h gathers the collections).
#pragma once
#include "fw/coll_position.h"
#include "fw/exceptions.h"
#include "fw/object.h"
#include "fw/string.h"

// ---------------------------------------------------------------------------------------
// CList: doubly linked list. POSITION is the node; GetNext/GetPrev return the element at
// the position and move the position on (to null past the end).
template<class TYPE, class ARG_TYPE>
class CList : public CObject
{
protected:
    // One element of the list, allocated on its own by InsertNode; pPrev is null at the head and
    // pNext is null at the tail. The member order matters because InsertNode fills it as {pNext,
    // pPrev, data}.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size is only stored in m_nBlockSize; InsertNode allocates each node with its own
    // new.
    explicit CList(int nBlockSize = 10) : m_nBlockSize(nBlockSize) { }
    ~CList() override { RemoveAll(); }
    // Each list owns its nodes, so a member-wise copy would share them and free them twice;
    // copying and assignment are therefore disabled.
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Checked throws on an empty list instead of handing back a reference through a null node.
    TYPE& GetHead() { return Checked(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Checked(m_pNodeHead)->data; }
    TYPE& GetTail() { return Checked(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Checked(m_pNodeTail)->data; }

    // The element is copied out before Unlink deletes its node, so the returned value outlives the
    // node. An empty list throws.
    TYPE RemoveHead()
    {
        CNode* pOldNode = Checked(m_pNodeHead);
        TYPE returnValue = pOldNode->data;
        Unlink(pOldNode);
        return returnValue;
    }
    TYPE RemoveTail()
    {
        CNode* pOldNode = Checked(m_pNodeTail);
        TYPE returnValue = pOldNode->data;
        Unlink(pOldNode);
        return returnValue;
    }

    // Passing the old head as pNext (or the old tail as pPrev) makes the new node the new end; the
    // returned position is the new node.
    POSITION AddHead(ARG_TYPE newElement) { return InsertNode(nullptr, m_pNodeHead, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertNode(m_pNodeTail, nullptr, newElement); }
    // Adds copies of another list's elements, keeping their order.
    void AddHead(const CList* pNewList)
    {
        // Walking the source from its tail and prepending each element keeps its order: adding A,B
        // in front of X prepends B, then A, giving A,B,X.
        for (POSITION pos = pNewList->GetTailPosition(); pos != nullptr;)
            AddHead(pNewList->GetPrev(pos));
    }
    void AddTail(const CList* pNewList)
    {
        for (POSITION pos = pNewList->GetHeadPosition(); pos != nullptr;)
            AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll()
    {
        CNode* pNode = m_pNodeHead;
        while (pNode) {
            // pNext is saved before the delete because the node cannot be read afterwards.
            CNode* pNext = pNode->pNext;
            delete pNode;
            pNode = pNext;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    // A position is simply the node pointer, so it is null for an empty list and stays valid until
    // that node is removed.
    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    // Returns the current node's element and moves the position on: from A in A,B,C it yields A
    // and points at B; after C the position becomes null, which ends the loop.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = Checked((CNode*)rPosition);
        rPosition = (POSITION)pNode->pNext;
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = Checked((CNode*)rPosition);
        rPosition = (POSITION)pNode->pNext;
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = Checked((CNode*)rPosition);
        rPosition = (POSITION)pNode->pPrev;
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = Checked((CNode*)rPosition);
        rPosition = (POSITION)pNode->pPrev;
        return pNode->data;
    }
    TYPE& GetAt(POSITION position) { return Checked((CNode*)position)->data; }
    const TYPE& GetAt(POSITION position) const { return Checked((CNode*)position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Checked((CNode*)pos)->data = newElement; }
    // Only the removed position becomes invalid; positions of other nodes stay usable because each
    // node is a separate allocation.
    void RemoveAt(POSITION position) { Unlink(Checked((CNode*)position)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddHead(newElement);
        CNode* pOldNode = (CNode*)position;
        return InsertNode(pOldNode->pPrev, pOldNode, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        CNode* pOldNode = (CNode*)position;
        return InsertNode(pOldNode, pOldNode->pNext, newElement);
    }

    // Position of the first element equal to searchValue after startAfter (from the
    // head when null); null when there is none.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // The search starts one node past startAfter, so repeated calls passing the last hit find
        // each later match. It compares TYPE with ARG_TYPE through operator==.
        CNode* pNode = startAfter ? ((CNode*)startAfter)->pNext : m_pNodeHead;
        for (; pNode != nullptr; pNode = pNode->pNext)
            if (pNode->data == searchValue)
                return (POSITION)pNode;
        return nullptr;
    }
    // Position of the nIndex'th element (zero-based); null when out of range.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        // Out-of-range indexes, negative ones included, give null. A valid index walks from the
        // head, so FindIndex(2) steps twice and returns the third node.
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* pNode = m_pNodeHead;
        while (nIndex--)
            pNode = pNode->pNext;
        return (POSITION)pNode;
    }

protected:
    // Every accessor funnels null nodes through here, so reading an empty list or a position past
    // the end throws rather than dereferencing null.
    static CNode* Checked(CNode* pNode)
    {
        if (pNode == nullptr)
            AfxThrowNotSupportedException(); // an empty list or a finished iteration
        return pNode;
    }
    // pPrev and pNext are the neighbours the new node goes between; a null neighbour means the
    // node becomes the head or the tail. The count rises here and falls only in Unlink.
    POSITION InsertNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
    {
        CNode* pNewNode = new CNode {pNext, pPrev, newElement};
        if (pPrev)
            pPrev->pNext = pNewNode;
        else
            m_pNodeHead = pNewNode;
        if (pNext)
            pNext->pPrev = pNewNode;
        else
            m_pNodeTail = pNewNode;
        ++m_nCount;
        return (POSITION)pNewNode;
    }
    // Relinks both neighbours around the node and moves the head or tail when the node sat at an
    // end, then frees it and lowers the count.
    void Unlink(CNode* pOldNode)
    {
        if (pOldNode->pPrev)
            pOldNode->pPrev->pNext = pOldNode->pNext;
        else
            m_pNodeHead = pOldNode->pNext;
        if (pOldNode->pNext)
            pOldNode->pNext->pPrev = pOldNode->pPrev;
        else
            m_pNodeTail = pOldNode->pPrev;
        delete pOldNode;
        --m_nCount;
    }

    // Both ends are null exactly when m_nCount is zero; InsertNode, Unlink and RemoveAll keep this
    // so.
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    int m_nBlockSize;
};

// The named lists.

class FW_API CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(int nBlockSize = 10) : CList(nBlockSize) { }
    void Serialize(CArchive& ar) override;
};

class FW_API CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int nBlockSize = 10) : CList(nBlockSize) { }
};

// Arguments are taken as LPCSTR and stored as CString elements; Find compares a CString with the
// LPCSTR.
class FW_API CStringList : public CList<CString, LPCSTR>
{
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(int nBlockSize = 10) : CList(nBlockSize) { }
    void Serialize(CArchive& ar) override;
};
