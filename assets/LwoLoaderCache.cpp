// LwoLoader: the cache paths of a model, the order in which its cache files
// are tried, the reader of the two text forms and the assembly of a model
// from what a cache file holds.
#include "assets/LwoLoader.h"

#include <cerrno>
#include <cstring>

#include "assets/Loader.h"
#include "assets/ModelCacheContent.h"
#include "assets/SGI.h"
#include "foundation/Binary.h"
#include "foundation/Parse.h"
#include "foundation/StringInput.h"
#include "foundation/StringTools.h"
#include "render/BackFaceCull.h"
#include "render/LightHandler.h"

namespace {

template <typename T>
void release(T*& p) {
    delete p;
    p = nullptr;
}

template <typename T>
void replace(T*& field, T* list) {
    delete field;
    field = list;
}

template <typename T>
T* take(T*& p) {
    T* taken = p;
    p = nullptr;
    return taken;
}

// "<dir>/<folder>/<name><ext>", or "<folder>/<name><ext>" under the working
// directory when dir is empty: a path from a bare file name must never
// reach the root of the file system.
String cachePath(const String& dir, const char* folder, const String& name, const char* ext) {
    String path;
    if (dir.length > 0) {
        path = dir;
        path += "/";
    }
    path += folder;
    path += "/";
    path += name;
    path += ext;
    return path;
}

// A layer list holding one list, under the key the cache loaders use.
ObjectLinkedList<FloatArrayList>* layerOf(FloatArrayList* list) {
    ObjectLinkedList<FloatArrayList>* layer = new ObjectLinkedList<FloatArrayList>();
    layer->addLast(list, String("texture"));
    return layer;
}

template <typename T>
ObjectLinkedList<T>* groupOf(int n) {
    ObjectLinkedList<T>* group = new ObjectLinkedList<T>();
    group->addLast(new T(n));  // key "0"
    return group;
}

// Reads the words of a text cache file in order and counts them, so every
// count can be checked against the words still to come.
class WordStream {
public:
    explicit WordStream(StringInput& input) : input(input), left(countWords(input)) {}

    // The next word; null for a missing word or an empty quoted word.
    const char* next() {
        if (left > 0) --left;
        const char* word = input.scanWord();
        noteWordNotHeld(input, &outOfMemory);
        return word;
    }
    void skip(int n) {
        for (int i = 0; i < n; ++i) next();
    }
    int nextInt() { return parse.stringToInt(next()); }
    float nextFloat() { return parse.stringToFloat(next()); }
    // Skips a label word and reads the int or float after it.
    int labelledInt() {
        next();
        return nextInt();
    }
    float labelledFloat() {
        next();
        return nextFloat();
    }
    // True when at least n more words follow.
    bool holds(long long n) const { return n <= left; }
    // A word could not be held (its buffer could not be allocated), so the
    // text was not read to its end.
    bool ranOutOfMemory() const { return outOfMemory; }

private:
    StringInput& input;
    bool outOfMemory = false;
    long long left;
    Parse parse;

    // Counts every word the tokenizer gives (an empty quoted word counts,
    // it takes a record's place), then rewinds.
    long long countWords(StringInput& input) {
        input.reset();
        long long n = 0;
        for (;;) {
            input.scanWord();
            noteWordNotHeld(input, &outOfMemory);
            if (input.scanWordStatus == 0) break;
            ++n;
        }
        input.reset();
        return n;
    }

