/*
 * Writes SGI images and non-images into a temporary data folder and loads each one through the SGI
 * constructor while capturing stderr. A texture without pixels must print exactly one line, made
 * of its path and the reason. Each texture is named once per run, however many objects load it. A
 * cache file in texturerbin is used before the image and silences it, and a missing image prints
 * nothing.
 */
#include "assets/TextureWithoutPixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SgiImageWriter.h"
#include "TextureFolder.h"
#include "assets/SGI.h"

using sgitest::Bytes;
using sgitest::Rgba;
using sgitest::SgiHeader;
using sgitest::TextureFolder;

namespace {

// The shared tail of most reasons; the cut-short and size reasons end differently.
const std::string kWhatLoads = "only verbatim 8-bit SGI images with four channels load";

// Every pixel has the same colour, and width * height is taken in size_t before the vector is
// sized.
Bytes image(int width, int height, const SgiHeader& header = SgiHeader()) {
    return sgitest::sgiImageBytes(width, height, std::vector<Rgba>(static_cast<size_t>(width) * height,
                                                                  Rgba{10, 20, 30, 40}),
                                  header);
}

// Only these four fields differ from SgiHeader's defaults.
SgiHeader header(int magic, int storage, int bytesPerChannel, int channels) {
    SgiHeader h;
    h.magic = magic;
    h.storage = storage;
    h.bytesPerChannel = bytesPerChannel;
    h.channels = channels;
    return h;
}

// bytes is taken by value, so the caller's vector is untouched; cut(image(4, 2), 100) keeps only
// the first 100 bytes.
Bytes cut(Bytes bytes, size_t length) {
    bytes.resize(length);
    return bytes;
}

// Loads the texture at path as a model does and returns what it said.
std::string stderrOfLoading(const std::string& path, bool* loaded) {
    // The captured text is read before texture goes out of scope, so only what construction prints
    // is compared.
    testing::internal::CaptureStderr();
    SGI texture(String(path.c_str()));
    *loaded = texture.getBuffer() != nullptr;
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(TextureWithoutPixelsTest, ImageThatLoadsNoPixelsIsNamedWithItsReason) {
    TextureFolder folder;
    SgiHeader zeroWidth;
    zeroWidth.headerWidth = 0;
    SgiHeader negativeHeight;
    // 40000 is past the 32767 limit named in the reason, so the image must be rejected as "4 x
    // 40000".
    negativeHeight.headerHeight = 40000;
    // Each case becomes a file under texturer/; an empty reason means the file must load and print
    // nothing.
    const struct {
        const char* name;
        Bytes bytes;
        std::string reason;  // empty: loads, names nothing
    } cases[] = {
        {"good", image(4, 2), ""},
        // The magic number is not checked: an image laid out as the reader
        // takes it loads whatever its first two bytes say.
        {"oddmagic", image(4, 2, header(0x1234, 0, 1, 4)), ""},
        {"runlength", image(4, 2, header(474, 1, 1, 4)), "run-length compressed SGI image; " + kWhatLoads},
        {"rgb", image(4, 2, header(474, 0, 1, 3)), "SGI image with 3 channels; " + kWhatLoads},
        {"toolDefault", image(4, 2, header(474, 1, 1, 3)),
         "run-length compressed SGI image with 3 channels; " + kWhatLoads},
        {"grey", image(4, 2, header(474, 0, 1, 1)), "SGI image with 1 channel; " + kWhatLoads},
        {"deep", image(4, 2, header(474, 0, 2, 4)), "SGI image with 2 bytes per channel; " + kWhatLoads},
        {"strange", image(4, 2, header(474, 7, 2, 4)),
         "SGI image of unknown storage 7 with 2 bytes per channel; " + kWhatLoads},
        {"png", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}, "not an SGI image; " + kWhatLoads},
        {"text", Bytes{'h', 'i', '\n'}, "not an SGI image; " + kWhatLoads},
        {"onebyte", Bytes{0x01}, "not an SGI image; " + kWhatLoads},
        {"shortheader", cut(image(4, 2), 100), "SGI image cut short: 100 bytes, less than its 512-byte header"},
        {"shortplanes", cut(image(4, 2), 512 + 31),
         "SGI image cut short: 4 x 2 pixels need 32 bytes after the header, the file holds 31"},
        {"zerowidth", image(4, 2, zeroWidth), "SGI image of 0 x 2 pixels; only sizes from 1 to 32767 load"},
        {"huge", image(4, 2, negativeHeight), "SGI image of 4 x 40000 pixels; only sizes from 1 to 32767 load"},
        {"empty", Bytes(), "empty or unreadable file"},
    };
    // For shortplanes, 4 x 2 pixels at four one-byte channels need 32 bytes after the 512-byte
    // header, and cutting at 543 leaves 31.
    for (const auto& c : cases) {
        std::string path = folder.image(c.name);
        // Asserting here stops the test rather than loading a file that was never written.
        ASSERT_TRUE(sgitest::writeBytes(path, c.bytes)) << c.name;
        bool loaded = false;
        std::string said = stderrOfLoading(path, &loaded);
        EXPECT_EQ(loaded, c.reason.empty()) << c.name;
        // On failure the whole output must be path, colon, reason and one newline, with nothing
        // else printed.
        EXPECT_EQ(said, c.reason.empty() ? "" : path + ": " + c.reason + "\n") << c.name;
    }
}

TEST(TextureWithoutPixelsTest, TextureIsNamedOncePerRunHoweverOftenItLoads) {
    TextureFolder folder;
    std::string path = folder.image("wood");
    // This is the run-length, three-channel header from the table, which loads no pixels.
    ASSERT_TRUE(sgitest::writeBytes(path, image(8, 8, header(474, 1, 1, 3))));

    testing::internal::CaptureStderr();
    {
        SGI first(String(path.c_str()));
        first.readAndLoadSoftware();
        SGI second(String(path.c_str()));
        // The second load path prints nothing more, even though this texture again ends without a
        // buffer.
        second.readAndLoad();
        EXPECT_EQ(second.getBuffer(), nullptr);
    }
    // Built after the other two are destroyed, it still prints nothing, so the once-per-run record
    // outlives the SGI objects.
    SGI afterTheOthersWent(String(path.c_str()));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, path + ": run-length compressed SGI image with 3 channels; " + kWhatLoads + "\n");
    // Nothing was converted, so no cache file stands in for the image.
    EXPECT_FALSE(folder.exists(folder.cache("wood")));
}

