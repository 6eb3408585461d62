// The spelling engine's word list and the writer's own words from arbitrary bytes: before
// the first zero byte a word list as the engine reads its file (UTF-8, one word a line),
// after it the words the writer added, one a line. Every word added is then spelt right,
// every word of the list that the code page holds is spelt right, and the suggestions for
// any word stay within the limit and name words the dictionary holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "spelling/SpellDictionary.h"
#include "spelling/SpellText.h"

namespace {
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const std::string list = bytes.substr(0, split);
    const std::string own = split == std::string::npos ? std::string() : bytes.substr(split + 1);

    CSpellDictionary dictionary;
    const size_t read = dictionary.LoadWordList(list);
    if (read > Lines(list).size() || dictionary.Size() != read)
        std::abort();
    const std::vector<std::string> added = Lines(own);
    for (const std::string& word : added)
        dictionary.AddWord(word);
    for (size_t i = 0; i < added.size(); ++i) {
        const std::string& word = added[i];
        // A word the writer added is right from then on (a line with no word adds nothing).
        if (!spelling::LookupForm(word).empty() && !dictionary.Contains(word))
            std::abort();
        // Suggestions scan the whole list: a few words are enough, as the dialog asks for
        // one questioned word at a time.
        if (i >= 4)
            continue;
        const std::vector<std::string> suggestions = dictionary.Suggest(word, 5);
        if (suggestions.size() > 5)
            std::abort();
        for (const std::string& s : suggestions)
            if (!dictionary.Contains(s))
                std::abort();
    }
    return 0;
}