    // The tokenizer ends a scan without a word where a word begins only
    // when it cannot allocate the word's buffer.
    static void noteWordNotHeld(const StringInput& input, bool* outOfMemory) {
        bool atAWord = input.start != nullptr && input.cursor >= 0 && input.cursor < input.end &&
                       input.start[input.cursor] != 0;
        if (input.scanWordStatus == 0 && input.word == nullptr && atAWord) *outOfMemory = true;
    }
};

// The records of a text cache file into content, as readTextContent reads
// them; false at the first thing missing or wrong.
bool readTextRecords(WordStream& words, bool full, ModelCacheContent& content) {
    StringTools tools;

    words.next();  // "VertexList"
    int polygons = words.labelledInt();
    int vertices = words.labelledInt();
    long long p = ModelCacheContent::recordsOf(polygons);
    long long v = ModelCacheContent::recordsOf(vertices);
    if (!words.holds(7 * p + 7 * v)) return false;

    content.makeGeometry(polygons, vertices);
    if (!content.complete()) return false;
    for (int i = 0; i < p; ++i) {
        words.next();  // "Points<n>"
        content.corner1->setInt(words.labelledInt(), i);
        content.corner2->setInt(words.labelledInt(), i);
        content.corner3->setInt(words.labelledInt(), i);
    }
    for (int j = 0; j < v; ++j) {
        words.next();  // "Vertex<n>"
        content.vertexX->setFloat(words.labelledFloat(), j);
        content.vertexY->setFloat(words.labelledFloat(), j);
        content.vertexZ->setFloat(words.labelledFloat(), j);
    }
    if (!content.cornersInRange()) return false;
    // A geometry file ends with the vertices; anything after them is not read.
    if (!full) return true;

    int textures = words.labelledInt();  // "TextureSize", T
    long long t = ModelCacheContent::recordsOf(textures);
    if (!words.holds(2 * t + 17 * p)) return false;
    content.makeAttributes(textures);
    if (!content.complete()) return false;
    for (int k = 0; k < t; ++k) {
        words.next();  // "TextureName<n>"
        const char* path = words.next();
        if (path != nullptr) content.texturePaths[k] = String(path);
    }
    for (int i = 0; i < p; ++i) {
        words.next();  // "Polygon<n>"
        content.u1->setFloat(words.labelledFloat(), i);
        content.v1->setFloat(words.labelledFloat(), i);
        content.u2->setFloat(words.labelledFloat(), i);
        content.v2->setFloat(words.labelledFloat(), i);
        content.u3->setFloat(words.labelledFloat(), i);
        content.v3->setFloat(words.labelledFloat(), i);
        content.colour->setInt(words.labelledInt(), i);
        content.texture->setInt(words.labelledInt(), i);
    }

    // Bone weights follow only under the exact label; anything else ends the file.
    if (!tools.compareString(words.next(), "BoneSize")) return true;
    int entries = words.nextInt();
    long long n = ModelCacheContent::recordsOf(entries);
    if (!words.holds(3 * n)) return false;
    content.makeBones(entries);
    if (!content.complete()) return false;
    for (int e = 0; e < n; ++e) {
        content.boneIndex->setInt(words.nextInt(), e);
        words.next();  // ":"
        content.boneWeight->setFloat(words.nextFloat(), e);
    }
    return true;
}

}  // namespace

int LwoLoader::scanLwoFile(const String& path) {
    sourcePath = path;
    return scanLwoFile(0);
}

int LwoLoader::scanLwoFile(const String& path, int mode) {
    sourcePath = path;
    scanLwoFile(mode);
    return 1;
}

String LwoLoader::modelNameOf(const String& path) {
    String name(path);
    name.cutTheFolder();
    if (name == "..") return String();
    // Only a name with an extension loses it: "cube" stays cube.
    if (name.data != nullptr && strrchr(name.data, '.') != nullptr) name.cutTheBegining('.');
    return name;
}

void LwoLoader::deriveCachePaths() {
    modelName = modelNameOf(sourcePath);
    String dir(sourcePath);
    dir.cutTheBegining('/');

    binPath = cachePath(dir, "bin", modelName, ".bin");
    vertexPath = cachePath(dir, "vertex", modelName, ".vertex");
    vertexePath = cachePath(dir, "vertexe", modelName, ".vertexe");
    vertbinPath = cachePath(dir, "vertbin", modelName, ".vertbin");
}

int LwoLoader::scanLwoFile(int mode) {
    deriveCachePaths();
    remove(mode);
    readVertexList();
    return 1;
}

void LwoLoader::takeCachePathsOf(const String& path) {
    sourcePath = path;
    deriveCachePaths();
}

LwoLoader::CacheFileLook LwoLoader::lookAtCacheFile(const String& file) const {
    CacheFileLook look;
    ModelCacheContent content;
    bool loads = false;
    if (sameName(file, vertbinPath)) {
        Binary binary;
        loads = binary.readFile(vertbinPath, &look.readError) == 1 && readBinaryContent(binary, content);
    } else if (sameName(file, vertexPath) || sameName(file, vertexePath)) {
        StringInput input;
        loads = input.readFile(file, &look.readError) == 1 &&
                readTextContent(input, sameName(file, vertexePath), content);
    }
    if (loads) look.triangles = ModelCacheContent::recordsOf(content.polygonCount);
    if (content.outOfMemory) look.readError = ENOMEM;
    return look;
}

int LwoLoader::readVertexList() { return loadFromCacheFiles(true); }

int LwoLoader::loadFromCacheFiles(bool writeBinary) {
    // A file that was read but does not hold a valid model reports 3, as an
    // unreadable one does.
    const int notAModel = 3;
    StringInput input;

    // A geometry file that is read but holds no model is passed over, as an
    // empty or missing one is: a damaged file must not hide the drawable
    // caches behind it.
    modelLoadState = 1;
    if (input.readFile(vertexPath) == 1) {
        ModelCacheContent content;
        if (readTextContent(input, false, content)) {
            assembleFromCache(content);
            return 1;
        }
    }

    modelLoadState = 2;
    if (readBinList() == 1) return 1;

    int status = input.readFile(vertexePath);
    if (status == 1) {
        ModelCacheContent content;
        if (!readTextContent(input, true, content)) {
            modelLoadState = 0;
            return notAModel;
        }
        // A failed write only means the next load parses the text again.
        if (writeBinary) writeBinList(content);
        assembleFromCache(content);
        return 1;
    }

    modelLoadState = 0;
    return status;
}

