/*
 * Keeps the fault a test chose and how many more tries of it fail, in atomics so any thread may
 * ask.
 */
#include "PromptFaults.h"

#include <atomic>

namespace {
std::atomic<int> g_fault {int(PromptFault::None)};
std::atomic<int> g_faultCount {-1}; // tries left that fail; -1: every one
} // namespace

void SetPrompterFault(PromptFault fault, int count)
{
    // The count is stored before the fault, so a try that sees the new fault also sees its count.
    g_faultCount = count;
    g_fault = int(fault);
}

bool PrompterFaultIs(PromptFault fault) { return g_fault.load() == int(fault); }

bool PrompterFaultHits(PromptFault fault)
{
    if (!PrompterFaultIs(fault))
        return false;
    int left = g_faultCount.load();
    // A failed exchange reloads left and tries again. With a count of 2, two tries fail and the
    // third returns false.
    while (left != -1) {
        if (left == 0)
            return false;
        if (g_faultCount.compare_exchange_weak(left, left - 1))
            return true;
    }
    return true;
}
