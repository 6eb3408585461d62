/*
 * On Windows, sends the message synchronously to a non-null window; elsewhere nothing.
 */
#include "GridNotify.h"

void SendRundownGridMessage(RundownWindow window, long wParam, long lParam)
{
#if defined(_WIN32)
    if (window != nullptr)
        ::SendMessageA(window, RUNDOWN_GRID_MESSAGE, (WPARAM)wParam, (LPARAM)lParam);
#else
    (void)window;
    (void)wParam;
    (void)lParam;
#endif
}
