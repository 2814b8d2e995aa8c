#include "importer/LwoChunkWalk.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <new>
#include <string>
#include <system_error>

#include "assets/LwoLoader.h"
#include "foundation/BinaryInput.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/String.h"
#include "foundation/StringLinkedList.h"

namespace {

unsigned int bigEndianWord(const unsigned char* p, int bytes) {
    unsigned int value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// While it lives, the working directory is a new scratch folder (when one
// can be made and entered). When it ends, also when a failed allocation
// unwinds the import, the working directory is the one before again and the
// folder is gone with what was written there.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        here = std::filesystem::current_path(error);
        if (error) return;
        pattern = (std::filesystem::temp_directory_path(error) / "lwo_import_notes.XXXXXX").string();
        if (error || mkdtemp(&pattern[0]) == nullptr) return;
        made = true;
        entered = chdir(pattern.c_str()) == 0;
    }
    ~ScratchFolder() {
        if (!made) return;
        // Out of a folder it cannot leave, nothing is removed.
        if (entered && chdir(here.c_str()) != 0) return;
        // The walk over the folder allocates; without the memory for it the
        // folder stays rather than end the program.
        try {
            std::error_code error;
            std::filesystem::remove_all(pattern, error);
        } catch (const std::bad_alloc&) {
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::filesystem::path here;
    std::string pattern;
    bool made = false;
    bool entered = false;
};

}  // namespace

int LwoChunkWalk::importFile(LwoLoader& model, const String& path, Length* length, int* readError) {
    BinaryInput* input = new BinaryInput();
    int error = 0;
    const int read = input->readFile(path.data, &error);
    if (readError != nullptr) *readError = error;
    if (read != 1) {
        delete input;
        return 0;
    }
    delete model.lwoInput;
    model.lwoInput = input;
    return import(model, length);
}

int LwoChunkWalk::import(LwoLoader& model, Length* length) {
    BinaryInput* input = model.lwoInput;
    if (input == nullptr || input->getInternBuffer() == nullptr) return 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(input->getInternBuffer());
    const int total = input->getInternBufferSize();
    if (total < 12 || memcmp(bytes, "FORM", 4) != 0) return 0;
    bool lwo2 = memcmp(bytes + 8, "LWO2", 4) == 0;
    if (!lwo2 && memcmp(bytes + 8, "LWOB", 4) != 0) return 0;
    // The form's size counts from its type; a size past the file ends there.
    long long formEnd = 8 + static_cast<long long>(bigEndianWord(bytes + 4, 4));
    const int end = formEnd < total ? static_cast<int>(formEnd) : total;
    if (length != nullptr) {
        const long long chunksEnd = declaredEndOfChunks(bytes, 12, end);
        length->held = total;
        length->declared = formEnd > chunksEnd ? formEnd : chunksEnd;
    }

    input->setBigEndian(true);
    model.init();
    model.lwo2Mode = lwo2 ? 1 : 0;
    if (lwo2) {
        walkLwo2(model, bytes, 12, end);
    } else {
        walkLwob(model, bytes, 12, end);
    }
    finish(model);
    return 1;
}

int LwoChunkWalk::layersLeftOut(const LwoLoader& model) {
    BinaryInput* input = model.lwoInput;
    if (input == nullptr || input->getInternBuffer() == nullptr) return 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(input->getInternBuffer());
    const int total = input->getInternBufferSize();
    if (total < 12 || memcmp(bytes, "FORM", 4) != 0 || memcmp(bytes + 8, "LWO2", 4) != 0) return 0;
    long long formEnd = 8 + static_cast<long long>(bigEndianWord(bytes + 4, 4));
    const int end = formEnd < total ? static_cast<int>(formEnd) : total;

    // The walk reads the polygons after the last LAYR only; the polygons of
    // a layer before it are counted once for that layer.
    int withPolygons = 0;
    bool layerHasPolygons = false;
    Chunk chunk;
    for (int at = 12; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "LAYR")) {
            if (layerHasPolygons) ++withPolygons;
            layerHasPolygons = false;
        }
        bool faces = hasType(bytes, chunk, "FACE") || hasType(bytes, chunk, "PTCH");
        if (isId(chunk, "POLS") && faces && chunk.size > 4) layerHasPolygons = true;
    }
    return withPolygons;
}

