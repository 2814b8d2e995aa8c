// LwoLoader: the writer of the text model cache, the geometry file
// (".vertex") and the full drawable file (".vertexe"), in exactly the words
// the cache reader reads.
#include "assets/LwoLoader.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "foundation/FileTools.h"
#include "foundation/StringLinkedList.h"
#include "importer/ListTools.h"

namespace {

// A growing text: the whole file is built in memory and written at once.
class TextBuffer {
public:
    TextBuffer() : text(nullptr), length(0), capacity(0), failed(false) {}
    ~TextBuffer() { free(text); }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    void add(const char* bytes, size_t n) {
        if (failed || !reserve(n)) return;
        memcpy(text + length, bytes, n);
        length += n;
        text[length] = 0;
    }
    void add(const char* s) { add(s, strlen(s)); }
    void add(int value) {
        char digits[16];
        int n = snprintf(digits, sizeof digits, "%d", value);
        add(digits, static_cast<size_t>(n));
    }
    // "%f": six digits after the point. A value that is not a number, or not
    // finite, has no such form; the reader would take it as 0, so it is 0.
    void add(float value) {
        if (!std::isfinite(value)) value = 0.0f;
        char digits[64];
        int n = snprintf(digits, sizeof digits, "%f", static_cast<double>(value));
        if (n < 0) n = 0;
        if (n >= static_cast<int>(sizeof digits)) n = sizeof digits - 1;
        add(digits, static_cast<size_t>(n));
    }
    void line() { add("\n", 1); }

    // The text, handed over to the caller; null when memory ran out.
    char* take(int* n) {
        if (failed || text == nullptr || length > 0x7FFFFFFF) {
            *n = 0;
            return nullptr;
        }
        char* taken = text;
        *n = static_cast<int>(length);
        text = nullptr;
        length = capacity = 0;
        return taken;
    }

private:
    char* text;
    size_t length;
    size_t capacity;
    bool failed;

    bool reserve(size_t n) {
        if (length + n + 1 <= capacity) return true;
        size_t grown = capacity > 0 ? capacity : 4096;
        while (grown < length + n + 1) grown *= 2;
        char* bigger = static_cast<char*>(realloc(text, grown));
        if (bigger == nullptr) {
            failed = true;
            return false;
        }
        text = bigger;
        capacity = grown;
        return true;
    }
};

// Numbers are written in the C form ("0.500000") whatever locale the
// program has chosen.
class CNumberFormat {
public:
    CNumberFormat() : c(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))), previous(nullptr) {
        if (c != static_cast<locale_t>(0)) previous = uselocale(c);
    }
    ~CNumberFormat() {
        if (c != static_cast<locale_t>(0)) {
            uselocale(previous);
            freelocale(c);
        }
    }
    CNumberFormat(const CNumberFormat&) = delete;
    CNumberFormat& operator=(const CNumberFormat&) = delete;

private:
    locale_t c;
    locale_t previous;
};

// The first array of the first element of a map list.
template <typename T>
T* firstMapOf(ObjectLinkedList<ObjectLinkedList<T> >* maps) {
    return ListTools::first(ListTools::first(maps));
}

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The texture of slot k of a slot array; null for an empty slot.
SGI* textureIn(ObjectArrayList<SGIObject>* slots, int k) {
    SGIObject* reference = slots != nullptr ? slots->getObject(k) : nullptr;
    return reference != nullptr ? reference->texture : nullptr;
}

// True when the reader gets path back from one word: it is not empty and
// holds no quote (a word with a separator is written inside quotes).
bool writablePath(const String& path) {
    return path.data != nullptr && path.length > 0 && strchr(path.data, '"') == nullptr;
}

void addPathWord(TextBuffer& out, const String& path) {
    bool quoted = false;
    for (int i = 0; i < path.length; ++i) quoted = quoted || isSeparator(path.data[i]);
    if (quoted) out.add("\"");
    out.add(path.data);
    if (quoted) out.add("\"");
}

// The image of a surface in the first texture layer; -1 for none.
int imageOfSurface(LwoLoader& model, int surface) {
    IntArrayList* images = ListTools::first(model.surfaceImages);
    if (images == nullptr || surface < 0 || surface >= images->size) return -1;
    return images->getInt(surface);
}

// The colour of an untextured triangle, as a pixel 0x00RRGGBB: its surface's
// 0xRRGGBB00 moved down a byte, white for a surface without a colour.
int pixelColourOfSurface(LwoLoader& model, int surface) {
    IntArrayList* colours = ListTools::first(model.polygonColour);
    int colour = colours != nullptr && surface >= 0 && surface < colours->size ? colours->getInt(surface) : -1;
    if (colour == -1) return 0xFFFFFF;
    return static_cast<int>((static_cast<unsigned int>(colour) >> 8) & 0xFFFFFFu);
}

