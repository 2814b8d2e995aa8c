// LwoLoader: the importer's lists and the reading helpers every chunk reader
// shares.
#include "assets/LwoLoader.h"

#include <cstdlib>
#include <cstring>

#include "assets/SGIObject.h"
#include "foundation/AllocationFailures.h"
#include "foundation/BinaryInput.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringElement.h"
#include "foundation/StringLinkedList.h"
#include "foundation/StringTools.h"

namespace {

template <typename T>
void renew(T*& field) {
    delete field;
    field = new T();
}

// A map list holding its one element "COLR", an empty list of maps.
template <typename Inner>
void renewMapList(ObjectLinkedList<Inner>*& field) {
    renew(field);
    field->addLast(new Inner(), String("COLR"));
}

}  // namespace

void LwoLoader::init() {
    renew(surfaceNames);
    renew(partNames);
    renew(layerNames);

    renew(modelTextures);
    renew(textureLayerIndices);
    renew(textureLayerInts);
    renew(textureLayerImages);

    // Per-layer UV map names are made with the surface lists.
    delete vertexMapNames;
    vertexMapNames = nullptr;

    // The order of the map lists' elements is the order of their creation.
    renewMapList(vmapFloats1);
    renewMapList(vmapFloats2);
    renewMapList(vmapInts1);
    renewMapList(vmapFloats3);
    renewMapList(vmapInts2);
    renewMapList(vmapNames);
    renewMapList(vmapColours1);
    renewMapList(vmapColours2);
    renewMapList(vmadNames);
    renewMapList(rgbVmadNames);
    renewMapList(rgbVmadInts1);
    renewMapList(vmadFloats1);
    renewMapList(vmadFloats2);
    renewMapList(vmadInts1);
    renewMapList(vmadInts2);
    renewMapList(rgbVmadInts2);
    renewMapList(rgbVmadInts3);

    renew(surfaceVertexColours);
    // The index of the UV maps belongs to the maps just replaced.
    delete uvFirstEntries;
    uvFirstEntries = nullptr;
    polygonsCutShort = 0;
}

char* LwoLoader::readPaddedName() {
    if (lwoInput == nullptr) return nullptr;
    char* name = lwoInput->getWord();
    if (name == nullptr) return nullptr;
    // Name and NUL take an even number of bytes: an even length has a pad.
    if (strlen(name) % 2 == 0) lwoInput->getChar();
    return name;
}

int LwoLoader::readIndex() {
    if (lwoInput == nullptr) return -1;
    int first = lwoInput->getShortButGoNotFoward();
    if (!lwoInput->getBinaryStatus()) return -1;
    if (lwo2Mode != 0 && (first & 0xFF00) == 0xFF00) {
        int wide = lwoInput->getInt();
        return lwoInput->getBinaryStatus() ? wide & 0x00FFFFFF : -1;
    }
    return lwoInput->getShort() & 0xFFFF;
}

int LwoLoader::peekIndex() {
    if (lwoInput == nullptr) return -1;
    int cursor = lwoInput->cursor;
    int counter = lwoInput->charCounter;
    int index = readIndex();
    lwoInput->cursor = cursor;
    lwoInput->charCounter = counter;
    return index;
}

int LwoLoader::availableBytes(int size) {
    if (lwoInput == nullptr || size <= 0) return 0;
    int left = lwoInput->getInternBufferSize() - lwoInput->cursor;
    if (left < 0) left = 0;
    return size < left ? size : left;
}

unsigned int LwoLoader::packColour(float red, float green, float blue, float alpha) {
    const float components[4] = {red, green, blue, alpha};
    unsigned int colour = 0;
    for (float c : components) {
        unsigned int byte = 0;
        if (c > 1.0f) {
            byte = 255;
        } else if (c > 0.0f) {
            byte = static_cast<unsigned int>(static_cast<double>(c) * 255.0);
        }
        colour = (colour << 8) | byte;
    }
    return colour;
}

bool LwoLoader::chunkIs(const String& id, const char* name) {
    StringTools tools;
    return tools.compareString(id.data, name) != 0;
}

const char** LwoLoader::textsOf(StringLinkedList* list, int* count) {
    *count = 0;
    if (list == nullptr || list->count <= 0) return nullptr;
    const char** texts = static_cast<const char**>(malloc(sizeof(const char*) * static_cast<size_t>(list->count)));
    if (texts == nullptr) {
        AllocationFailures::note();
        return nullptr;
    }
    StringElement* element = list->head;
    int n = 0;
    while (n < list->count && element != nullptr) {
        texts[n++] = element->value != nullptr ? element->value->data : nullptr;
        element = element->next;
    }
    *count = n;
    return texts;
}
