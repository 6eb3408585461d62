#include "ScriptSpellCheck.h"

#include "ScriptView.h"
#include "fw/codepage.h"
#include "spelling/SpellEngine.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const int16_t kEndOfText = 64;
const int16_t kCancelled = -17;
const int kWordBufferSize = 81; // words of up to 80 characters

// The engine counts in the narrow copy of the text, one place a character; the control
// counts a character beyond the basic plane as two places. Walks both forward together, from
// the last word on (the check only moves forward, and a correction is narrow text, one place
// a character in both).
class PlaceInControl
{
public:
    explicit PlaceInControl(CTXTextControl& control) : m_control(control) { }
    // The control's place of the engine's offset (at or after the last one asked for).
    long Of(long offset)
    {
        m_control.Core().ReadText([&](const std::u16string& text, unsigned) {
            while (m_narrow < offset && static_cast<size_t>(m_place) < text.size()) {
                size_t units = 1;
                fw::DecodeUtf16(text, static_cast<size_t>(m_place), units);
                m_place += static_cast<long>(units);
                ++m_narrow;
            }
        });
        return m_place + (offset - m_narrow);
    }
    // A word of length characters at the engine's offset now stands in the control.
    void Passed(long offset, long length)
    {
        m_place = Of(offset) + length;
        m_narrow = offset + length;
    }

private:
    CTXTextControl& m_control;
    long m_narrow = 0, m_place = 0;
};

} // namespace

void SpellCheckScript(CMyTXWordsView* view)
{
    CTXTextControl* control = view->GetTextControl();
    if (control == nullptr)
        return;
    const long length = static_cast<long>(view->SendTx(TXM_GETTEXTLENGTH));
    // Room for replacements longer than the words they replace.
    const long size = length + std::max(length / 5, 256L);
    std::vector<char> text(static_cast<size_t>(size) + 1, '\0');
    view->SendTx(TXM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text.data()));

    char word[kWordBufferSize] = {};
    char other[kWordBufferSize] = {};
    int32_t cursor = 0;
    int16_t result = SSCE_CheckString(SSCE_GetSid(), text.data(), &cursor, word, kWordBufferSize,
                                      other, kWordBufferSize);
    PlaceInControl place(*control);
    while (result >= 0 && result != kEndOfText) {
        const long wordLength = static_cast<long>(std::strlen(word));
        const long start = place.Of(cursor);
        view->SetSelPair(start, start + wordLength);

        char corrected[kWordBufferSize];
        std::memcpy(corrected, word, sizeof corrected);
        if (SSCE_CheckBlockDlg(view->GetSafeHwnd(), corrected, wordLength, kWordBufferSize, 0) ==
            kCancelled)
            break;

        long advance = static_cast<long>(std::strlen(corrected));
        if (std::strcmp(corrected, word) != 0) {
            if (SSCE_ReplaceStringWord(SSCE_GetSid(), text.data(), static_cast<int32_t>(size),
                                       cursor, corrected) >= 0)
                view->InsertText(corrected);
            else
                // The replacement does not fit: both texts keep the word, and the next check
                // starts right after it (not somewhere inside the following text).
                advance = wordLength;
        }
        place.Passed(cursor, advance);
        cursor += advance;
        result = SSCE_CheckString(SSCE_GetSid(), text.data(), &cursor, word, kWordBufferSize, other,
                                  kWordBufferSize);
    }
    view->MessageBox("Spell Check Completed!");
}
