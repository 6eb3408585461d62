// The operator's window's black-and-white image: the prompter's own shrink keeps what GDI's
// WHITEONBLACK and BLACKONWHITE stretches keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "FrameShrink.h"
#include "fw/gdi_guard.h"
#include "fw/win.h"

namespace {

using selvatra::ShrinkCombine;

// Tests that the frame shrink combines pixels as GDI's stretch modes do and as the sampling spans
// say. Seeded random black-and-white images are shrunk by FrameShrinker with an OR or an AND
// combine. At whole ratios the result must equal GDI's StretchBlt under WHITEONBLACK or
// BLACKONWHITE. At uneven ratios each output pixel is recomputed from its ShrinkSpanOf spans.
// Further cases check that a lone white pixel survives, and cover enlarging and empty requests.
const uint32_t kWhite = 0xFFFFFF;

// A top-down image with width times height pixels in one vector, row after row.
struct Image
{
    int width;
    int height;
    std::vector<uint32_t> pixels;
    // Row pointers into pixels, one per row from the top; they stay valid only while pixels is not
    // resized.
    std::vector<const uint32_t*> Rows() const
    {
        std::vector<const uint32_t*> rows;
        for (int y = 0; y < height; ++y)
            rows.push_back(pixels.data() + size_t(y) * size_t(width));
        return rows;
    }
};

// Each pixel is white when the generator's value divides by whiteInN, so roughly one in whiteInN.
// A fixed seed gives the same image on every run.
Image Speckled(int width, int height, unsigned seed, int whiteInN)
{
    Image image {width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
    std::mt19937 rng(seed);
    for (uint32_t& p : image.pixels)
        p = rng() % unsigned(whiteInN) == 0 ? kWhite : 0;
    return image;
}

Image Shrunk(const Image& source, int width, int height, ShrinkCombine combine)
{
    selvatra::FrameShrinker shrinker;
    // The result is copied into a new Image before the local shrinker goes out of scope.
    const uint32_t* pixels =
        shrinker.Shrink(source.Rows(), source.width, source.height, height, width, height, combine);
    return Image {width, height,
                  std::vector<uint32_t>(pixels, pixels + size_t(width) * size_t(height))};
}

// GDI's own stretch of the same pixels, 32-bit DIB to 32-bit DIB.
Image StretchedByGdi(const Image& source, int width, int height, int mode)
{
    BITMAPINFO bi {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bi.bmiHeader.biWidth = source.width;
    // A negative height makes the DIB top-down, so its rows lie in the same order as Image's
    // pixels.
    bi.bmiHeader.biHeight = -source.height;
    CGdiHandle<HBITMAP> from(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Four bytes per pixel, the same layout in both, so the pixels copy as they stand.
    memcpy(bits, source.pixels.data(), source.pixels.size() * 4);
    void* outBits = nullptr;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    CGdiHandle<HBITMAP> to(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &outBits, nullptr, 0));
    CGdiMemoryDC fromDC(nullptr), toDC(nullptr);
    {
        CGdiSelection a(fromDC.Get(), from.Get()), b(toDC.Get(), to.Get());
        SetStretchBltMode(toDC.Get(), mode);
        StretchBlt(toDC.Get(), 0, 0, width, height, fromDC.Get(), 0, 0, source.width, source.height,
                   SRCCOPY);
        // GDI may batch its drawing; flushing makes the stretched pixels present in outBits before
        // they are read.
        GdiFlush();
    }
    const uint32_t* out = static_cast<const uint32_t*>(outBits);
    Image image {width, height, std::vector<uint32_t>(out, out + size_t(width) * size_t(height))};
    // Only the colour bytes are compared: the top byte of each 32-bit pixel is cleared, as kWhite
    // has none.
    for (uint32_t& p : image.pixels)
        p &= kWhite;
    return image;
}

TEST(FrameShrink, WholeRatiosGiveWhatTheStretchModesGive)
{
    struct Case
    {
        int sourceWidth, sourceHeight, width, height;
    };
    // Whole ratios only, 4:1 and 2:1 across and down, where GDI's modes and the shrink should
    // agree exactly.
    const Case cases[] = {
        {8, 8, 2, 2}, {640, 480, 160, 120}, {1920, 1080, 480, 270}, {1280, 720, 640, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " to "
                                        << c.width << "x" << c.height);
        // Sparse white on black, which the OR combine must keep as WHITEONBLACK does.
        const Image whiteText = Speckled(c.sourceWidth, c.sourceHeight, 7, 23);
        EXPECT_EQ(Shrunk(whiteText, c.width, c.height, ShrinkCombine::Or).pixels,
                  StretchedByGdi(whiteText, c.width, c.height, WHITEONBLACK).pixels);
        // About half the pixels white, so black is plentiful and the AND combine must keep it as
        // BLACKONWHITE does.
        const Image blackText = Speckled(c.sourceWidth, c.sourceHeight, 11, 2);
        EXPECT_EQ(Shrunk(blackText, c.width, c.height, ShrinkCombine::And).pixels,
                  StretchedByGdi(blackText, c.width, c.height, BLACKONWHITE).pixels);
    }
}

// Every destination pixel is every source pixel it covers combined, at uneven ratios and at
// widths that are no multiple of the pixels the shrink takes at a time.
TEST(FrameShrink, EachPixelCombinesExactlyThePixelsItCovers)
{
    const int sizes[][4] = {
        {1917, 1079, 641, 359}, {13, 9, 5, 4}, {7, 3, 3, 2}, {1920, 1080, 1919, 1079}};
    for (const auto& size : sizes) {
        const int sw = size[0], sh = size[1], dw = size[2], dh = size[3];
        for (ShrinkCombine combine : {ShrinkCombine::Or, ShrinkCombine::And}) {
            const bool orCombine = combine == ShrinkCombine::Or;
            SCOPED_TRACE(testing::Message() << sw << "x" << sh << " to " << dw << "x" << dh
                                            << (orCombine ? " OR" : " AND"));
            // Sparse pixels of the colour the combine keeps, with bits that differ.
            const Image source = Speckled(sw, sh, 5, orCombine ? 97 : 3);
            Image marked = source;
            for (size_t i = 0; i < marked.pixels.size(); ++i)
                marked.pixels[i] ^= uint32_t(i * 2654435761u) & 0x010101u;
            const Image out = Shrunk(marked, dw, dh, combine);
            int mismatches = 0;
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x) {
                    // The half-open range of source columns, first to last, that destination
                    // column x covers.
                    const selvatra::ShrinkSpan across = selvatra::ShrinkSpanOf(x, sw, dw, sw);
                    const selvatra::ShrinkSpan down = selvatra::ShrinkSpanOf(y, sh, dh, sh);
                    // The identity of the combine: 0 for OR, all bits set for AND.
                    uint32_t expected = orCombine ? 0u : 0xFFFFFFFFu;
                    for (int sy = down.first; sy < down.last; ++sy)
                        for (int sx = across.first; sx < across.last; ++sx) {
                            const uint32_t p = marked.pixels[size_t(sy) * size_t(sw) + size_t(sx)];
                            expected = orCombine ? expected | p : expected & p;
                        }
                    if (out.pixels[size_t(y) * size_t(dw) + size_t(x)] != expected)
                        ++mismatches;
                }
            EXPECT_EQ(mismatches, 0);
        }
    }
}

TEST(FrameShrink, AStrokeOnePixelThinSurvivesAnyShrink)
{
    // A thin white stroke on black anywhere in the source shows in the shrunk image, at the
    // place its position scales to.
    const int sizes[][4] = {{1920, 1080, 480, 270}, {1917, 1080, 641, 359}, {700, 500, 699, 1}};
    for (const auto& size : sizes) {
        const int sw = size[0], sh = size[1], dw = size[2], dh = size[3];
        for (int x : {0, sw / 3, sw - 1})
            for (int y : {0, sh / 2 + 1, sh - 1}) {
                SCOPED_TRACE(testing::Message() << sw << "x" << sh << " to " << dw << "x" << dh
                                                << ", pixel " << x << "," << y);
                Image source {sw, sh, std::vector<uint32_t>(size_t(sw) * size_t(sh), 0)};
                // A single white pixel, at a corner, an edge or inside.
                source.pixels[size_t(y) * size_t(sw) + size_t(x)] = kWhite;
                const Image out = Shrunk(source, dw, dh, ShrinkCombine::Or);
                const auto white = std::find(out.pixels.begin(), out.pixels.end(), kWhite);
                ASSERT_NE(white, out.pixels.end());
                const int at = int(white - out.pixels.begin());
                const selvatra::ShrinkSpan across = selvatra::ShrinkSpanOf(at % dw, sw, dw, sw);
                const selvatra::ShrinkSpan down = selvatra::ShrinkSpanOf(at / dw, sh, dh, sh);
                // The one white output pixel must be the destination pixel whose spans contain the
                // source pixel.
                EXPECT_TRUE(across.first <= x && x < across.last) << at % dw;
                EXPECT_TRUE(down.first <= y && y < down.last) << at / dw;
                // Exactly one white output pixel: no other destination pixel took it in.
                EXPECT_EQ(std::count(out.pixels.begin(), out.pixels.end(), kWhite), 1);
            }
    }
}

TEST(FrameShrink, EnlargingRepeatsTheNearestPixelAndAnEmptyRequestDrawsNothing)
{
    // From 2x1 to 4x2, each source pixel is repeated twice across and on both rows: white, white,
    // black, black, twice.
    Image source {2, 1, {kWhite, 0}};
    EXPECT_EQ(Shrunk(source, 4, 2, ShrinkCombine::Or).pixels,
              (std::vector<uint32_t> {kWhite, kWhite, 0, 0, kWhite, kWhite, 0, 0}));
    selvatra::FrameShrinker shrinker;
    std::vector<const uint32_t*> none;
    // An empty row list is passed with nonzero sizes; the call only has to return.
    shrinker.Shrink(none, 2, 1, 1, 4, 2, ShrinkCombine::Or); // no source rows: no crash
    // A zero-sized destination yields no pixels.
    EXPECT_EQ(Shrunk(source, 0, 0, ShrinkCombine::Or).pixels.size(), 0u);
}

} // namespace