// The textures of the full file: the slots of the first texture layer
// whose texture has a path the reader gets back, each with a name line; a
// texture's number is the position of its name line.
class TextureLines {
public:
    explicit TextureLines(LwoLoader& model)
        : model(model),
          slots(ListTools::first(model.surfaceTextureLayers)),
          n(slots != nullptr ? slots->size : 0),
          line(n),
          lines(0) {
        line.clearBuffer(-1);
        for (int k = 0; k < n; ++k) {
            SGI* texture = textureIn(slots, k);
            if (texture != nullptr && writablePath(texture->getInternFileName())) line.setInt(lines++, k);
        }
    }

    int count() const { return lines; }
    int slotCount() const { return n; }
    // The number of slot k's texture; -1 when it has no name line.
    int numberOfSlot(int k) const { return line.getInt(k); }
    String pathOfSlot(int k) const { return textureIn(slots, k)->getInternFileName(); }
    // Whether slot k holds a texture with a path that has no name line: one
    // the reader would not get back (it holds a quote).
    bool unwrittenPathInSlot(int k) const {
        SGI* texture = textureIn(slots, k);
        return texture != nullptr && texture->path.length > 0 && line.getInt(k) < 0;
    }
    // The slot of model triangle t's texture: that of its surface's image;
    // -1 when it has none.
    int slotOfTriangle(int t) const {
        int image = imageOfSurface(model, model.textureIndex->getInt(t));
        return image >= 0 && image < n ? image : -1;
    }
    // The texture number of model triangle t: that of its slot, -1 when it
    // is drawn untextured.
    int numberOfTriangle(int t) const {
        int k = slotOfTriangle(t);
        return k >= 0 ? line.getInt(k) : -1;
    }

private:
    LwoLoader& model;
    ObjectArrayList<SGIObject>* slots;
    const int n;
    IntArrayList line;  // slot k's texture is number line[k]
    int lines;
};

// The texture, texture-coordinate, colour and bone sections of the full
// file. Every section is written; what the model lacks reads as 0.0, the
// surface colour and no texture.
void addDrawableSections(TextBuffer& out, LwoLoader& model, const IntArrayList& written, int p) {
    const TextureLines textures(model);
    out.add("TextureSize ");
    out.add(textures.count());
    out.line();
    for (int k = 0; k < textures.slotCount(); ++k) {
        if (textures.numberOfSlot(k) < 0) continue;
        out.add("TextureName");
        out.add(k + 1);
        out.add(" ");
        addPathWord(out, textures.pathOfSlot(k));
        out.line();
    }

    FloatArrayList* u1 = ListTools::first(model.u1Layers);
    FloatArrayList* v1 = ListTools::first(model.v1Layers);
    FloatArrayList* u2 = ListTools::first(model.u2Layers);
    FloatArrayList* v2 = ListTools::first(model.v2Layers);
    FloatArrayList* u3 = ListTools::first(model.u3Layers);
    FloatArrayList* v3 = ListTools::first(model.v3Layers);
    FloatArrayList* const coordinates[6] = {u1, v1, u2, v2, u3, v3};
    const char* const labels[6] = {"U1: ", " V1: ", " U2: ", " V2: ", " U3: ", " V3: "};
    for (int i = 0; i < p; ++i) {
        int t = written.getInt(i);
        int texture = textures.numberOfTriangle(t);
        int colour = texture >= 0 ? -1 : pixelColourOfSurface(model, model.textureIndex->getInt(t));
        out.add("Polygon");
        out.add(i + 1);
        out.line();
        for (int c = 0; c < 6; ++c) {
            out.add(labels[c]);
            out.add(coordinates[c] != nullptr ? coordinates[c]->getFloat(t) : 0.0f);
        }
        out.add(" Colour: ");
        out.add(colour);
        out.add(" Texture: ");
        out.add(texture);
        out.line();
    }

    FloatArrayList* weights = firstMapOf(model.vmapFloats3);
    IntArrayList* points = firstMapOf(model.vmapInts2);
    if (weights == nullptr || points == nullptr) return;
    out.add("BoneSize ");
    out.add(weights->size);
    out.line();
    for (int j = 0; j < weights->size; ++j) {
        out.add(points->getInt(j));
        out.add(" : ");
        out.add(weights->getFloat(j));
        out.line();
    }
}

// The points of the model: as many as all three coordinate lists hold.
int pointCount(LwoLoader& model) {
    return std::min(ListTools::sizeOf(model.vertexX),
                    std::min(ListTools::sizeOf(model.vertexY), ListTools::sizeOf(model.vertexZ)));
}

