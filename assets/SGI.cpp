#include "assets/SGI.h"

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "assets/TextureWithoutPixels.h"
#include "foundation/Binary.h"
#include "foundation/BinaryInput.h"
#include "foundation/Parse.h"
#include "foundation/Properties.h"
#include "render/ColourBit.h"
#include "render/Fire.h"

namespace {

bool isRegularFile(const String& path) {
    struct stat status;
    return path.data != nullptr && stat(path.data, &status) == 0 && S_ISREG(status.st_mode);
}

// The image header takes the first 512 bytes; the channel planes follow.
const int kImageHeaderSize = 512;
const int kStorageOffset = 2;
const int kBytesPerChannelOffset = 3;
const int kWidthOffset = 6;
const int kHeightOffset = 8;
const int kChannelsOffset = 10;
// Verbatim storage, one byte per channel, red, green, blue and alpha planes:
// the only layout the converter reads.
const int kVerbatim = 0;
const int kOneBytePerChannel = 1;
const int kChannels = 4;

// Images named like this keep their alpha channel in the pixel words.
const char kAlphaSuffix[] = "_ALFA.rgb";

void storeWord(char* buffer, long long index, unsigned int word) {
    memcpy(buffer + index * 4, &word, 4);
}

// A pixel word as the bytes of the texture cache file: little-endian on
// every host (B, G, R, 0 for a plain pixel).
void encodeLittleEndian(unsigned char* out, unsigned int word) {
    out[0] = static_cast<unsigned char>(word & 0xFFu);
    out[1] = static_cast<unsigned char>((word >> 8) & 0xFFu);
    out[2] = static_cast<unsigned char>((word >> 16) & 0xFFu);
    out[3] = static_cast<unsigned char>((word >> 24) & 0xFFu);
}

// True when a grid of width x height cells of cellBytes each, both sides
// above 0, fits in the bytes present. The sizes come from a file, so they
// are divided into what is there instead of being multiplied: no product of
// two declared sizes can overflow.
bool gridFits(long long width, long long height, long long cellBytes, long long bytesPresent) {
    if (width <= 0 || height <= 0 || cellBytes <= 0 || bytesPresent < 0) return false;
    return width <= bytesPresent / cellBytes / height;
}

unsigned int decodeLittleEndian(const unsigned char* in) {
    return static_cast<unsigned int>(in[0]) | (static_cast<unsigned int>(in[1]) << 8) |
           (static_cast<unsigned int>(in[2]) << 16) | (static_cast<unsigned int>(in[3]) << 24);
}

// A settings value cut toward zero; values beyond an int are pinned to its
// ends, so a settings file cannot make the conversion overflow.
int truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

float floatSetting(Properties& settings, const char* key) {
    const char* value = settings.getData(String(key));
    if (value == nullptr) return 0.0f;
    Parse parse;
    return parse.stringToFloat(value);
}

int intSetting(Properties& settings, const char* key) {
    return truncateToInt(floatSetting(settings, key));
}

}  // namespace

SGI::SGI()
    : residencyState(0),
      pixels(nullptr),
      width(0),
      height(0),
      input(nullptr),
      cacheBinary(nullptr),
      screenHandler(nullptr),
      colourBit(nullptr),
      mode(-3),
      timesUsed(0),
      compressed(false),
      compressedWord0(0),
      compressedWord1(9),
      fire(nullptr) {
    resetDisplacementMapping();
}

SGI::SGI(const String& path) : SGI() {
    this->path = path;
    mode = -2;
    colourBit = new ColourBit();
    readAndLoadSoftware();
}

SGI::SGI(const String& path, ScreenHandler* screen, int mode) : SGI() {
    this->path = path;
    screenHandler = screen;
    this->mode = mode;
    // Only the file name counts; a path without "/" has none and is not tested.
    String fileName(path);
    fileName.cutTheBack('/');
    if (fileName.checkFront("Bump")) this->mode = 1;
    colourBit = new ColourBit();
}

SGI::SGI(ScreenHandler* screen, int width, int height, int mode) : SGI() {
    screenHandler = screen;
    this->width = width;
    this->height = height;
    this->mode = mode;
    colourBit = new ColourBit();
}

SGI::~SGI() {
    delete colourBit;
    releasePixels();
    delete input;
    delete fire;
}

