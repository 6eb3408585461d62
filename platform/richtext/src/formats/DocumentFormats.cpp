// Dispatch by format code.
#include "richtext/DocumentFormats.h"

#include <cctype>
#include <cstdio>

#include "fw/safe_save.h"

namespace richtext {

bool LoadDocument(const std::string& bytes, int format, CRichDocument& doc, std::string& error)
{
    switch (format) {
    case TXFORMAT_TEXT:
        return ReadPlainText(bytes, doc, error);
    case TXFORMAT_NATIVE:
        return ReadNative(bytes, doc, error);
    case TXFORMAT_HTML:
        return ReadHtml(bytes, doc, error);
    case TXFORMAT_RTF:
        return ReadRtf(bytes, doc, error);
    case TXFORMAT_UNICODE:
        return ReadUnicodeText(bytes, doc, error);
    case TXFORMAT_WORD:
        // compare at position 0 on a shorter string just compares unequal, so short input falls
        // through without throwing.
        if (bytes.compare(0, 5, "{\\rtf") == 0)
            return ReadRtf(bytes, doc, error);
        // The error names which kind of file the leading bytes show.
        if (bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) == 0xD0 &&
            static_cast<unsigned char>(bytes[1]) == 0xCF &&
            static_cast<unsigned char>(bytes[2]) == 0x11 &&
            static_cast<unsigned char>(bytes[3]) == 0xE0)
            error = "It is a Word document in the binary Word format, which the editor cannot "
                    "read.";
        else if (bytes.compare(0, 4, "PK\x03\x04") == 0)
            error = "It is a Word document in the Word XML format, which the editor cannot read.";
        else
            error = "It is not a Word document in Rich Text Format.";
        // Each of the three messages ends with the same advice.
        error += " Save it as Rich Text Format (*.rtf) in a word processor and open that file.";
        return false;
    }
    error = "unknown file format " + std::to_string(format);
    return false;
}

bool SaveDocument(const CRichDocument& doc, int format, std::string& bytes, std::string& error)
{
    switch (format) {
    case TXFORMAT_TEXT:
        bytes = WritePlainText(doc);
        return true;
    case TXFORMAT_NATIVE:
        bytes = WriteNative(doc);
        return true;
    case TXFORMAT_HTML:
        bytes = WriteHtml(doc);
        return true;
    case TXFORMAT_RTF:
    // Word is written as RTF, matching LoadDocument, which reads only RTF content for Word.
    case TXFORMAT_WORD:
        bytes = WriteRtf(doc);
        return true;
    case TXFORMAT_UNICODE:
        bytes = WriteUnicodeText(doc);
        return true;
    }
    error = "unknown file format " + std::to_string(format);
    return false;
}

bool ReadFileBytes(const char* path, std::string& bytes, std::string& error)
{
    // A null path is reported as a file that cannot be opened.
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) {
        error = std::string("the file ") + (path ? path : "") + " cannot be opened";
        return false;
    }
    std::string data;
    char buf[65536];
    size_t n;
    // The file is read whole in 64 KiB chunks. The loop ends on both end of file and error, and
    // ferror tells the two apart.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = std::string("the file ") + path + " cannot be read";
        return false;
    }
    // bytes is replaced only on success; on failure it keeps its old contents.
    bytes.swap(data);
    return true;
}

bool WriteFileBytes(const char* path, const std::string& bytes, std::string& error)
{
    // Through the safe save: a save that fails part-way keeps the previous file.
    CFileException failure;
    if (AfxSafeSaveFile(path, bytes.data(), bytes.size(), &failure))
        return true;
    // The exception's message is copied into the error, cut to the buffer's size.
    char text[512];
    failure.GetErrorMessage(text, sizeof text);
    error = text;
    return false;
}

bool ConvertFileToRtf(const char* path, int format, std::string& rtf, std::string& error)
{
    std::string bytes;
    CRichDocument doc;
    // Read and parse errors both arrive in error, and rtf is left unchanged on any failure.
    if (!ReadFileBytes(path, bytes, error) || !LoadDocument(bytes, format, doc, error))
        return false;
    rtf = WriteRtf(doc);
    return true;
}

int DetectFormat(const std::string& bytes)
{
    // Empty input is treated as the native format.
    if (bytes.empty())
        return TXFORMAT_NATIVE;
    if (bytes.compare(0, 5, "{\\rtf") == 0)
        return TXFORMAT_RTF;
    CRichDocument probe;
    std::string error;
    // Native detection is a full parse into a throwaway document, tried before the byte-order mark
    // and the HTML check.
    if (bytes.size() >= kNativeHeaderSize && ReadNative(bytes, probe, error))
        return TXFORMAT_NATIVE;
    if (bytes.size() >= 2 && ((unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xFE))
        return TXFORMAT_UNICODE;
    // Only the first 4096 bytes, lowercased, are searched for HTML markers; anything else is plain
    // text.
    std::string head = bytes.substr(0, 4096);
    for (char& c : head)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head.find("<html") != std::string::npos || head.find("<!doctype html") != std::string::npos)
        return TXFORMAT_HTML;
    return TXFORMAT_TEXT;
}

} // namespace richtext
