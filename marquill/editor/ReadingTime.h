// Estimated reading time (ERT) of a script: the weighted character count of its text and
// the time a presenter takes to read it at a reading speed in words a minute.
#pragma once
#include <string>

// Characters after trimming blanks at both ends and removing every paragraph break, however
// its line ends (CR LF, LF or CR alone), plus a tenth of them (integer division). The editor's
// pane, the rundown's rows and a newly added row all count with it.
long WeightedReadingCharacters(const std::string& text);
// The same count of the text the control holds, as the control's narrow text gives it (each
// character, a surrogate pair too, one character of the ANSI code page), without making
// that text: the status bar asks after every key.
long WeightedReadingCharacters(const std::u16string& text);

// "HH:MM:SS" (hours may run past two digits): one word per six characters, rounded up;
// readingSpeed / 60 words a second; the seconds rounded up. A speed below 60 reads as 60.
std::string ReadingTimeText(long characters, int readingSpeed);