void SGI::releasePixels() {
    delete cacheBinary;
    cacheBinary = nullptr;
    free(pixels);
    pixels = nullptr;
    compressed = false;
}

void SGI::readAndLoadSoftware() {
    if (path.length == 0) return;
    releasePixels();
    if (input == nullptr) input = new BinaryInput();
    width = 0;
    height = 0;
    readFileAndConvertToRaw32();
    delete input;
    input = nullptr;
}

void SGI::readAndLoad() {
    readAndLoadSoftware();
    // A record without pixels must not claim a size: the draw path would
    // take it for a loaded texture.
    releasePixels();
    width = 0;
    height = 0;
}

void SGI::resetDisplacementMapping() {
    heightMapScale = 0.02f;
    lodBias = 0.01f;
    textureWidth = 256.0f;
    textureHeight = 256.0f;
    maxSamples = 12;
    minSamples = 24;
    shadowSoftening = 0.58f;
    heightBiasP = -0.005f;
    heightMapScaleP = 0.01f;
    numberOfP = 3;
}

String SGI::getInternFileName() { return String(path); }

// The text before the last ".", then of that the text after the last "/".
String SGI::textureName() {
    String name(path);
    name.cutTheBegining('.');
    name.cutTheBack('/');
    return name;
}

// The folder above the texture's own folder: the text before the last "/",
// taken twice.
String SGI::textureRoot() {
    String root(path);
    root.cutTheBegining('/');
    root.cutTheBegining('/');
    return root;
}

// root + folder + name + ext. An empty root means the working directory, so
// a short texture path never reads or writes at the top of the file system.
String SGI::sourcePath(const String& root, const char* folder, const String& name,
                       const char* ext) {
    String result(root.length > 0 ? root : String("."));
    result += folder;
    result += name;
    result += ext;
    return result;
}

bool SGI::sourceFileIsThere() {
    if (isRegularFile(path)) return true;
    String name = textureName();
    // A nameless texture reads only its image (see below).
    if (hasNoName(name)) return false;
    String root = textureRoot();
    return isRegularFile(sourcePath(root, "/texturercompressed/", name, ".comp")) ||
           isRegularFile(sourcePath(root, "/texturerbin/", name, ".bin"));
}

int SGI::readFileAndConvertToRaw32() {
    if (input == nullptr) return -1;
    String name = textureName();
    // Without a name every such texture would share one cache file and show
    // another's picture, so a nameless texture reads only its image.
    if (!hasNoName(name)) {
        String root = textureRoot();
        String compressedPath = sourcePath(root, "/texturercompressed/", name, ".comp");
        String ddsPath = sourcePath(root, "/texturerdds/", name, ".dds");
        String cachePath = sourcePath(root, "/texturerbin/", name, ".bin");
        if (input->readFile(compressedPath) == 1) {
            if (loadCompressedFile(compressedPath)) return 1;
        } else if (readCompressedTextureAndConvert(ddsPath, compressedPath) == 1) {
            return 1;
        }
        // A damaged cache file does not count: the image is converted again
        // and the cache file rewritten.
        if (input->readFile(cachePath) == 1 && loadCacheFile(cachePath)) return 1;
    }

    // An image that is there but gives no pixels is named: every polygon
    // using it would otherwise vanish without a word.
    int status = input->readFile(path);
    if (status != 1) {
        if (status == 3) TextureWithoutPixels::nameOnce(path, "empty or unreadable file");
        return status;
    }
    readHeader(input);
    if (!imageFitsFile(input)) {
        TextureWithoutPixels::nameOnce(path, TextureWithoutPixels::whyImageLoadsNoPixels(input));
        width = 0;
        height = 0;
        return 0;
    }
    convertSgiToRaw32(input);
    if (pixels == nullptr) {
        TextureWithoutPixels::nameOnce(path, "not enough memory for its pixels");
        return -1;
    }
    bool lastReadInside = input->getBinaryStatus();
    if (!hasNoName(name)) {
        writeCacheFile(sourcePath(textureRoot(), "/texturerbin/", name, ".bin"));
    }
    return lastReadInside ? 1 : 0;
}

int SGI::readCompressedTextureAndConvert(const String&, const String&) { return -1; }

void SGI::readHeader(BinaryInput* input) {
    input->setBigEndian(true);
    input->setInternBufferPosition(kWidthOffset);
    width = input->getShort();
    input->setInternBufferPosition(kHeightOffset);
    height = input->getShort();
}

