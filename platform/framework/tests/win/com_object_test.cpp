// The shared IUnknown of COM objects: the interfaces QueryInterface answers, the counts, and
// when an object goes.
#include <gtest/gtest.h>

#include "fw/com_object.h"

#include <ole2.h>

namespace {

// Two interfaces, so that QueryInterface must hand out the right part of the object.
template<template<class...> class TBase>
class CProbe : public TBase<IDropSource, IOleWindow>
{
public:
    // The probe keeps a reference to the test's counter, so the test can still see the
    // destructor's increment after the object is gone.
    explicit CProbe(int& nDeleted) : m_nDeleted(nDeleted) { }
    ~CProbe() override { ++m_nDeleted; }

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* phWnd) override
    {
        *phWnd = nullptr;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    // A reference, so the counter must outlive the probe; in both tests it is a local of the test
    // itself.
    int& m_nDeleted;
};

using CCountedProbe = CProbe<CComCounted>;
using COwnedProbe = CProbe<CComOwned>;

// Every table entry is asked for through both interface pointers, and each answer must match. Any
// interface handed out is released straight away, so the reference count is back where it started
// when the helper returns.
template<class TProbe>
void ExpectInterfaces(TProbe& probe)
{
    IDropSource* pSource = &probe;
    IOleWindow* pWindow = &probe;
    ASSERT_NE((void*)pSource, (void*)pWindow); // distinct parts of the object

    struct Case
    {
        REFIID riid;
        void* pExpected;
    };
    const Case cases[] = {
        {IID_IUnknown, pSource}, // IUnknown is the first interface's, asked through any
        {IID_IDropSource, pSource}, {IID_IOleWindow, pWindow},
        {IID_IDropTarget, nullptr}, {IID_IDataObject, nullptr},
    };
    for (IUnknown* pAsked : {static_cast<IUnknown*>(pSource), static_cast<IUnknown*>(pWindow)}) {
        for (const Case& c : cases) {
            // Starting from a non-null value shows that a refused query clears the pointer to null
            // instead of leaving it unchanged.
            void* pv = &probe; // overwritten either way
            const HRESULT hr = pAsked->QueryInterface(c.riid, &pv);
            EXPECT_EQ(pv, c.pExpected);
            EXPECT_EQ(hr, c.pExpected != nullptr ? S_OK : E_NOINTERFACE);
            if (pv != nullptr)
                static_cast<IUnknown*>(pv)->Release();
        }
        // A null out-pointer is refused with E_POINTER and no interface is handed out.
        EXPECT_EQ(pAsked->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    }
}

} // namespace

TEST(ComObject, ACountedObjectGoesWithItsLastReference)
{
    int nDeleted = 0;
    CCountedProbe* pProbe = new CCountedProbe(nDeleted);
    ExpectInterfaces(*pProbe);
    EXPECT_EQ(nDeleted, 0);

    IOleWindow* pWindow = pProbe;
    EXPECT_EQ(pWindow->AddRef(), 2u); // the creator's reference and this one
    IUnknown* pUnknown = nullptr;
    ASSERT_EQ(pWindow->QueryInterface(IID_IUnknown, (void**)&pUnknown), S_OK);
    // QueryInterface raised the count to 3, and this release takes it back to 2.
    EXPECT_EQ(pUnknown->Release(), 2u);
    EXPECT_EQ(pWindow->Release(), 1u);
    EXPECT_EQ(nDeleted, 0);
    // The last release returns 0 and deletes the object, so the counter steps from 0 to 1.
    EXPECT_EQ(static_cast<IDropSource*>(pProbe)->Release(), 0u);
    EXPECT_EQ(nDeleted, 1);
}

TEST(ComObject, AnOwnedObjectKeepsItsCountsAndGoesWithItsOwner)
{
    int nDeleted = 0;
    {
        COwnedProbe probe(nDeleted);
        ExpectInterfaces(probe);
        IDropSource* pSource = &probe;
        EXPECT_EQ(pSource->AddRef(), 2u);
        // An owned object's count never falls below 1: each of the three releases reports 1, and
        // only leaving the scope deletes the object.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pSource->Release(), 1u);
        EXPECT_EQ(nDeleted, 0);
    }
    EXPECT_EQ(nDeleted, 1);
}
