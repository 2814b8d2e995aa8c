// The diagnostic listings of the shared textures and models.
#include <inttypes.h>
#include <stdio.h>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "engine/Engine3d.h"
#include "engine/ListingFile.h"

namespace {

// A byte count in decimal, every digit of it.
String decimal(int64_t value) {
    char text[24];
    snprintf(text, sizeof(text), "%" PRId64, value);
    return String(text);
}

// The sort of the use-count lines works on the list's order entries, which
// must name the nodes 0..n-1 before it starts.
void resetOrder(ObjectLinkedList<String>& list) {
    list.order->removeAllInts();
    for (int i = 0; i < list.count; ++i) list.order->addLast(i);
}

// The lines in ascending value order of their keys (decimal use counts:
// numeric order), moving only order entries: one partition, then each side.
void sortByUseCount(ObjectLinkedList<String>& lines) {
    resetOrder(lines);
    int last = lines.count - 1;
    if (last < 1) return;
    int pivot = lines.partitionValueOrderNoMove(0, last, 1);
    lines.sortLargestValueOrderNoMove(0, pivot - 1, 1);
    lines.sortLargestValueOrderNoMove(pivot + 1, last, 1);
}

// A listing with one line per element of list, in list order: the text
// nameOf gives for it (none for an empty text).
template <typename T, typename NameOf>
void writeNames(const char* path, ObjectLinkedList<T>* list, NameOf nameOf) {
    ListingFile listing(path);
    listing.start("");
    if (list == nullptr) return;
    ObjectElement<T>* node = list->head;
    for (int i = 0; i < list->count && node != nullptr; ++i, node = node->next) {
        if (node->object != nullptr) listing.appendLine(nameOf(*node->object));
    }
}

}  // namespace

void Engine3d::writeAllTextures() {
    writeNames("data/AllTextures.doc", textureList, [](SGI& texture) { return texture.getInternFileName(); });
}

void Engine3d::writeAllLWO() {
    writeNames("data/AllLwo.doc", lwoList, [](LwoLoader& model) { return model.modelName; });
}

void Engine3d::printNumberOfTexturesUsedToFile() {
    ListingFile listing("data/numberOfTimesUsedTexture.doc");
    listing.start("Start");
    // Sizes and their total in 64 bits: a large image's width x height x 4
    // does not fit an int, and the total of many never would.
    int64_t total = 0;
    ObjectLinkedList<String> lines;
    if (textureList != nullptr) {
        ObjectElement<SGI>* node = textureList->head;
        for (int i = 0; i < textureList->count && node != nullptr; ++i, node = node->next) {
            SGI* texture = node->object;
            if (texture == nullptr) continue;
            int64_t size = static_cast<int64_t>(texture->getWidth()) * texture->getHeight() * 4;
            total += size;
            String count(texture->getTimesUsed());
            // The placeholder "NULL" has no path: its line starts with the blank.
            String line = texture->getInternFileName() + " " + count + " " + decimal(size);
            lines.addLast(new String(line), count);
        }
    }
    sortByUseCount(lines);
    for (int k = 0; k < lines.count; ++k) {
        String* line = lines.getObject(lines.order->getInt(k));
        if (line != nullptr) listing.appendLine(*line);
    }
    listing.appendLine(decimal(total));
}