// True for a verbatim 8-bit four-channel image whose planes hold at least
// width x height bytes each. Anything else would be converted into a wrong
// picture or read past the file, so it is not converted at all.
bool SGI::imageFitsFile(BinaryInput* input) {
    int size = input->getInternBufferSize();
    if (size < kImageHeaderSize || width <= 0 || height <= 0) return false;
    input->setBigEndian(true);
    input->setInternBufferPosition(kStorageOffset);
    int storage = static_cast<unsigned char>(input->getChar());
    input->setInternBufferPosition(kBytesPerChannelOffset);
    int bytesPerChannel = static_cast<unsigned char>(input->getChar());
    input->setInternBufferPosition(kChannelsOffset);
    int channels = input->getShort();
    if (storage != kVerbatim || bytesPerChannel != kOneBytePerChannel || channels != kChannels) {
        return false;
    }
    long long planeSize = (static_cast<long long>(size) - kImageHeaderSize) / kChannels;
    return gridFits(width, height, 1, planeSize);
}

void SGI::convertSgiToRaw32(BinaryInput* input) {
    readHeader(input);
    if (!imageFitsFile(input)) {
        width = 0;
        height = 0;
        return;
    }
    // The check above bounds width x height by the file size, which is an int.
    size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    char* buffer = static_cast<char*>(malloc(bytes));
    if (buffer == nullptr) {
        width = 0;
        height = 0;
        return;
    }
    free(pixels);
    pixels = reinterpret_cast<unsigned int*>(buffer);
    convertSgiToRaw32(input, buffer);
}

// The planes store rows bottom first. Walking every plane backwards from its
// end while filling each output row from its right end gives the picture top
// row first and not mirrored.
void SGI::convertSgiToRaw32(BinaryInput* input, char* buffer) {
    if (buffer == nullptr || height <= 0 || !imageFitsFile(input)) return;
    bool alphaTexture = path.checkBack(kAlphaSuffix) != 0;
    int planeSize = (input->getInternBufferSize() - kImageHeaderSize) / kChannels;
    int position[kChannels];
    for (int k = 0; k < kChannels; ++k) position[k] = kImageHeaderSize + (k + 1) * planeSize;

    for (int row = 0; row < height; ++row) {
        for (int x = width - 1; x >= 0; --x) {
            unsigned int channel[kChannels];
            for (int k = 0; k < kChannels; ++k) {
                --position[k];
                input->setInternBufferPosition(position[k]);
                channel[k] = static_cast<unsigned char>(input->getChar());
            }
            unsigned int r = channel[0], g = channel[1], b = channel[2], a = channel[3];
            unsigned int word = alphaTexture ? (a << 24) | (a << 16) | (g << 8) | a
                                             : (r << 16) | (g << 8) | b;
            storeWord(buffer, static_cast<long long>(row) * width + x, word);
        }
    }
}

Binary* SGI::readCacheContainer(const String& cachePath) {
    delete cacheBinary;
    cacheBinary = new Binary();
    if (cacheBinary->readFile(cachePath) != 1) {
        delete cacheBinary;
        cacheBinary = nullptr;
    }
    return cacheBinary;
}

// Takes width x height pixels from a raw chunk into a buffer of the
// texture's own. A cache file must hold exactly that many pixel bytes; a
// compressed file at least that many, as stored. Anything less (or a
// missing chunk, or a size of 0 or below) leaves the texture empty.
bool SGI::takePixelsFromCache(const char* raw, int rawLength, int w, int h, bool exactLength,
                              bool decodeWords) {
    if (raw == nullptr || !gridFits(w, h, 4, rawLength)) return false;
    // Bounded by rawLength now, so the product cannot overflow.
    long long needed = static_cast<long long>(w) * h * 4;
    if (exactLength && rawLength != needed) return false;
    unsigned int* copy = static_cast<unsigned int*>(malloc(static_cast<size_t>(needed)));
    if (copy == nullptr) return false;
    if (decodeWords) {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(raw);
        for (long long i = 0; i < needed / 4; ++i) copy[i] = decodeLittleEndian(bytes + i * 4);
    } else {
        memcpy(copy, raw, static_cast<size_t>(needed));
    }
    pixels = copy;
    width = w;
    height = h;
    return true;
}