TEST(TextureWithoutPixelsTest, MissingImageAndCachedTextureNameNothing) {
    TextureFolder folder;
    // A cache file loads the texture; the broken image behind it is never read.
    std::string cached = folder.image("cached");
    ASSERT_TRUE(sgitest::writeBytes(cached, image(2, 2)));
    { SGI warmUp(String(cached.c_str())); }
    ASSERT_TRUE(folder.exists(folder.cache("cached")));
    // On its own, this one-byte image would be "not an SGI image".
    ASSERT_TRUE(sgitest::writeBytes(cached, Bytes{'x'}));

    for (const std::string& path : {folder.image("missing"), cached}) {
        bool loaded = false;
        // A missing file prints nothing, whereas an empty file does name a reason.
        EXPECT_EQ(stderrOfLoading(path, &loaded), "") << path;
        // Only the cached texture has pixels.
        EXPECT_EQ(loaded, path == cached) << path;
    }
}

// The texture's path comes from a name in a model or scene file: a
// terminal's control bytes in it are printed escaped, the rest as it is.
TEST(TextureWithoutPixelsTest, ControlBytesOfTheNameArePrintedEscaped) {
    TextureFolder folder;
    // Going by the expected text, an escape byte prints as \e, a carriage return as \r and other
    // control bytes such as 0x07 as \x with two hex digits.
    std::string path = folder.image("\x1b]0;T\x07\x1b[31mred\x1b[0m\rX");
    ASSERT_TRUE(sgitest::writeBytes(path, Bytes{'h', 'i', '\n'}));
    bool loaded = false;
    EXPECT_EQ(stderrOfLoading(path, &loaded),
              folder.path("texturer/") + "\\e]0;T\\x07\\e[31mred\\e[0m\\rX.rgb: not an SGI image; " + kWhatLoads + "\n");
    EXPECT_FALSE(loaded);
}