bool LwoChunkWalk::chunkAt(const unsigned char* bytes, int at, int end, bool wide, Chunk& chunk) {
    const int header = wide ? 8 : 6;
    if (at < 0 || end - at < header) return false;
    memcpy(chunk.id, bytes + at, 4);
    chunk.id[4] = 0;
    long long size = bigEndianWord(bytes + at + 4, wide ? 4 : 2);
    chunk.start = at + header;
    long long available = end - chunk.start;
    chunk.size = static_cast<int>(size < available ? size : available);
    chunk.declaredEnd = chunk.start + size;
    long long next = chunk.start + size + (size & 1);
    chunk.next = static_cast<int>(next < end ? next : end);
    return true;
}

bool LwoChunkWalk::isId(const Chunk& chunk, const char* id) {
    return memcmp(chunk.id, id, 4) == 0;
}

long long LwoChunkWalk::declaredEndOfChunks(const unsigned char* bytes, int begin, int end) {
    long long furthest = begin;
    Chunk chunk;
    for (int at = begin; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (chunk.declaredEnd > furthest) furthest = chunk.declaredEnd;
    }
    return furthest;
}

bool LwoChunkWalk::isTextureSetting(const Chunk& chunk) {
    static const char* const settings[] = {"TCTR", "TSIZ", "TFLG", "TWRP", "TFP0", "TFP1", "TIMG"};
    for (const char* id : settings)
        if (isId(chunk, id)) return true;
    return false;
}

bool LwoChunkWalk::hasType(const unsigned char* bytes, const Chunk& chunk, const char* type) {
    return chunk.size >= 4 && memcmp(bytes + chunk.start, type, 4) == 0;
}

int LwoChunkWalk::offer(LwoLoader& model, const Chunk& chunk, Reader reader) {
    BinaryInput& input = *model.lwoInput;
    input.setInternBufferPosition(chunk.start);
    // The bytes after a chunk belong to the next one, and no reader may take
    // them for its own (a name without its NUL, a polygon's last corner, a
    // value of a short sub-chunk): while the reader runs, the data ends with
    // the chunk, so a read past its end is refused as one past the end of
    // the file is.
    const int fileSize = input.size;
    input.size = chunk.start + chunk.size;
    String id(chunk.id);
    const int taken = (model.*reader)(id, chunk.size);
    input.size = fileSize;
    return taken;
}

void LwoChunkWalk::offerToReaders(LwoLoader& model, const Chunk& chunk, const Reader* readers) {
    for (const Reader* reader = readers; *reader != nullptr; ++reader) {
        if (offer(model, chunk, *reader) != 0) return;
    }
}

void LwoChunkWalk::offerPolygons(LwoLoader& model, const Chunk& chunk) {
    const int cutBefore = model.polygonsCutShort;
    offer(model, chunk, &LwoLoader::computeChunkPOLS);
    // A polygon the end of the file cuts is part of the file's cut end, which
    // is said on its own; only a polygon its chunk's end cuts inside a file
    // that holds the whole chunk counts as run past its chunk.
    if (chunk.declaredEnd > model.lwoInput->getInternBufferSize()) model.polygonsCutShort = cutBefore;
}