bool SGI::loadCompressedFile(const String& compressedPath) {
    Binary* container = readCacheContainer(compressedPath);
    if (container == nullptr) return false;
    int rawLength = 0;
    const char* raw = container->getCharBuffer(0, &rawLength);
    bool loaded = takePixelsFromCache(raw, rawLength, container->getInt(0), container->getInt(1),
                                      false, false);
    if (loaded) {
        compressedWord0 = container->getInt(2);
        compressedWord1 = container->getInt(3);
        compressed = true;
    }
    delete cacheBinary;
    cacheBinary = nullptr;
    return loaded;
}

bool SGI::loadCacheFile(const String& cachePath) {
    Binary* container = readCacheContainer(cachePath);
    if (container == nullptr) return false;
    int rawLength = 0;
    const char* raw = container->getCharBuffer(0, &rawLength);
    bool loaded = takePixelsFromCache(raw, rawLength, container->getInt(0), container->getInt(1),
                                      true, true);
    if (loaded) {
        heightMapScale = container->getFloat(0);
        lodBias = container->getFloat(1);
        textureWidth = container->getFloat(2);
        textureHeight = container->getFloat(3);
        maxSamples = container->getInt(2);
        minSamples = container->getInt(3);
        shadowSoftening = container->getFloat(4);
        heightBiasP = container->getFloat(5);
        heightMapScaleP = container->getFloat(6);
        numberOfP = container->getInt(4);
    }
    delete cacheBinary;
    cacheBinary = nullptr;
    return loaded;
}

// int width, int height, the pixels as little-endian words, then the ten
// displacement settings (read fresh from their file first).
void SGI::writeCacheFile(const String& cachePath) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    long long n = static_cast<long long>(width) * height * 4;
    if (n > INT_MAX) return;
    Binary cache;
    cache.addInt(width);
    cache.addInt(height);
    cache.addCharBuffer(reinterpret_cast<const char*>(pixels), static_cast<int>(n));
    int rawLength = 0;
    unsigned char* raw = reinterpret_cast<unsigned char*>(cache.getCharBuffer(0, &rawLength));
    if (raw == nullptr || rawLength != n) return;
    for (long long i = 0; i < n / 4; ++i) encodeLittleEndian(raw + i * 4, pixels[i]);

    loadDisplacementData();
    cache.addFloat(heightMapScale);
    cache.addFloat(lodBias);
    cache.addFloat(textureWidth);
    cache.addFloat(textureHeight);
    cache.addInt(maxSamples);
    cache.addInt(minSamples);
    cache.addFloat(shadowSoftening);
    cache.addFloat(heightBiasP);
    cache.addFloat(heightMapScaleP);
    cache.addInt(numberOfP);
    cache.writeToFile(cachePath);
}

// A missing file keeps the settings; a file that was read sets every key it
// lacks to 0.
void SGI::loadDisplacementData() {
    String name = textureName();
    if (hasNoName(name)) return;
    String dataPath = sourcePath(textureRoot(), "/DisplacementData/", name, ".txt");
    Properties settings;
    if (settings.readFile(dataPath) == 0) return;
    heightMapScale = floatSetting(settings, "heightMapScale");
    lodBias = floatSetting(settings, "lodBias");
    textureWidth = floatSetting(settings, "textureWidth");
    textureHeight = floatSetting(settings, "textureHeight");
    maxSamples = intSetting(settings, "maxSamples");
    minSamples = intSetting(settings, "minSamples");
    shadowSoftening = floatSetting(settings, "shadowSoftening");
    heightBiasP = floatSetting(settings, "heightBiasP");
    heightMapScaleP = floatSetting(settings, "heightMapScaleP");
    numberOfP = intSetting(settings, "numberOfP");
}

void SGI::initFire(int mode, int heat0, int heat1, int rowDivisor, int warmUpRounds,
                   float interval) {
    if (fire != nullptr || pixels == nullptr || width <= 0 || height <= 0) return;
    fire = new Fire(width, height, warmUpRounds);
    fire->set(mode, heat0, heat1, rowDivisor, interval);
}

// The fire paints clipped to the texture's current size, so it stays inside
// the pixels even if they were reloaded at another size.
void SGI::fireLoop(float dt) {
    if (fire == nullptr || pixels == nullptr) return;
    fire->fireLoop(reinterpret_cast<int*>(pixels), width, height, dt);
}