bool LwoLoader::readTextContent(StringInput& input, bool full, ModelCacheContent& content) {
    WordStream words(input);
    bool read = readTextRecords(words, full, content);
    // Words that could not be held read as missing ones: what was read then
    // tells nothing of the file.
    if (words.ranOutOfMemory()) content.outOfMemory = true;
    return read && !content.outOfMemory;
}

void LwoLoader::dropDrawState() {
    release(backFaceCull);
    release(lightHandler);
    release(visible);
    release(useCount);
    release(transformedX);
    release(transformedY);
    release(transformedZ);
    release(boneX);
    release(boneY);
    release(boneZ);
}

int LwoLoader::textureListPosition(const String& path) {
    if (secondTextureList == nullptr) return -1;
    ObjectLinkedList<SGI>* list = secondTextureList;
    list->cursor = list->head;
    for (int i = 0; i < list->count && list->cursor != nullptr; ++i) {
        const String* name = list->cursor->name;
        if (name != nullptr && sameName(*name, path)) return i;
        list->cursor = list->cursor->next;
    }
    // Loads the image (or its cache) at once. The texture cache is written
    // beside the image's folder, so a path from the cache file that leaves
    // its folder must not reach the image's loading at all.
    list->addLast(Loader::leavesItsFolder(path) ? new SGI() : new SGI(path), path);
    return list->count - 1;
}

void LwoLoader::assembleFromCache(ModelCacheContent& content) {
    // The culling object points into the lists replaced below.
    dropDrawState();

    int p = ModelCacheContent::recordsOf(content.polygonCount);
    int v = ModelCacheContent::recordsOf(content.vertexCount);
    replace(corner1, take(content.corner1));
    replace(corner2, take(content.corner2));
    replace(corner3, take(content.corner3));
    replace(vertexX, take(content.vertexX));
    replace(vertexY, take(content.vertexY));
    replace(vertexZ, take(content.vertexZ));
    if (modelLoadState == 1) {
        replace(collisionX, new FloatArrayList(v));
        replace(collisionY, new FloatArrayList(v));
        replace(collisionZ, new FloatArrayList(v));
        replace(collisionNormalX, new FloatArrayList(p));
        replace(collisionNormalY, new FloatArrayList(p));
        replace(collisionNormalZ, new FloatArrayList(p));
        replace(collisionDistance, new FloatArrayList(p));
    }
    makeNormalsWithDistanceCollision(p);
    if (modelLoadState != 2 || !content.hasAttributes) return;

    replace(u1Layers, layerOf(take(content.u1)));
    replace(v1Layers, layerOf(take(content.v1)));
    replace(u2Layers, layerOf(take(content.u2)));
    replace(v2Layers, layerOf(take(content.v2)));
    replace(u3Layers, layerOf(take(content.u3)));
    replace(v3Layers, layerOf(take(content.v3)));
    ObjectLinkedList<IntArrayList>* colours = new ObjectLinkedList<IntArrayList>();
    colours->addLast(take(content.colour));  // key "0"
    replace(polygonColour, colours);

    // Each texture number resolves once to its position in the shared list.
    int t = ModelCacheContent::recordsOf(content.textureCount);
    IntArrayList positions(t);
    for (int k = 0; k < t; ++k) positions.setInt(textureListPosition(content.texturePaths[k]), k);
    IntArrayList* indices = new IntArrayList(p);
    for (int i = 0; i < p; ++i) {
        int number = content.texture->getInt(i);
        // -1 is untextured; a number that names no texture of the file too.
        indices->setInt(number >= 0 && number < t ? positions.getInt(number) : -1, i);
    }
    replace(textureIndex, indices);

    if (content.hasBones) {
        // One weight per vertex; weight maps are sparse, so an entry may name
        // any vertex, and one that names none is dropped.
        FloatArrayList* weights = new FloatArrayList(v);
        int n = ModelCacheContent::recordsOf(content.boneCount);
        for (int e = 0; e < n; ++e) weights->setFloat(content.boneWeight->getFloat(e), content.boneIndex->getInt(e));
        ObjectLinkedList<FloatArrayList>* bones = new ObjectLinkedList<FloatArrayList>();
        bones->addLast(weights);  // key "0"
        replace(boneWeights, bones);
    }

    surfaceCount = 1;
    replace(vertexNormalX, groupOf<FloatArrayList>(v));
    replace(vertexNormalY, groupOf<FloatArrayList>(v));
    replace(vertexNormalZ, groupOf<FloatArrayList>(v));
    replace(vertexNormalCount, groupOf<IntArrayList>(v));
    replace(lightGroupInts, groupOf<IntArrayList>(v));
    replace(lightRed, groupOf<FloatArrayList>(v));
    replace(lightGreen, groupOf<FloatArrayList>(v));
    replace(lightBlue, groupOf<FloatArrayList>(v));
    replace(intensity, new FloatArrayList(v));

    initBackFaceCull();
    initLightHandler();
    makeNormals();
}
