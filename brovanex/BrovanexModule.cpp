// Library entry: the library's extension-module state, filled when the library is loaded and
// released when it unloads. GridInit starts the library's own copy of the grid library and
// joins Brovanex's resources to the framework's resource chain, so the program finds the
// rundown dialogs, cursors and strings; GridChangeLibraryState reaches that copy's state.
#include "BrovanexModule.h"
#include "controls/GXControlFactory.h"
#include "core/GXStartup.h"
#include "fw/module.h"

namespace {
AFX_EXTENSION_MODULE g_brovanexModule = {};
bool g_bJoinedChain = false;
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    // The resources join the chain at GridInit, not here.
    if (dwReason == DLL_PROCESS_ATTACH)
        return AfxInitExtensionModule(g_brovanexModule, hInstance);
    if (dwReason == DLL_PROCESS_DETACH)
        AfxTermExtensionModule(g_brovanexModule);
    return TRUE;
}

void GridInit()
{
    GXStartGridLibrary(0x600, new CGXControlFactory, 0, 0);
    // The library object appends Brovanex's resources to the chain, which owns it from then
    // on (it is freed when the library unloads); a second start adds no other.
    if (!g_bJoinedChain && g_brovanexModule.bInitialized) {
        new CDynLinkLibrary(g_brovanexModule);
        g_bJoinedChain = true;
    }
}

void GridChangeLibraryState(const std::function<void(CGXGridLibraryState&)>& change)
{
    change(GXGetLibraryState());
}
