// The RTF reader's private parts, shared by its files: RtfReader.cpp (groups, destinations
// and the text), RtfReaderWords.cpp (control words: character, paragraph and special ones)
// and RtfReaderFields.cpp (fields, hyperlinks, pictures and objects).
#pragma once

#include "richtext/RichDocument.h"
#include "richtext/RichObject.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace richtext {
namespace rtf {

enum Destination {
    kText,
    kSkip,
    kFontTable,
    kFontEntry,
    kColorTable,
    kBookmarkStart,
    kBookmarkEnd,
    kFieldStart,
    kFieldEnd,
    kFieldName,
    kFieldInfo,
    kFieldInst, // the instruction of an everyday \field
    kPicture, // \pict: its words and hexadecimal data
    kObject, // \object: its words; its groups are parts
    kObjectPart, // a group of an object, until a word says which part
    kObjectClass,
    kObjectName,
    kObjectData,
    kObjectPos, // where a fixed image or object stands
};

struct FontEntry
{
    std::string face;
    int family = 0;
    int charset = 0;
};

struct GroupState
{
    Destination dest = kText;
    CRichCharFormat fmt;
    CRichParaFormat para;
    int ucSkip = 1;
    int ucPending = 0; // characters still to skip after \u
    std::u16string collected; // text of a collecting destination
    int fontNumber = -1; // font table entry being read
    int fontFamily = 0;
    int fontCharset = 0;
};

class RtfReader
{
public:
    RtfReader(const std::string& in) : m_in(in) { }

    bool Read(CRichDocument& out, std::string& error);

private:
    GroupState& Top() { return m_stack.back(); }

    // Bytes (\'hh and raw characters) wait in their code page until a character of another
    // kind or code page comes, so that a double-byte character is decoded whole.
    void FlushBytes();
    void Flush();
    CRichParaFormat WithPageBreak(CRichParaFormat p, size_t line) const;

    // Paragraphs ended since the last call take the paragraph words in force at their mark.
    void AssignEndedLines(const CRichParaFormat& p);

    // The code page of the text's bytes: its font's character set, else the document's.
    unsigned CodePageOf(const CRichCharFormat& f) const;

    // One character of the document: a byte of the code page (isByte) or a UTF-16 unit.
    void Emit(char16_t c, bool isByte);
    void Character(unsigned char c) { Emit(c, true); }

    void StoreFont(GroupState& g);
    void EndGroup();
    static DWORD ParseHex(const std::u16string& s);

    // A field starts here; its text takes in the line feeds just read before it: as many
    // as its info group says, or, without one, the paragraph mark that puts an
    // instruction on a line of its own.
    void StartField(DWORD data);
    void ObjectWord(GroupState& g, const std::string& w, bool hasParam, long p);

    // A picture group closed: an image when its kind is one we show and its data is sound.
    void EndPicture();

    // An image or object read: its character in the format of the group around it.
    void PlaceObject(CRichObject o, WORD kind);

    // The everyday field whose group just closed: a hyperlink when its instruction says so
    // and it showed some text.
    void CloseLink();

    // HYPERLINK "address" (the address runs to the last quote), HYPERLINK address, and with
    // the \l switch a place in the document: "#name".
    static bool ParseHyperlink(const std::u16string& in, bool local, std::u16string& address);
    void CloseField();

    // Reads a control word or symbol after its backslash; npos when the input ends.
    size_t ControlWord(size_t pos);
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static int HexDigit(char c);
    void Enter(Destination d);
    void Word(const std::string& w, bool hasParam, long p);
    bool CharacterWord(GroupState& g, const std::string& w, bool hasParam, long p);
    static bool ParagraphWord(CRichParaFormat& f, const std::string& w, bool hasParam, long p);
    void ApplyFont(CRichCharFormat& f, int n);
    COLORREF ColorAt(long index, COLORREF fallback) const;
    bool SpecialCharacter(const std::string& w);

    struct FieldInfo
    {
        bool present = false;
        WORD kind = TXFIELD_INSTRUCTION;
        BYTE type = 0;
        size_t lead = 0;
        std::u16string name;
    };

    struct OpenField
    {
        bool open = false;
        size_t start = 0;
        WORD kind = TXFIELD_INSTRUCTION;
        BYTE type = 0;
        DWORD data = 0;
        std::u16string name;
    };

    const std::string& m_in;
    std::vector<GroupState> m_stack;
    CRichDocument m_doc;
    std::u16string m_pending;
    std::string m_bytes; // bytes not yet decoded, all in m_bytesCodePage
    unsigned m_bytesCodePage = 1252;
    unsigned m_ansiCodePage = 1252; // \ansicpg
    CRichCharFormat m_pendingFmt;
    std::map<int, FontEntry> m_fonts;
    int m_defaultFont = 0;
    std::vector<COLORREF> m_colors;
    std::vector<bool> m_colorAuto;
    COLORREF m_color = 0;
    bool m_colorSet = false;
    bool m_skipNext = false;
    struct LinkField
    {
        size_t depth = 0; // the stack depth of the field's group; 0: none open
        std::u16string instruction;
        bool local = false;
        bool inResult = false;
        size_t resultStart = 0;
    };

    struct PictureWords
    {
        int format = -1; // CRichObject's, or -1: a kind not shown
        int w = 0, h = 0, goalW = 0, goalH = 0, scaleX = 100, scaleY = 100;
    };
    struct Position
    {
        bool set = false;
        int x = 0, y = 0;
    };

    std::vector<int> m_row; // the cells of the table row being read (\trowd, \cellx)
    bool m_rowBorders = false;
    bool m_rowEndsText = false; // nothing came after the last \row
    bool m_rowPar = false; // a \par that only repeats the row's end comes next
    PictureWords m_picture;
    CRichObject m_object; // the object being read
    bool m_objectHasData = false;
    Position m_position; // of the next image or object: fixed there
    std::string m_hex; // the data of the picture or object being read
    std::string m_binary; // ... given with \bin
    OpenField m_field;
    FieldInfo m_info;
    LinkField m_link; // the everyday \field being read
    size_t m_lineCount = 0; // line feeds in m_doc
    size_t m_assigned = 0; // paragraphs whose mark was read: they have their formats
    std::set<size_t> m_pageLines; // paragraphs that follow a \page
    CRichParaFormat m_finalPara; // the words in force when the document's group closed
};

} // namespace rtf
} // namespace richtext