void LwoChunkWalk::walkLwo2(LwoLoader& model, const unsigned char* bytes, int begin, int end) {
    Chunk chunk;
    // The layer chunks (points, polygons, tags) of the last layer only: a
    // layer's polygons name the points of their own layer.
    int lastLayer = begin;
    for (int at = begin; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "LAYR")) lastLayer = chunk.next;
    }

    for (int at = begin; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "TAGS")) offer(model, chunk, &LwoLoader::computeChunkSRFSORTAGS);
    }
    // Every image before the first texture layer, which gets a slot per
    // image; the colour layer first, so that it is the layer the cache holds.
    for (int at = begin; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "CLIP")) offer(model, chunk, &LwoLoader::computeChunkCLIP);
    }
    model.addTextureLayer(String("COLR"));
    // Points and polygons first: the tags name polygons.
    for (int at = lastLayer; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "PNTS")) offer(model, chunk, &LwoLoader::computeChunkPNTS);
        bool faces = hasType(bytes, chunk, "FACE") || hasType(bytes, chunk, "PTCH");
        if (isId(chunk, "POLS") && faces) offerPolygons(model, chunk);
    }
    for (int at = lastLayer; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "PTAG") && hasType(bytes, chunk, "SURF")) offer(model, chunk, &LwoLoader::computeChunkPTAG);
        if (isId(chunk, "VMAP")) offer(model, chunk, &LwoLoader::computeChunkVMAP2);
        if (isId(chunk, "VMAD")) offer(model, chunk, &LwoLoader::computeChunkVMAD);
    }
    for (int at = begin; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "SURF")) readSurface(model, bytes, chunk);
    }
}

void LwoChunkWalk::walkLwob(LwoLoader& model, const unsigned char* bytes, int begin, int end) {
    Chunk chunk;
    for (int at = begin; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "SRFS")) offer(model, chunk, &LwoLoader::computeChunkSRFSORTAGS);
    }
    for (int at = begin; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "PNTS")) offer(model, chunk, &LwoLoader::computeChunkPNTS);
        if (isId(chunk, "POLS")) offerPolygons(model, chunk);
    }
    // The images first (a texture layer gets a slot per image), noting the
    // image of each surface's colour and bump texture.
    const int surfaces = model.surfaceCount > 0 ? model.surfaceCount : 0;
    IntArrayList colourImages(surfaces);
    IntArrayList bumpImages(surfaces);
    colourImages.clearBuffer(-1);
    bumpImages.clearBuffer(-1);
    int surface = 0;
    for (int at = begin; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "SURF")) readLwobImages(model, bytes, chunk, surface++, colourImages, bumpImages);
    }
    // Layer 0 the colour texture, layer 1 the bump texture, each surface
    // with its own image.
    model.addTextureLayer(String("COLR"));
    model.addTextureLayer(String("BUMP"));
    const IntArrayList* images[2] = {&colourImages, &bumpImages};
    for (int layer = 0; layer < 2; ++layer) {
        IntArrayList* imageOf = model.surfaceImages != nullptr ? model.surfaceImages->getObject(layer) : nullptr;
        for (int s = 0; imageOf != nullptr && s < surfaces; ++s) imageOf->setInt(images[layer]->getInt(s), s);
    }
    for (int at = begin; chunkAt(bytes, at, end, true, chunk); at = chunk.next) {
        if (isId(chunk, "SURF")) readSurface(model, bytes, chunk);
    }
}

void LwoChunkWalk::readLwobImages(LwoLoader& model, const unsigned char* bytes, const Chunk& surface, int number,
                                  IntArrayList& colourImages, IntArrayList& bumpImages) {
    const int end = surface.start + surface.size;
    IntArrayList* texture = nullptr;  // the images of the texture being read
    Chunk chunk;
    for (int at = skipName(bytes, surface.start, end); chunkAt(bytes, at, end, false, chunk); at = chunk.next) {
        if (isId(chunk, "CTEX")) texture = &colourImages;
        if (isId(chunk, "BTEX")) texture = &bumpImages;
        if (isId(chunk, "DTEX") || isId(chunk, "STEX") || isId(chunk, "RTEX") || isId(chunk, "TTEX") ||
            isId(chunk, "LTEX")) {
            texture = nullptr;
        }
        if (!isId(chunk, "TIMG") || texture == nullptr) continue;
        int image = model.imagePaths != nullptr ? model.imagePaths->count : -1;
        if (offer(model, chunk, &LwoLoader::computeChunkTIMG) != 0) texture->setInt(image, number);
    }
}

