// An in-process automation server standing in for the presentation program in tests. It is
// registered under the class name the engine asks for and answers the dispatch ids the engine
// uses, logging each call with its arguments. Test code, not part of the product.
#include <windows.h>
#include <oaidl.h>
#include <objbase.h>
#include <oleauto.h>

#include "fw/com_object.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

// {6F1E3A52-4C1B-4E8A-9D3B-2B7E5C0A9D11}
const CLSID CLSID_StandIn = {
    0x6f1e3a52, 0x4c1b, 0x4e8a, {0x9d, 0x3b, 0x2b, 0x7e, 0x5c, 0x0a, 0x9d, 0x11}};
// The same class id as CLSID_StandIn, written out as text for the registry keys; DllGetClassObject
// matches the binary form while the registry points clients at this one, so the two must stay
// equal.
const char kClsid[] = "{6F1E3A52-4C1B-4E8A-9D3B-2B7E5C0A9D11}";
// The ProgID that DllRegisterServer maps to this class, so a client that creates the class by this
// name loads this library.
const char kProgId[] = "Powerpoint.Application";

// Set in DllMain on process attach; DllRegisterServer writes this module's own path as the
// InprocServer32 value.
HMODULE g_module;
// Live Object instances, counted with interlocked operations in the constructor and destructor;
// DllCanUnloadNow answers S_OK only at zero.
LONG g_objects;
// Guards g_log: Log appends under it, and StandInGetLog and StandInClearLog read or clear under
// it.
std::mutex g_lock;
std::string g_log;
// What View reports for id 2006: 1 at the start and after StandInClearLog, 5 once id 2019 moves
// the position past kSlides, or whatever StandInSetShowState gave.
int g_showState = 1;
// 0 until Settings id 2003 or View id 2017 sets it to 1; View ids 2018, 2019 and 2020 move it from
// there.
int g_position = 0;
const int kSlides = 3;
// When set, Presentations id 2004 answers E_FAIL instead of an object.
bool g_failOpen = false;

// One newline-ended line per call, so the test side splits the log at newlines.
void Log(const std::string& line)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_log += line + "\n";
}

// Renders one argument for the log: integers in decimal, floats with %g, booleans as true or
// false, strings in quotes, any other type as "vt" and its type number (VT_DATE logs "vt7").
std::string ArgText(const VARIANT& v)
{
    char text[64];
    switch (v.vt) {
    case VT_I4:
        snprintf(text, sizeof text, "%ld", (long)v.lVal);
        return text;
    case VT_I2:
        snprintf(text, sizeof text, "%d", v.iVal);
        return text;
    case VT_R4:
        snprintf(text, sizeof text, "%g", v.fltVal);
        return text;
    case VT_R8:
        snprintf(text, sizeof text, "%g", v.dblVal);
        return text;
    case VT_BOOL:
        return v.boolVal ? "true" : "false";
    case VT_BSTR: {
        std::string s = "\"";
        // Each UTF-16 unit is cast to char, so only plain ASCII text logs as it was sent; a null
        // BSTR logs as "".
        for (const wchar_t* p = v.bstrVal; p && *p; ++p)
            s += (char)*p;
        return s + "\"";
    }
    default:
        snprintf(text, sizeof text, "vt%d", v.vt);
        return text;
    }
}

// Each node of the object tree; kNames is indexed by Kind, so the two lists must stay in the same
// order.
enum Kind {
    App,
    Bars,
    Bar,
    Controls,
    Control,
    Presentations,
    Presentation,
    ShowObject,
    Settings,
    View
};
const char* const kNames[] = {"Application",   "CommandBars",  "CommandBar", "Controls", "Control",
                              "Presentations", "Presentation", "ShowObject", "Settings", "View"};