// The triangles the cache holds, counted; with written, notes there the
// model triangle of each written one. A triangle whose corners are not all
// points of the model would make the file unreadable; it is left out.
int writtenTriangles(LwoLoader& model, IntArrayList* written) {
    const int v = pointCount(model);
    const int corners = std::min(ListTools::sizeOf(model.corner1),
                                 std::min(ListTools::sizeOf(model.corner2), ListTools::sizeOf(model.corner3)));
    const int triangles = ListTools::sizeOf(model.textureIndex);
    int p = 0;
    for (int t = 0; t < triangles; ++t) {
        bool inside = t < corners;
        for (IntArrayList* corner : {model.corner1, model.corner2, model.corner3}) {
            int c = inside ? corner->getInt(t) : -1;
            inside = inside && c >= 0 && c < v;
        }
        if (!inside) continue;
        if (written != nullptr) written->setInt(t, p);
        ++p;
    }
    return p;
}

// Adds path to files unless a path of the same name is there already.
void addOnce(StringLinkedList& files, const String& path) {
    for (int f = 0; f < files.count; ++f) {
        if (sameName(files.getString(f), path)) return;
    }
    files.addLast(path);
}

}  // namespace

void LwoLoader::saveVertexList(int mode) {
    // A cache file that loads is kept, and the model is what it holds.
    if (readVertexList() == 1) return;
    writeVertexList(mode);
}

int LwoLoader::writeVertexList(int mode) {
    const String& path = mode == 1 ? vertexPath : vertexePath;
    if ((mode != 1 && mode != 2) || path.length == 0) return 2;
    int length = 0;
    char* text = vertexListText(mode, &length);
    if (text == nullptr) return 4;
    // The file writer puts the text in a new file of its own beside the
    // cache and renames it into place, so a reader never meets a half-written
    // cache, a write that fails leaves what was there, and two converters
    // into one cache leave one of their files whole.
    FileTools files;
    int status = files.writeFile(path.data, text, length);
    free(text);
    return status;
}

int LwoLoader::cacheTriangleCount() {
    return writtenTriangles(*this, nullptr);
}

void LwoLoader::cacheTextureFiles(StringLinkedList& files) {
    const TextureLines textures(*this);
    IntArrayList written(ListTools::sizeOf(textureIndex));
    const int p = writtenTriangles(*this, &written);
    // Texture number k is used when some written triangle is drawn with it.
    IntArrayList used(textures.count());
    for (int i = 0; i < p; ++i) {
        int number = textures.numberOfTriangle(written.getInt(i));
        if (number >= 0) used.setInt(1, number);
    }
    for (int k = 0; k < textures.slotCount(); ++k) {
        int number = textures.numberOfSlot(k);
        if (number < 0 || used.getInt(number) == 0) continue;
        addOnce(files, textures.pathOfSlot(k));
    }
}

void LwoLoader::cacheTexturesLeftOut(StringLinkedList& files) {
    const TextureLines textures(*this);
    IntArrayList written(ListTools::sizeOf(textureIndex));
    const int p = writtenTriangles(*this, &written);
    // Slot k is left out when some written triangle would be drawn with it.
    IntArrayList leftOut(textures.slotCount());
    for (int i = 0; i < p; ++i) {
        int k = textures.slotOfTriangle(written.getInt(i));
        if (k >= 0 && textures.unwrittenPathInSlot(k)) leftOut.setInt(1, k);
    }
    for (int k = 0; k < textures.slotCount(); ++k) {
        if (leftOut.getInt(k) == 0) continue;
        addOnce(files, textures.pathOfSlot(k));
    }
}

char* LwoLoader::vertexListText(int mode, int* length) {
    *length = 0;
    if (mode != 1 && mode != 2) return nullptr;
    CNumberFormat numbers;
    TextBuffer out;

    const int v = pointCount(*this);
    IntArrayList written(ListTools::sizeOf(textureIndex));
    const int p = writtenTriangles(*this, &written);

    out.add("VertexList");
    out.line();
    out.add("NumberOfPolygons: ");
    out.add(p);
    out.line();
    out.add("NumberOfVertices: ");
    out.add(v);
    out.line();
    for (int i = 0; i < p; ++i) {
        int t = written.getInt(i);
        out.add("Points");
        out.add(i + 1);
        out.line();
        out.add("Point1: ");
        out.add(corner1->getInt(t));
        out.add(" Point2: ");
        out.add(corner2->getInt(t));
        out.add(" Point3: ");
        out.add(corner3->getInt(t));
        out.line();
    }
    for (int i = 0; i < v; ++i) {
        out.add("Vertex");
        out.add(i + 1);
        out.line();
        out.add("X: ");
        out.add(vertexX->getFloat(i));
        out.add(" Y: ");
        out.add(vertexY->getFloat(i));
        out.add(" Z: ");
        out.add(vertexZ->getFloat(i));
        out.line();
    }
    if (mode == 2) addDrawableSections(out, *this, written, p);
    return out.take(length);
}