int LwoChunkWalk::skipName(const unsigned char* bytes, int at, int end) {
    const void* nul = at < end ? memchr(bytes + at, 0, static_cast<size_t>(end - at)) : nullptr;
    if (nul == nullptr) return end;
    int length = static_cast<int>(static_cast<const unsigned char*>(nul) - (bytes + at));
    // Name and NUL take an even number of bytes.
    int next = at + length + 1 + ((length + 1) & 1);
    return next < end ? next : end;
}

int LwoChunkWalk::addSurfaceName(LwoLoader& model, const unsigned char* bytes, int at, int end) {
    int next = skipName(bytes, at, end);
    int length = 0;
    while (at + length < end && bytes[at + length] != 0) ++length;
    String name;
    name.setString(reinterpret_cast<const char*>(bytes + at), length);
    if (model.surfaceNames != nullptr) model.surfaceNames->addLast(name);
    return next;
}

void LwoChunkWalk::moveSurfaceCursors(LwoLoader& model) {
    const int surface = model.currentSurface;
    FloatArrayList* transparency =
        model.surfaceTransparency != nullptr ? model.surfaceTransparency->getObject(0) : nullptr;
    if (transparency != nullptr) transparency->internIndex = surface;
    // The colour and bump layers.
    for (ObjectLinkedList<IntArrayList>* lists :
         {model.surfaceProjections, model.textureAxis, model.textureWrapX, model.textureWrapY}) {
        for (int layer = 0; lists != nullptr && layer < 2; ++layer) {
            IntArrayList* list = lists->getObject(layer);
            if (list != nullptr) list->internIndex = surface;
        }
    }
    for (ObjectLinkedList<FloatArrayList>* lists :
         {model.textureParameter0, model.textureParameter1, model.textureCentreX, model.textureCentreY,
          model.textureCentreZ, model.textureSizeX, model.textureSizeY, model.textureSizeZ}) {
        for (int layer = 0; lists != nullptr && layer < 2; ++layer) {
            FloatArrayList* list = lists->getObject(layer);
            if (list != nullptr) list->internIndex = surface;
        }
    }
}

void LwoChunkWalk::readSurface(LwoLoader& model, const unsigned char* bytes, const Chunk& surface) {
    static const Reader lwo2Readers[] = {&LwoLoader::computeChunkCOLR, &LwoLoader::computeChunkSPEC,
                                         &LwoLoader::computeChunkTRAN, &LwoLoader::computeChunkSMAN,
                                         &LwoLoader::computeChunkVCOL, nullptr};
    static const Reader lwobReaders[] = {&LwoLoader::computeChunkCOLR, &LwoLoader::computeChunkFLAG,
                                         &LwoLoader::computeChunkVTRN, &LwoLoader::computeChunkCTEX,
                                         &LwoLoader::computeChunkBTEX, &LwoLoader::computeChunkTCTR,
                                         &LwoLoader::computeChunkTSIZ, &LwoLoader::computeChunkTFLG,
                                         &LwoLoader::computeChunkTWRP, &LwoLoader::computeChunkTFP0,
                                         &LwoLoader::computeChunkTFP1, nullptr};
    const bool lwo2 = model.lwo2Mode != 0;
    const int end = surface.start + surface.size;
    int at = addSurfaceName(model, bytes, surface.start, end);
    if (lwo2) at = skipName(bytes, at, end);  // the source surface
    if (!lwo2) moveSurfaceCursors(model);

    // LWOB textures other than colour and bump have no reader: their
    // settings would overwrite the last colour or bump texture, so they are
    // skipped up to the next colour or bump texture.
    bool otherTexture = false;
    Chunk chunk;
    for (; chunkAt(bytes, at, end, false, chunk); at = chunk.next) {
        if (!lwo2) {
            if (isId(chunk, "CTEX") || isId(chunk, "BTEX")) otherTexture = false;
            if (isId(chunk, "DTEX") || isId(chunk, "STEX") || isId(chunk, "RTEX") || isId(chunk, "TTEX") ||
                isId(chunk, "LTEX")) {
                otherTexture = true;
            }
            // The images were read before the layers were made.
            if (isId(chunk, "TIMG") || (otherTexture && isTextureSetting(chunk))) continue;
        }
        if (lwo2 && isId(chunk, "BLOK")) {
            readBlock(model, bytes, chunk);
            continue;
        }
        offerToReaders(model, chunk, lwo2 ? lwo2Readers : lwobReaders);
    }
    model.surfForward();
}

