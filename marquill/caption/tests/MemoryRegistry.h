// A registry in memory behind the caption store's interface, for tests: key and value names
// compare without regard to case, subkeys enumerate in name order and values in the order
// they were written, as the system's registry does. It can play a standard user (nothing
// may be created, written or deleted) and fail chosen writes.
#pragma once
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "caption/CaptionRegistry.h"

// A REG_DWORD value's data as the registry keeps it (four bytes, low byte first).
inline std::string DwordData(uint32_t value) { return std::string((const char*)&value, 4); }

// Keys are shared nodes, so a Key opened earlier keeps its node alive and usable even after
// DeleteKey removes that node from its parent.
class CMemoryRegistry : public CCaptionRegistry
{
public:
    // Compares character by character after tolower, so "Studio" and "STUDIO" are neither less
    // than the other and name one key; the cast to unsigned char keeps high bytes out of tolower's
    // negative range.
    struct NoCase
    {
        bool operator()(const std::string& a, const std::string& b) const
        {
            return std::lexicographical_compare(
                a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                    return std::tolower((unsigned char)x) < std::tolower((unsigned char)y);
                });
        }
    };
    // data holds the raw bytes; for a dword value that is the four bytes DwordData makes, and for
    // a string it is exactly what was written, trailing zero bytes included.
    struct Value
    {
        std::string name;
        bool dword;
        std::string data;
    };
    // values keep their write order because they sit in a vector, while subkeys enumerate in
    // case-insensitive name order because they sit in a NoCase map.
    struct Node
    {
        std::vector<Value> values;
        std::map<std::string, std::shared_ptr<Node>, NoCase> subkeys;

        // A linear search; a name matches when neither compares less than the other under NoCase.
        Value* Find(const std::string& name)
        {
            for (Value& v : values)
                if (!NoCase()(v.name, name) && !NoCase()(name, v.name))
                    return &v;
            return nullptr;
        }
    };

    // A standard user: reads work, everything that changes the store is refused.
    bool readOnly = false;
    // Values whose writing fails (by name).
    std::set<std::string> failingValues;
    // Every access a key was opened or created with.
    std::vector<RegAccess> accesses;

    // The access is recorded before any refusal, so accesses also lists attempts a standard user
    // was denied. A missing path gives kNotFound and is never created here.
    long OpenKey(const std::string& path, RegAccess access, CCaptionRegKeyPtr& key) override
    {
        accesses.push_back(access);
        if (readOnly && access == RegAccess::Write)
            return caption_reg::kAccessDenied;
        std::shared_ptr<Node> node = Walk(path, false);
        if (!node)
            return caption_reg::kNotFound;
        key.reset(new Key(*this, node, access));
        return caption_reg::kOk;
    }
    // For a standard user, a create with read access succeeds only when the key already exists,
    // which then amounts to opening it. Otherwise Walk makes every missing level of the path.
    long CreateKey(const std::string& path, RegAccess access, CCaptionRegKeyPtr& key) override
    {
        accesses.push_back(access);
        if (readOnly && (access == RegAccess::Write || !Walk(path, false)))
            return caption_reg::kAccessDenied;
        key.reset(new Key(*this, Walk(path, true), access));
        return caption_reg::kOk;
    }
    // Finds the parent without creating anything. kNotFound is checked before readOnly, so a
    // missing key reports not found even for a standard user. Erasing the entry drops the whole
    // subtree.
    long DeleteKey(const std::string& path) override
    {
        std::vector<std::string> parts = Split(path);
        std::shared_ptr<Node> parent = m_root;
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            auto it = parent->subkeys.find(parts[i]);
            if (it == parent->subkeys.end())
                return caption_reg::kNotFound;
            parent = it->second;
        }
        auto it = parent->subkeys.find(parts.back());
        if (it == parent->subkeys.end())
            return caption_reg::kNotFound;
        if (readOnly)
            return caption_reg::kAccessDenied;
        parent->subkeys.erase(it);
        return caption_reg::kOk;
    }

    // Direct access for setting up and checking a store.
    std::shared_ptr<Node> Walk(const std::string& path, bool create)
    {
        std::shared_ptr<Node> node = m_root;
        for (const std::string& part : Split(path)) {
            auto it = node->subkeys.find(part);
            if (it == node->subkeys.end()) {
                if (!create)
                    return nullptr;
                it = node->subkeys.emplace(part, std::make_shared<Node>()).first;
            }
            node = it->second;
        }
        return node;
    }
    // The bytes are stored as given, so a test can write "default\0" with size 8 to match what the
    // store writes.
    void PutString(const std::string& path, const std::string& name, const std::string& data)
    {
        Put(Walk(path, true), name, false, data);
    }
    void PutDword(const std::string& path, const std::string& name, uint32_t value)
    {
        Put(Walk(path, true), name, true, DwordData(value));
    }
    // The value's data, or "<absent>".
    std::string Data(const std::string& path, const std::string& name)
    {
        std::shared_ptr<Node> node = Walk(path, false);
        Value* v = node ? node->Find(name) : nullptr;
        return v ? v->data : "<absent>";
    }
    // Names come back in the spelling they were first created with, since a later case-variant
    // finds the existing map entry.
    std::vector<std::string> Subkeys(const std::string& path)
    {
        std::vector<std::string> names;
        if (std::shared_ptr<Node> node = Walk(path, false))
            for (const auto& entry : node->subkeys)
                names.push_back(entry.first);
        return names;
    }
    // A value that is rewritten keeps its original position, because Put updates it in place.
    std::vector<std::string> ValueNames(const std::string& path)
    {
        std::vector<std::string> names;
        if (std::shared_ptr<Node> node = Walk(path, false))
            for (const Value& v : node->values)
                names.push_back(v.name);
        return names;
    }

