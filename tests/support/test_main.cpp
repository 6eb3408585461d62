// Entry point of every test program.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>

#include <cstdlib>

namespace {
// Every test of a program that holds the screen alone (ctest sets MQ_POINTER_ASIDE for the
// window tests) starts with the pointer in the screen's corner: a pointer an earlier test or
// program left where a list drops or a window appears hovers over it (a dropped list picks
// the row under the pointer), and what a test saw would hang on the order the tests ran in.
class PointerAside : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
};
} // namespace
#endif

int main(int argc, char** argv)
{
#if defined(_WIN32)
    // A test that crashes must fail, not wait on a system error box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
#endif
    ::testing::InitGoogleTest(&argc, argv);
#if defined(_WIN32)
    // Only where asked: a test that does not hold the screen runs beside one that does.
    if (const char* aside = std::getenv("MQ_POINTER_ASIDE"); aside != nullptr && *aside == '1')
        ::testing::UnitTest::GetInstance()->listeners().Append(new PointerAside);
#endif
    return RUN_ALL_TESTS();
}
