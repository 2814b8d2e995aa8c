#include "assets/TextureTable.h"

#include <cstddef>

TextureTable::TextureTable()
    : textures(nullptr), count(0), capacity(0), source(nullptr), sourceCount(0), sourceHead(nullptr),
      sourceTail(nullptr) {}

TextureTable::~TextureTable() { delete[] textures; }

bool TextureTable::upToDate(const ObjectLinkedList<SGI>* list) const {
    if (list != source) return false;
    if (list == nullptr) return true;
    return list->count == sourceCount && list->head == sourceHead && list->tail == sourceTail;
}

void TextureTable::update(ObjectLinkedList<SGI>* list) {
    if (upToDate(list)) return;
    source = list;
    count = 0;
    sourceCount = 0;
    sourceHead = nullptr;
    sourceTail = nullptr;
    if (list == nullptr || list->count <= 0) return;

    if (list->count > capacity) {
        // Grow ahead of the list, which grows one texture at a time.
        int room = capacity > 0 ? capacity : 16;
        while (room < list->count) room = room <= 0x3fffffff ? room * 2 : list->count;
        SGI** grown = new SGI*[static_cast<size_t>(room)];
        delete[] textures;
        textures = grown;
        capacity = room;
    }
    ObjectElement<SGI>* node = list->head;
    for (int i = 0; i < list->count && node != nullptr; ++i, node = node->next) textures[count++] = node->object;
    sourceCount = list->count;
    sourceHead = list->head;
    sourceTail = list->tail;
}