private:
    // Holds a reference to its registry, so it must not outlive the CMemoryRegistry that made it.
    class Key : public CCaptionRegKey
    {
    public:
        Key(CMemoryRegistry& registry, std::shared_ptr<Node> node, RegAccess access)
            : m_registry(registry), m_node(std::move(node)), m_access(access)
        { }
        long QueryValue(const std::string& name, std::string& data) override
        {
            Value* v = m_node->Find(name);
            if (!v)
                return caption_reg::kNotFound;
            data = v->data;
            return caption_reg::kOk;
        }
        long SetStringBytes(const std::string& name, const std::string& bytes) override
        {
            return Set(name, false, bytes);
        }
        long SetDword(const std::string& name, uint32_t value) override
        {
            return Set(name, true, std::string((const char*)&value, 4));
        }
        // A key opened with Query access may not count or enumerate its subkeys, whereas EnumValue
        // works under any access.
        long SubkeyCount(uint32_t& count) override
        {
            if (m_access == RegAccess::Query)
                return caption_reg::kAccessDenied;
            count = (uint32_t)m_node->subkeys.size();
            return caption_reg::kOk;
        }
        long EnumSubkey(uint32_t index, std::string& name) override
        {
            if (m_access == RegAccess::Query)
                return caption_reg::kAccessDenied;
            if (index >= m_node->subkeys.size())
                return caption_reg::kNoMoreItems;
            name = std::next(m_node->subkeys.begin(), index)->first;
            return caption_reg::kOk;
        }
        long EnumValue(uint32_t index, std::string& name) override
        {
            if (index >= m_node->values.size())
                return caption_reg::kNoMoreItems;
            name = m_node->values[index].name;
            return caption_reg::kOk;
        }
        // Opens exactly one level below this key. The name is not split, so "News\\Late" matches
        // only a subkey with that literal name.
        long OpenSubkey(const std::string& name, RegAccess access, CCaptionRegKeyPtr& key) override
        {
            m_registry.accesses.push_back(access);
            if (m_registry.readOnly && access == RegAccess::Write)
                return caption_reg::kAccessDenied;
            auto it = m_node->subkeys.find(name);
            if (it == m_node->subkeys.end())
                return caption_reg::kNotFound;
            key.reset(new Key(m_registry, it->second, access));
            return caption_reg::kOk;
        }

    private:
        // A write needs all three: a key opened for Write, a registry that is not read-only, and a
        // name absent from failingValues. That set matches names case-sensitively, unlike value
        // lookups.
        long Set(const std::string& name, bool dword, const std::string& data)
        {
            if (m_access != RegAccess::Write || m_registry.readOnly ||
                m_registry.failingValues.count(name))
                return caption_reg::kAccessDenied;
            Put(m_node, name, dword, data);
            return caption_reg::kOk;
        }
        CMemoryRegistry& m_registry;
        std::shared_ptr<Node> m_node;
        RegAccess m_access;
    };

    // An existing value is overwritten in place, so its type may change and its enumeration
    // position stays the same.
    static void Put(const std::shared_ptr<Node>& node, const std::string& name, bool dword,
                    const std::string& data)
    {
        if (Value* v = node->Find(name)) {
            v->dword = dword;
            v->data = data;
        } else {
            node->values.push_back({name, dword, data});
        }
    }
    // Splits on every backslash, so "A\\B\\C" gives {"A","B","C"}. An empty path gives one empty
    // part, so Walk("") looks for a subkey with an empty name rather than returning the root.
    static std::vector<std::string> Split(const std::string& path)
    {
        std::vector<std::string> parts;
        size_t start = 0;
        for (;;) {
            size_t end = path.find('\\', start);
            parts.push_back(path.substr(start, end - start));
            if (end == std::string::npos)
                return parts;
            start = end + 1;
        }
    }

    // The root is never removed; every path starts at its children.
    std::shared_ptr<Node> m_root = std::make_shared<Node>();
};