// One IDispatch class for every node, told apart by m_kind; m_index picks the name a Bar or
// Control reports. It resolves no names and has no type info, so a caller must invoke by dispatch
// id.
class Object : public CComCounted<IDispatch>
{
public:
    Object(Kind kind, int index = 0) : m_kind(kind), m_index(index)
    {
        InterlockedIncrement(&g_objects);
    }
    ~Object() override { InterlockedDecrement(&g_objects); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO*, UINT*) override
    {
        // Put when the put bit is set, call for a method without the get bit, otherwise get: a
        // read sent as DISPATCH_METHOD | DISPATCH_PROPERTYGET logs as "get".
        const char* kind = (flags & DISPATCH_PROPERTYPUT)                  ? "put"
            : (flags & DISPATCH_METHOD) && !(flags & DISPATCH_PROPERTYGET) ? "call"
                                                                           : "get";
        std::string line = std::string(kNames[m_kind]) + "." + kind + " " + IdText(id) + "(";
        // Arguments arrive last first.
        for (UINT i = params ? params->cArgs : 0; i > 0; --i) {
            // Walking from cArgs down to 1 logs the arguments in source order: with two, rgvarg[1]
            // comes first.
            line += ArgText(params->rgvarg[i - 1]);
            if (i > 1)
                line += ",";
        }
        line += ")";
        Log(line);
        // When the caller passes no result, Answer writes into this local one instead, so it never
        // needs a null check.
        VARIANT ignored;
        VariantInit(&ignored);
        return Answer(id, kind, params, result ? result : &ignored);
    }

private:
    // Ids from 0 to 0xFFFF log in decimal, all others in hex: 0x60030003 logs as "0x60030003" and
    // -4 as "0xFFFFFFFC".
    static std::string IdText(DISPID id)
    {
        char text[32];
        if (id >= 0 && id < 0x10000)
            snprintf(text, sizeof text, "%ld", (long)id);
        else
            snprintf(text, sizeof text, "0x%08lX", (unsigned long)id);
        return text;
    }
    static HRESULT Obj(VARIANT* result, Object* object)
    {
        result->vt = VT_DISPATCH;
        result->pdispVal = object;
        return S_OK;
    }
    static HRESULT Long(VARIANT* result, long value)
    {
        result->vt = VT_I4;
        result->lVal = value;
        return S_OK;
    }
    // The BSTR from SysAllocString goes to the caller with the VARIANT, which frees it.
    static HRESULT Str(VARIANT* result, const wchar_t* text)
    {
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocString(text);
        return S_OK;
    }
    // The first argument in source order is the last in rgvarg, coerced to a long; a missing or
    // unconvertible argument gives 0, which every index check here rejects.
    long IndexArg(DISPPARAMS* params)
    {
        if (!params || params->cArgs < 1)
            return 0;
        VARIANT v;
        VariantInit(&v);
        if (FAILED(VariantChangeType(&v, &params->rgvarg[params->cArgs - 1], 0, VT_I4)))
            return 0;
        return v.lVal;
    }

    // Chooses by node kind, then by id; each get that returns a node makes a new Object, nothing
    // is cached, and an unmatched id answers DISP_E_MEMBERNOTFOUND.
    HRESULT Answer(DISPID id, const std::string& kind, DISPPARAMS* params, VARIANT* result)
    {
        // Indexed by m_index, which Bars and Controls set from a checked 1-based index minus one,
        // so it stays within 0..2 and 0..1.
        static const wchar_t* const kBars[] = {L"Standard", L"Slide Show", L"Menu Bar"};
        static const wchar_t* const kControls[] = {L"&Rehearse", L"&Go"};
        switch (m_kind) {
        case App:
            if (id == 2001)
                return Obj(result, new Object(Presentations));
            if (id == 2007)
                return Obj(result, new Object(Bars));
            if (id == 2029 || id == 2030 || id == 2021)
                return S_OK;
            break;
        case Bars:
            // The count of 3 matches the indexes DISPID_VALUE accepts below; the count, the check
            // and kBars must change together.
            if (id == 0x60030003)
                return Long(result, 3);
            if (id == DISPID_VALUE) {
                long i = IndexArg(params);
                return i >= 1 && i <= 3 ? Obj(result, new Object(Bar, (int)i - 1))
                                        : DISP_E_BADINDEX;
            }
            break;
        case Bar:
            if (id == 0x6004000E)
                return Str(result, kBars[m_index]);
            if (id == 0x60040003)
                return Obj(result, new Object(Controls));
            break;
        case Controls:
            if (id == 0x60030001)
                return Long(result, 2);
            if (id == DISPID_VALUE) {
                long i = IndexArg(params);
                return i >= 1 && i <= 2 ? Obj(result, new Object(Control, (int)i - 1))
                                        : DISP_E_BADINDEX;
            }
            break;
        case Control:
            if (id == 0x60040003)
                return Str(result, kControls[m_index]);
            if (id == 0x6004000A)
                return S_OK;
            break;
        case Presentations:
            if (id == 2004)
                return g_failOpen ? E_FAIL : Obj(result, new Object(Presentation));
            break;
        case Presentation:
            if (id == 2015)
                return Obj(result, new Object(ShowObject));
            if (id == 2047)
                return Obj(result, new Object(Settings));
            if (id == 2039)
                return S_OK;
            break;
        case ShowObject:
            if (id == 2008)
                return S_OK;
            break;
        case Settings:
            if (id >= 2006 && id <= 2009)
                return S_OK;
            if (id == 2011)
                return Long(result, 1);
            // Handing out the view puts the show at position 1 first.
            if (id == 2003) {
                g_position = 1;
                return Obj(result, new Object(View));
            }
            break;
        case View:
            if (id == 2007)
                return S_OK;
            if (id == 2006)
                return Long(result, g_showState);
            if (id == 2027)
                return Long(result, g_position);
            if (id == 2017) {
                g_position = 1;
                return S_OK;
            }
            if (id == 2018) {
                g_position = kSlides;
                return S_OK;
            }
            if (id == 2019) {
                // Going past the last slide ends the show: from position 3 one more gives 4 and
                // state 5.
                if (++g_position > kSlides)
                    g_showState = 5;
                return S_OK;
            }
            if (id == 2020) {
                // Never goes below 1, but a position of 0 stays 0.
                if (g_position > 1)
                    --g_position;
                return S_OK;
            }
            break;
        }
        (void)kind;
        return DISP_E_MEMBERNOTFOUND;
    }

