// The IUnknown half of a COM object written in this tree, once. A class derives from
//   CComCounted<I...>  when it lives on the heap and goes with its last reference: the count
//                      starts at one (the creator's), is atomic, and the last Release deletes
//                      the object through its virtual destructor;
//   CComOwned<I...>    when an owner holds it and frees it: the counts are fixed (AddRef
//                      answers 2, Release 1) and Release never deletes it.
// Both answer QueryInterface for IUnknown (through the first interface) and for each
// interface listed, adding a reference; any other interface gets E_NOINTERFACE, a null out
// pointer E_POINTER. The class implements the listed interfaces' own methods. Header only,
// so a stand-in that does not link the framework may use it too.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <atomic>

template<class TFirst, class... TOthers>
class CComInterfaces : public TFirst, public TOthers...
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        IUnknown* pUnknown = nullptr;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(TFirst))
            pUnknown = Give<TFirst>(ppv);
        else // the first of the others that riid names
            static_cast<void>(
                ((riid == __uuidof(TOthers) && (pUnknown = Give<TOthers>(ppv)) != nullptr) || ...));
        if (pUnknown == nullptr)
            return E_NOINTERFACE;
        pUnknown->AddRef();
        return S_OK;
    }

protected:
    CComInterfaces() = default;
    virtual ~CComInterfaces() = default;
    CComInterfaces(const CComInterfaces&) = delete;
    CComInterfaces& operator=(const CComInterfaces&) = delete;

private:
    // Hands out the object's part of the interface.
    template<class TInterface>
    IUnknown* Give(void** ppv)
    {
        TInterface* pInterface = this;
        *ppv = pInterface;
        return pInterface;
    }
};

template<class... TInterfaces>
class CComCounted : public CComInterfaces<TInterfaces...>
{
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG nRefs = --m_nRefs;
        if (nRefs == 0)
            delete this;
        return nRefs;
    }

protected:
    CComCounted() = default;
    ~CComCounted() override = default;

private:
    std::atomic<ULONG> m_nRefs {1};
};

template<class... TInterfaces>
class CComOwned : public CComInterfaces<TInterfaces...>
{
public:
    // The object lives as long as its owner, whatever the counts say.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

protected:
    CComOwned() = default;
    ~CComOwned() override = default;
};
