// The grid model tester: a seeded random sequence of commands on a large grid of mixed
// cells (insert, remove, move, hide, cover, merge, sort, paste, clear, fill, freeze, sizes,
// styles and values), with the grid's invariants checked after every step; then every step
// undone, after which the grid's archive must be byte for byte what it was at the start,
// and every step redone, after which it must be what it was before the undo. A failure
// names its seed and step, so that the run can be repeated.
#pragma once
#include "core/GXGridWnd.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class CGridTestWindow;

struct GridModelTesterResult
{
    std::string failure; // empty when the run held
    int steps = 0; // commands tried
    int changed = 0; // commands that changed the grid (one undo step each)
    int undone = 0, redone = 0;
    bool Passed() const { return failure.empty(); }
};

class CGridModelTester
{
public:
    // What a run checks beyond the invariants after every step.
    enum Checks {
        kStepsOnly, // the random steps alone
        kUndoRedo, // every step undone and redone, the invariants after each
        kArchives, // and the archive after undoing all as at the start, after redoing all
        // as before the undo (runs of up to 1,000 steps: after each undo as
        // before its step)
    };
    CGridModelTester(uint32_t seed, int steps, Checks checks = kArchives, ROWCOL rows = 2000,
                     ROWCOL cols = 20);
    ~CGridModelTester();
    GridModelTesterResult Run();

private:
    void Fill();
    // One random command; its description in command. TRUE when it changed the grid.
    BOOL Step(std::string& command);
    std::string CheckInvariants();
    std::vector<uint8_t> Archive();
    std::string Fail(int step, const std::string& command, const std::string& why) const;

    ROWCOL Pick(ROWCOL from, ROWCOL to); // inclusive
    CGXRange PickCells(ROWCOL maxRows, ROWCOL maxCols);
    CGXStyle PickStyle();

    uint32_t m_seed;
    int m_steps;
    Checks m_checks;
    ROWCOL m_rows, m_cols; // the counts the commands must leave
    std::mt19937 m_random;
    std::unique_ptr<CGridTestWindow> m_window;
    CGXGridWnd* m_grid = nullptr;
};