    Kind m_kind;
    int m_index;
};

// Lives as long as the library.
class Factory : public CComOwned<IClassFactory>
{
public:
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        // Refuses aggregation; logs the creation before any call line of the new object.
        if (outer)
            return CLASS_E_NOAGGREGATION;
        Log("Application.create");
        Object* app = new Object(App);
        HRESULT hr = app->QueryInterface(iid, out);
        // After QueryInterface, this Release leaves the object alive only through the pointer
        // handed out, so a failed QueryInterface frees it here.
        app->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};
Factory g_factory;

// Creates or opens a key under HKEY_CLASSES_ROOT and writes one string value (a null name sets the
// key's default value); the size counts the terminating null.
bool SetKey(const std::string& key, const char* name, const std::string& value)
{
    HKEY h;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h,
                        nullptr) != ERROR_SUCCESS)
        return false;
    LONG rc =
        RegSetValueExA(h, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_module = instance;
    return TRUE;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE
    DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (clsid != CLSID_StandIn)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, out);
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    // While any Object lives, S_FALSE keeps the library loaded.
    return g_objects == 0 ? S_OK : S_FALSE;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer()
{
    char path[MAX_PATH];
    GetModuleFileNameA(g_module, path, MAX_PATH);
    std::string clsidKey = std::string("CLSID\\") + kClsid;
    // The chain stops at the first key that fails and reports E_FAIL, with the keys before it
    // already written; "Both" lets the class be created in any apartment.
    bool ok = SetKey(kProgId, nullptr, "Presentation stand-in") &&
        SetKey(std::string(kProgId) + "\\CLSID", nullptr, kClsid) &&
        SetKey(clsidKey, nullptr, "Presentation stand-in") &&
        SetKey(clsidKey + "\\ProgID", nullptr, kProgId) &&
        SetKey(clsidKey + "\\InprocServer32", nullptr, path) &&
        SetKey(clsidKey + "\\InprocServer32", "ThreadingModel", "Both");
    return ok ? S_OK : E_FAIL;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    // Deletes both the machine-wide and the per-user keys and ignores each result, so it reports
    // S_OK even when none existed.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kProgId);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + kClsid).c_str());
    RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\Classes\\") + kProgId).c_str());
    RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\Classes\\CLSID\\") + kClsid).c_str());
    return S_OK;
}

// The test's side: the call log, and the show state the view reports.
__declspec(dllexport) int StandInGetLog(char* buffer, int size)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // With a buffer, copies at most size bytes and no terminator and returns the count (a 40-byte
    // log into 16 gives 16); with no buffer or a size of 0 or less, returns the full length for
    // sizing.
    if (buffer && size > 0) {
        int n = (int)g_log.size() < size ? (int)g_log.size() : size;
        memcpy(buffer, g_log.data(), (size_t)n);
        return n;
    }
    return (int)g_log.size();
}

__declspec(dllexport) void StandInClearLog()
{
    // Resets the log and every piece of show state under the lock, so each test starts at position
    // 0, state 1, with opening allowed.
    std::lock_guard<std::mutex> guard(g_lock);
    g_log.clear();
    g_showState = 1;
    g_position = 0;
    g_failOpen = false;
}

// These setters write without the lock.
__declspec(dllexport) void StandInSetShowState(int state) { g_showState = state; }
__declspec(dllexport) void StandInFailOpen(int fail) { g_failOpen = fail != 0; }

} // extern "C"
