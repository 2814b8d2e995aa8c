// LwoLoader: texture layers, the textures of the model's images, and the
// texture set read from a chunk container.
//
// A texture layer is one surface channel ("COLR", "BUMP" ...): every
// per-layer list holds an element under the layer's name with a slot per
// surface (as many as there were when the layer was made), and
// surfaceTextureLayers one with a slot per image, each holding a reference
// to that image's texture.
#include "assets/LwoLoader.h"

#include <cstdlib>
#include <initializer_list>

#include "assets/Loader.h"
#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "foundation/Binary.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"
#include "importer/ListTools.h"

namespace {

template <typename T>
void addList(ObjectLinkedList<T>* lists, T* list, const String& name) {
    if (lists != nullptr) {
        lists->addLast(list, name);
    } else {
        delete list;
    }
}

// The number of chunks of type in binary.
int chunksOf(const Binary& binary, int type) {
    int n = 0;
    unsigned long long offset = 0;
    int chunkType = 0;
    unsigned int length = 0;
    while (binary.chunkAt(offset, &chunkType, &length)) {
        if (chunkType == type) ++n;
        offset += 5ull + length;
    }
    return n;
}

// count cut to 0..limit.
int bounded(int count, int limit) {
    if (count < 0 || limit < 0) return 0;
    return count < limit ? count : limit;
}

}  // namespace

int LwoLoader::addTextureLayer(String name) {
    if (surfaceTextureLayers == nullptr) return 0;
    if (surfaceTextureLayers->getObject(name) != nullptr) return 0;
    if (layerNames != nullptr) layerNames->addLast(name);
    int images = imagePaths != nullptr ? imagePaths->count : 0;
    surfaceTextureLayers->addLast(new ObjectArrayList<SGIObject>(images), name);

    const int n = surfaceCount;
    IntArrayList* noImages = new IntArrayList(n);
    noImages->clearBuffer(-1);
    addList(surfaceImages, noImages, name);
    for (ObjectLinkedList<FloatArrayList>* lists : {textureParameter0, textureParameter1})
        addList(lists, new FloatArrayList(n), name);
    for (ObjectLinkedList<IntArrayList>* lists : {textureWrapX, textureWrapY, textureAxis, surfaceProjections})
        addList(lists, new IntArrayList(n), name);
    for (ObjectLinkedList<FloatArrayList>* lists :
         {textureCentreX, textureCentreY, textureCentreZ, textureSizeX, textureSizeY, textureSizeZ, textureRotationX,
          textureRotationY, textureRotationZ}) {
        addList(lists, new FloatArrayList(n), name);
    }
    addList(vertexMapNames, new StringArrayList(n), name);
    return 1;
}

void LwoLoader::setUpTextureSurfaces() {
    if (imagePaths == nullptr || surfaceTextureLayers == nullptr || layerNames == nullptr) return;
    int images = 0;
    const char** paths = textsOf(imagePaths, &images);
    SGI* empty = textureList != nullptr ? textureList->getObject(String("NULL")) : nullptr;
    // The layers by position; each takes every image.
    for (int i = 0; i < layerNames->count; ++i) {
        ObjectArrayList<SGIObject>* slots = surfaceTextureLayers->getObject(i);
        if (slots == nullptr) continue;
        for (int j = 0; j < images; ++j) {
            String path(paths[j]);
            // A slot holds its reference; an image past the layer's slots
            // (read after the layer was made) has none in this layer.
            const bool hasSlot = j < slots->size;
            if (hasNoName(path)) {
                if (empty != nullptr && hasSlot) slots->setObject(new SGIObject(empty), j);
                continue;
            }
            if (textureList == nullptr) continue;
            SGI* texture = textureList->getObject(path);
            if (texture == nullptr) {
                // A record of the path without pixels; LWOB layers give their
                // number as the texture's mode.
                texture = textureList->addLast(new SGI(path, screenHandler, lwo2Mode != 0 ? 0 : i), path);
            }
            if (modelTextures != nullptr && modelTextures->getObject(path) == nullptr) {
                modelTextures->addLast(new SGIObject(texture), path);
            }
            if (hasSlot) slots->setObject(new SGIObject(texture), j);
        }
    }
    free(paths);
}

int LwoLoader::existElseLoad(Binary* binary) {
    ListTools::release(textureSetSlots);
    ListTools::release(textureSetGroups);
    ListTools::release(textureSetHalfSizes);
    ListTools::release(textureSetList);
    if (binary == nullptr) return 0;
    // Every count is bounded by the chunks the container holds.
    const int ints = chunksOf(*binary, BinaryChunkInt);
    const int strings = chunksOf(*binary, BinaryChunkString);

    const int paths = bounded(binary->getInt(1), strings);
    ObjectLinkedList<SGIObject>* references = new ObjectLinkedList<SGIObject>();
    binary->resetInternIndexForString();
    for (int k = 0; k < paths; ++k) {
        String path = binary->getString();
        binary->internIndexForwardForString();
        SGI* texture = textureList != nullptr ? textureList->getObject(path) : nullptr;
        if (texture == nullptr && textureList != nullptr) {
            String texturePath = Loader::leavesItsFolder(path) ? String() : path;
            texture = textureList->addLast(new SGI(texturePath, screenHandler, 0), path);
        }
        references->addLast(new SGIObject(texture), path);
    }

    const int slotCount = bounded(binary->getInt(2), ints - 3);
    ObjectArrayList<SGIObject>* slots = new ObjectArrayList<SGIObject>(slotCount);
    SGI* empty = textureList != nullptr ? textureList->getObject(String("NULL")) : nullptr;
    binary->resetInternIndexForInt();
    for (int i = 0; i < 3; ++i) binary->internIndexForwardForInt();
    int left = ints - 3;
    for (int k = 0; k < slotCount; ++k, --left) {
        int value = binary->getInt();
        binary->internIndexForwardForInt();
        SGIObject* reference = value >= 0 ? references->getObject(value) : nullptr;
        if (value == -1 && empty != nullptr) {
            slots->setObject(new SGIObject(empty), k);
        } else if (reference != nullptr && reference->texture != nullptr) {
            slots->setObject(new SGIObject(reference->texture), k);
        }
    }

    const int groupCount = bounded(binary->getInt(), left - 1);
    binary->internIndexForwardForInt();
    left -= 1;
    ObjectArrayList<IntArrayList>* groups = new ObjectArrayList<IntArrayList>();
    IntArrayList* halves = new IntArrayList(groupCount);
    for (int g = 0; g < groupCount; ++g) {
        int values = bounded(binary->getInt(), left - 1);
        binary->internIndexForwardForInt();
        left -= 1 + values;
        IntArrayList* group = new IntArrayList(values);
        for (int c = 0; c < values; ++c) {
            group->setInt(binary->getInt(), c);
            binary->internIndexForwardForInt();
        }
        groups->addLast(group);
        halves->setInt(values / 2, g);
    }
    textureSetList = references;
    textureSetSlots = slots;
    textureSetGroups = groups;
    textureSetHalfSizes = halves;
    return 1;
}
