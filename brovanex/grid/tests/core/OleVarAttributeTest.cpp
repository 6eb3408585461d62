// The OLE-variant user attribute: archived by value, read without following addresses.
#include "core/GXOleVarUserAttribute.h"
#include "ArchiveBytes.h"
#include <gtest/gtest.h>
#include <oleauto.h>

namespace {
// Builds an attribute from var, serializes it into an archive and returns the bytes written.
std::vector<BYTE> StoreAttribute(const VARIANT& var)
{
    CGXOleVarUserAttribute attribute(var);
    return StoreBytes([&](CArchive& ar) { attribute.Serialize(ar); });
}
} // namespace

TEST(GridOleVarAttribute, ArchivedByValue)
{
    VARIANT number;
    ::VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 0x01020304;
    std::vector<BYTE> bytes = StoreAttribute(number);
    // The variant type goes first as a two-byte little-endian word, then the value by itself:
    // 0x01020304 comes out as 4, 3, 2, 1.
    EXPECT_EQ((std::vector<BYTE> {VT_I4, 0, 4, 3, 2, 1}), bytes);

    VARIANT text;
    ::VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = ::SysAllocString(L"ab");
    bytes = StoreAttribute(text);
    // A string is stored as its type, a four-byte character count (here 2), then UTF-16 units with
    // no terminator, so "ab" takes four bytes.
    EXPECT_EQ((std::vector<BYTE> {VT_BSTR, 0, 2, 0, 0, 0, 'a', 0, 'b', 0}), bytes);
    CGXOleVarUserAttribute read;
    // Loading rebuilds the string from the stored characters, so it is compared by content, not by
    // pointer.
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(VT_BSTR, read.GetVariant().vt);
    EXPECT_STREQ(L"ab", read.GetVariant().bstrVal);
    ::VariantClear(&text);

    // A one-dimensional byte array with lower bound 0 and three elements.
    SAFEARRAY* psa = ::SafeArrayCreateVector(VT_UI1, 0, 3);
    BYTE* p = nullptr;
    ::SafeArrayAccessData(psa, (void**)&p);
    p[0] = 'B';
    p[1] = 'M';
    p[2] = 7;
    ::SafeArrayUnaccessData(psa);
    VARIANT blob;
    ::VariantInit(&blob);
    blob.vt = VT_ARRAY | VT_UI1;
    blob.parray = psa;
    // The array's elements are written out by value, so the loaded attribute has its own array to
    // lock and read.
    bytes = StoreAttribute(blob);
    CGXOleVarUserAttribute readBlob;
    LoadBytes(bytes, [&](CArchive& ar) { readBlob.Serialize(ar); });
    ASSERT_EQ(VT_ARRAY | VT_UI1, readBlob.GetVariant().vt);
    ::SafeArrayAccessData(readBlob.GetVariant().parray, (void**)&p);
    EXPECT_EQ(7, p[2]);
    ::SafeArrayUnaccessData(readBlob.GetVariant().parray);
    ::VariantClear(&blob);
}

TEST(GridOleVarAttribute, BadArchivesThrow)
{
    // Each byte sequence is a damaged archive that must make Serialize throw a CArchiveException.
    struct Case
    {
        std::vector<BYTE> bytes;
    } cases[] = {
        {{VT_BSTR, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}}, // length beyond the bytes
        {{0x11, 0x20, 9, 0, 0, 0, 1}}, // byte array longer than the bytes
        {{VT_I4, 0, 1, 2}}, // number cut short
        {{VT_DISPATCH, 0, 1, 2, 3, 4, 5, 6, 7, 8}}, // an address is no value
    };
    for (const Case& c : cases) {
        CGXOleVarUserAttribute attribute;
        bool bThrew = false;
        try {
            // If nothing is thrown, bThrew stays false and the case fails; other exception types
            // are not caught here.
            LoadBytes(c.bytes, [&](CArchive& ar) { attribute.Serialize(ar); });
        } catch (CArchiveException* e) {
            bThrew = true;
            // MFC throws exceptions as heap pointers, so the handler frees them with Delete.
            e->Delete();
        }
        EXPECT_TRUE(bThrew);
    }
}

TEST(GridOleVarAttribute, VariantsReturnToThePool)
{
    // Only requires the pool count not to shrink once both attributes are gone.
    int nBefore = CGXOleVarUserAttribute::GetPoolCount();
    {
        CGXOleVarUserAttribute a;
        CGXAbstractUserAttribute* pClone = a.Clone();
        EXPECT_FALSE(pClone->IsEqual(a)); // another variant object
        EXPECT_TRUE(a.IsEqual(a));
        EXPECT_TRUE(a.IsEmpty());
        delete pClone;
    }
    EXPECT_GE(CGXOleVarUserAttribute::GetPoolCount(), nBefore);
}