void LwoChunkWalk::readBlock(LwoLoader& model, const unsigned char* bytes, const Chunk& block) {
    static const Reader blockReaders[] = {&LwoLoader::computeChunkPROJ, &LwoLoader::computeChunkAXIS,
                                          &LwoLoader::computeChunkIMAG, &LwoLoader::computeChunkWRPW,
                                          &LwoLoader::computeChunkWRPH, &LwoLoader::computeChunkVMAP1, nullptr};
    static const Reader mapReaders[] = {&LwoLoader::computeChunkCNTR, &LwoLoader::computeChunkSIZE,
                                        &LwoLoader::computeChunkROTA, nullptr};
    offer(model, block, &LwoLoader::computeChunkBLOK);
    const int end = block.start + block.size;
    // The header names the block's layer. Procedural, gradient and shader
    // blocks have no reader: their values would land in the last image
    // block's layer, so the whole block is skipped.
    Chunk header;
    if (!chunkAt(bytes, block.start, end, false, header) || !isId(header, "IMAP")) return;
    offer(model, header, &LwoLoader::computeChunkIMAP);
    Chunk chunk;
    for (int at = header.next; chunkAt(bytes, at, end, false, chunk); at = chunk.next) {
        if (!isId(chunk, "TMAP")) {
            offerToReaders(model, chunk, blockReaders);
            continue;
        }
        offer(model, chunk, &LwoLoader::computeChunkTMAP);
        const int mapEnd = chunk.start + chunk.size;
        Chunk value;
        for (int in = chunk.start; chunkAt(bytes, in, mapEnd, false, value); in = value.next) {
            offerToReaders(model, value, mapReaders);
        }
    }
}

void LwoChunkWalk::applyPolygonUvMaps(LwoLoader& model, const String& layer) {
    // The per-polygon UV maps note their work in two files of the working
    // directory; an import's only output is the model, so they are noted in
    // a scratch folder that goes again.
    // Only a layer whose surfaces name a UV map takes them (and notes it).
    if (!model.layerNamesAUvMap(layer)) return;
    ScratchFolder scratch;
    model.calcVMAD(layer);
}

void LwoChunkWalk::finish(LwoLoader& model) {
    model.fixPolygonSurfacesOrder();
    model.makeNormalsWithDistanceCollision(model.corner1 != nullptr ? model.corner1->size : 0);
    model.createVertexNormals();
    model.normaliseVectorForEachVertex();
    model.setUpTextureSurfaces();
    model.calcTextureMapping();
    // The colours and per-polygon maps of the first layer, the one the
    // model cache holds.
    String layer("COLR");
    if (model.layerNames != nullptr && model.layerNames->count > 0) layer = model.layerNames->getString(0);
    model.calcColour(layer);
    model.calcVMAP(layer);
    model.calcRGBVMAD();
    applyPolygonUvMaps(model, layer);
}
