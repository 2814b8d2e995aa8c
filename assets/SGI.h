#pragma once

#include "foundation/String.h"

class Binary;
class BinaryInput;
class ColourBit;
class Fire;
class ScreenHandler;

// One texture: width x height pixels (0x00RRGGBB words, top row first, each
// row left to right), the path it came from, its residency state, a use
// count, ten displacement settings and, for a fire texture, the fire effect
// that paints into its pixels.
//
// Pixels are loaded from the first source that works, all derived from the
// texture path "<root>/<folder>/<name>.<ext>":
//   <root>/texturercompressed/<name>.comp   (compressed texture file)
//   <root>/texturerdds/<name>.dds           (hook; never loads)
//   <root>/texturerbin/<name>.bin           (texture cache file)
//   the path itself                         (SGI image, verbatim, 8-bit RGBA)
// After converting an image the texture writes its cache file, so the next
// run loads that instead. Every source is an outside file: one that is short,
// lies about its size or is damaged loads no pixels (size 0 x 0), and is
// never read or written past its end.
//
// The texture always owns its pixels (a malloc'd buffer); pixels from a cache
// file are copied out of the container, so they are word-aligned and the fire
// can paint into them.
class SGI {
public:
    int residencyState;  // 0 not in use, 1 in use, 2 permanent, 3 pre-loaded

    // Displacement settings, in the order of the texture cache file. Stored
    // and carried along; nothing draws with them.
    float heightMapScale;
    float lodBias;
    float textureWidth;
    float textureHeight;
    int maxSamples;
    int minSamples;
    float shadowSoftening;
    float heightBiasP;
    float heightMapScaleP;
    int numberOfP;

    unsigned int* pixels;  // owned; null while not loaded
    int width;
    int height;
    BinaryInput* input;    // owned; exists only during a load
    Binary* cacheBinary;   // owned; exists only during a load from a cache file
    ScreenHandler* screenHandler;  // not owned; stored only
    ColourBit* colourBit;  // owned
    String path;
    int mode;  // -3 empty record, -2 loaded from a path, else as given (1 for "Bump" files)
    int timesUsed;
    bool compressed;  // the pixels came from a compressed texture file
    int compressedWord0;
    int compressedWord1;
    Fire* fire;  // owned; null until initFire

    // The empty texture: no path, no pixels, 0 x 0.
    SGI();
    // Keeps the path and loads the texture at once.
    explicit SGI(const String& path);
    // Keeps the path but loads nothing. mode becomes 1 when the file name
    // (after the last "/") begins with "Bump".
    SGI(const String& path, ScreenHandler* screen, int mode);
    // A record of the given size without pixels.
    SGI(ScreenHandler* screen, int width, int height, int mode);
    ~SGI();

    SGI(const SGI&) = delete;
    SGI& operator=(const SGI&) = delete;

    // Drops the current pixels and loads them again from the sources.
    void readAndLoadSoftware();
    // Runs a load only for its side effect (writing the texture cache file),
    // then drops the pixels again and leaves the record empty (0 x 0).
    void readAndLoad();
    void resetDisplacementMapping();

    unsigned int* getBuffer() { return pixels; }
    int getWidth() { return width; }
    int getHeight() { return height; }
    String getInternFileName();
    void addTimesUsed() { ++timesUsed; }
    int getTimesUsed() { return timesUsed; }

    // Whether a file that a load reads for this texture is there as a
    // regular file: the image at path, or one read in its place (the
    // compressed texture or the texture cache). Reads nothing.
    bool sourceFileIsThere();
    // Loads the pixels from the first source that works. Returns 1 when
    // loaded from a cache or converted, 0 when the image cannot be opened or
    // does not hold what its header says, 2 or 3 for no path or an empty or
    // unreadable image, -1 when memory ran out. Needs input to exist and the
    // texture to be empty on entry.
    int readFileAndConvertToRaw32();
    // The ".dds" hook: always declines with -1 and reads nothing.
    int readCompressedTextureAndConvert(const String& ddsPath, const String& compressedPath);
    // Reads width and height (signed 16-bit, big-endian) from the image header.
    void readHeader(BinaryInput* input);
    // Reads the header and, when the image holds what it promises, converts
    // it into a new pixel buffer; otherwise leaves no pixels and size 0 x 0.
    void convertSgiToRaw32(BinaryInput* input);
    // Converts the loaded image into buffer, which must hold width x height
    // words. Writes nothing when the image does not hold what its header says.
    void convertSgiToRaw32(BinaryInput* input, char* buffer);

    // Reads the displacement settings file beside the texture folder.
    void loadDisplacementData();

    // Gives a texture with pixels and no fire yet a fire over its pixels.
    void initFire(int mode, int heat0, int heat1, int rowDivisor, int warmUpRounds, float interval);
    // Advances the fire by dt and paints it into the pixels; nothing without one.
    void fireLoop(float dt);

    // Kept for the engine's texture commands; they load and free nothing.
    void textureExistElseLoad() {}
    void clear() {}
    void clearBuffer(int) {}
    void fillBuffer(int*) {}
    int textureLoaded() { return 0; }
    int fixSurfaceAcc() { return 0; }
    int fixCompressedSurfaceAcc() { return 0; }
    int fix3dAccTexture() { return 0; }
    int fix3dAccCompressedTexture() { return 0; }
    int fix3dAccBumpTexture() { return 0; }

private:
    void releasePixels();
    bool imageFitsFile(BinaryInput* input);
    String textureName();
    String textureRoot();
    String sourcePath(const String& root, const char* folder, const String& name, const char* ext);
    bool loadCompressedFile(const String& compressedPath);
    bool loadCacheFile(const String& cachePath);
    Binary* readCacheContainer(const String& cachePath);
    bool takePixelsFromCache(const char* raw, int rawLength, int w, int h, bool exactLength,
                             bool decodeWords);
    void writeCacheFile(const String& cachePath);
};
