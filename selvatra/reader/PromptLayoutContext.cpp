// The device context and fonts the line breaker measures with.
#include "PromptLayoutContext.h"

#include "PromptFaults.h"
#include "PromptLayout.h"

PromptLayoutContext::PromptLayoutContext(const PromptLayoutSettings& settings) : m_fonts(settings)
{
    for (;;) {
        if (PrompterFaultHits(PromptFault::LayoutDC)) {
            SwitchToThread();
            continue;
        }
        m_dc.emplace(settings.hdcRef);
        if (m_dc->Get())
            break;
        m_dc.reset();
        SwitchToThread();
    }
    SetMapMode(m_dc->Get(), MM_TEXT);
}
