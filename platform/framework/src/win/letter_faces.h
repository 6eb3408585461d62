// The installed faces and the letters each holds, and the chosen fonts' letters: what
// fw/script_fonts.h finds stand-in faces by. One object a process.
#pragma once
#include "fw/gdi_guard.h"
#include "fw/script_fonts.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fw {
namespace letters {

// A font's letters, by the one rule of fw/script_fonts.h.
using Coverage = CFontLetters;

// An installed face that may stand in for another.
struct Face
{
    std::string name; // in the code page, as fonts are made by name here
    BYTE pitchAndFamily = 0; // as the system lists it: FIXED_PITCH and the FF_ family
    Coverage coverage;
};

// Where a letter lacking from the chosen font comes from: an index into the face list, or
// kOwn for the chosen font itself.
constexpr int kOwn = -1;

class LetterFaces
{
public:
    // The process's (made on first use and kept to its end: the thread listing the faces may
    // still run when the process ends).
    static LetterFaces& Instance();

    // Starts listing the faces on a thread of its own, once.
    void Prepare();
    // See AfxLetterFaceStretch.
    size_t Stretch(const LOGFONTA& lf, const wchar_t* text, size_t from, size_t to,
                   std::string& face);
    // The face (kOwn for lf's) that has every letter of text, "" in face when none has.
    bool FaceWithAll(const LOGFONTA& lf, const wchar_t* text, size_t length, std::string& face);

private:
    // A chosen font: its letters and what kind of face it is.
    struct Chosen
    {
        Coverage coverage;
        BYTE pitchAndFamily = 0;
    };
    using FaceList = std::vector<Face>;

    LetterFaces();
    const FaceList& List();
    Chosen& ChosenOf(const LOGFONTA& lf); // under m_lock
    // The faces in the order they are tried for a letter of page that chosen lacks.
    const std::vector<int>& Ranked(unsigned page, const Chosen& chosen); // under m_lock
    // The face that draws c, the letter before it drawn by `before`.
    int FaceOf(wchar_t c, int before, const Chosen& chosen); // under m_lock

    std::once_flag m_started;
    std::shared_future<std::shared_ptr<const FaceList>> m_list; // set once, by Prepare
    std::mutex m_lock;
    CGdiMemoryDC m_dc {nullptr}; // what chosen fonts are read in; guarded by m_lock
    // By face, character set, weight and italic; guarded by m_lock.
    std::map<std::string, std::unique_ptr<Chosen>> m_chosen;
    // By page and the chosen font's pitch and family; guarded by m_lock.
    std::map<uint32_t, std::vector<int>> m_ranked;
};

} // namespace letters
} // namespace fw
