#pragma once

#include <string>

class BinaryInput;
class String;

// Says on standard error which texture file is there but loads no pixels,
// and why. Every polygon that uses such a texture is left out of the
// picture, so without a word the user would only see it vanish.
//
// A texture is named once per run: many models share one texture, and a
// texture may be loaded again when its scene is, but the user needs to
// read about it only once. Textures are loaded on the main thread only.
class TextureWithoutPixels {
public:
    // Why the SGI image held whole by image loads no pixels: not an SGI
    // image, a storage, sample size or channel count the reader does not
    // take, a size outside 1..32767, or a file cut short. Meant for an image
    // already found not to load; reads the bytes only and moves no cursor.
    static std::string whyImageLoadsNoPixels(BinaryInput* image);

    // Writes "<path>: <reason>" and a line end to standard error, unless
    // this path has been named before in this run; the path is printed with
    // its control bytes escaped (PrintableText).
    static void nameOnce(const String& path, const std::string& reason);
};
