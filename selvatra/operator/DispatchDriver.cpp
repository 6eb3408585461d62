// Late-bound automation calls by dispatch id.
#include "DispatchDriver.h"

#include <oleauto.h>

#include <vector>

#include "PromptFaults.h"
#include "fw/codepage.h"

// Wraps one IDispatch pointer and calls its members by dispatch id, without a type library.
// CreateDispatch looks up the ProgID's CLSID and creates the object in or out of process; it and
// Attach both release any pointer held before, and Release drops it. Every getter, setter and call
// goes through Invoke, which throws CAutomationError when no object is held or the call fails, so
// callers catch that type instead of testing results. GetObject, GetItem and CallOpen hand the
// returned object's reference to the caller, which usually passes it to another driver's Attach.
bool CDispatchDriver::CreateDispatch(const wchar_t* progId)
{
    Release();
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(progId, &clsid)))
        return false;
    IDispatch* dispatch = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IDispatch, reinterpret_cast<void**>(&dispatch))) ||
        !dispatch)
        return false;
    m_pDispatch = dispatch;
    return true;
}

void CDispatchDriver::Attach(IDispatch* dispatch)
{
    // No AddRef here: the driver takes over the caller's reference and will Release it, so a
    // pointer kept by two drivers needs one extra AddRef first.
    Release();
    m_pDispatch = dispatch;
}

void CDispatchDriver::Release()
{
    if (m_pDispatch)
        m_pDispatch->Release();
    // Cleared even when already null, so Release may be called any number of times.
    m_pDispatch = nullptr;
}

void CDispatchDriver::Invoke(DISPID id, WORD flags, VARIANT* args, UINT count, VARIANT* result)
{
    if (!m_pDispatch)
        throw CAutomationError(E_POINTER);
    // IDispatch::Invoke takes positional arguments last to first: CallOpen's {path, a, b, c} reach
    // it as {c, b, a, path}. The copy is bitwise, so any strings stay owned by the caller's
    // variants.
    std::vector<VARIANT> reversed(args, args + count);
    for (UINT i = 0; i < count; ++i)
        reversed[i] = args[count - 1 - i];
    DISPPARAMS params = {count ? reversed.data() : nullptr, nullptr, count, 0};
    // A property put must name its single argument DISPID_PROPERTYPUT; every other call passes no
    // named arguments.
    DISPID named = DISPID_PROPERTYPUT;
    if (flags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    EXCEPINFO info = {};
    UINT bad = 0;
    HRESULT hr =
        m_pDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &info, &bad);
    // The exception's strings are freed and dropped: only the HRESULT reaches the caller.
    if (info.bstrSource)
        SysFreeString(info.bstrSource);
    if (info.bstrDescription)
        SysFreeString(info.bstrDescription);
    if (info.bstrHelpFile)
        SysFreeString(info.bstrHelpFile);
    if (FAILED(hr))
        throw CAutomationError(hr);
}

long CDispatchDriver::GetLong(DISPID id)
{
    VARIANT result;
    VariantInit(&result);
    Invoke(id, DISPATCH_PROPERTYGET, nullptr, 0, &result);
    // Converted in place, so a string "12" comes back as 12; a value that cannot convert is
    // cleared first and then thrown with the conversion's HRESULT.
    HRESULT hr = VariantChangeType(&result, &result, 0, VT_I4);
    long value = SUCCEEDED(hr) ? result.lVal : 0;
    VariantClear(&result);
    if (FAILED(hr))
        throw CAutomationError(hr);
    return value;
}

std::string CDispatchDriver::GetString(DISPID id)
{
    VARIANT result;
    VariantInit(&result);
    Invoke(id, DISPATCH_PROPERTYGET, nullptr, 0, &result);
    std::string text;
    // A value that cannot become a string, or a null string, gives an empty result rather than an
    // error; only the Invoke itself can throw.
    if (SUCCEEDED(VariantChangeType(&result, &result, 0, VT_BSTR)) && result.bstrVal)
        text = fw::Utf16ToAnsi(reinterpret_cast<const char16_t*>(result.bstrVal));
    VariantClear(&result);
    return text;
}

IDispatch* CDispatchDriver::GetObject(DISPID id)
{
    VARIANT result;
    VariantInit(&result);
    Invoke(id, DISPATCH_PROPERTYGET, nullptr, 0, &result);
    // A result that is not a non-null object is cleared, releasing whatever it held, and reported
    // as a type mismatch.
    if (result.vt != VT_DISPATCH || !result.pdispVal) {
        VariantClear(&result);
        throw CAutomationError(DISP_E_TYPEMISMATCH);
    }
    return result.pdispVal; // the reference passes to the caller
}

IDispatch* CDispatchDriver::GetItem(long index)
{
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_I4;
    arg.lVal = index;
    VARIANT result;
    VariantInit(&result);
    // DISPID_VALUE with both get and method flags reaches a collection's default item member;
    // Connect passes 1-based indexes.
    Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &arg, 1, &result);
    if (result.vt != VT_DISPATCH || !result.pdispVal) {
        VariantClear(&result);
        throw CAutomationError(DISP_E_TYPEMISMATCH);
    }
    return result.pdispVal;
}

void CDispatchDriver::PutLong(DISPID id, long value)
{
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_I4;
    arg.lVal = value;
    // The argument holds no resource, so nothing needs clearing after the call.
    Invoke(id, DISPATCH_PROPERTYPUT, &arg, 1, nullptr);
}

void CDispatchDriver::PutBool(DISPID id, bool value)
{
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_BOOL;
    arg.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    Invoke(id, DISPATCH_PROPERTYPUT, &arg, 1, nullptr);
}

void CDispatchDriver::PutFloat(DISPID id, float value)
{
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_R4;
    arg.fltVal = value;
    Invoke(id, DISPATCH_PROPERTYPUT, &arg, 1, nullptr);
}

void CDispatchDriver::Call(DISPID id)
{
    VARIANT result;
    VariantInit(&result);
    // Cleared so any value or object the method returns is released.
    Invoke(id, DISPATCH_METHOD, nullptr, 0, &result);
    VariantClear(&result);
}

IDispatch* CDispatchDriver::CallOpen(DISPID id, const std::string& path, long a, long b, long c)
{
    VARIANT args[4];
    for (VARIANT& v : args)
        VariantInit(&v);
    const std::u16string wide = fw::AnsiToUtf16(path);
    // When PromptFault::Strings is set, the string counts as not allocated and the out-of-memory
    // path below runs.
    BSTR bstr = PrompterFaultIs(PromptFault::Strings)
        ? nullptr
        : SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.data()), (UINT)wide.size());
    // Without its string the call would ask to open an empty path: it fails here instead.
    if (!bstr)
        throw CAutomationError(E_OUTOFMEMORY);
    args[0].vt = VT_BSTR;
    args[0].bstrVal = bstr;
    args[1].vt = args[2].vt = args[3].vt = VT_I4;
    args[1].lVal = a;
    args[2].lVal = b;
    args[3].lVal = c;
    VARIANT result;
    VariantInit(&result);
    // Only args[0] owns memory; it is freed whether Invoke returns or throws.
    try {
        Invoke(id, DISPATCH_METHOD, args, 4, &result);
    } catch (...) {
        VariantClear(&args[0]);
        throw;
    }
    VariantClear(&args[0]);
    if (result.vt != VT_DISPATCH || !result.pdispVal) {
        VariantClear(&result);
        throw CAutomationError(DISP_E_TYPEMISMATCH);
    }
    return result.pdispVal;
}
