// LwoLoader: the channel pointers of the pre-cache modes.
//
// The three channel lists (textureLayerIndices, textureLayerInts,
// textureLayerImages) hold per surface channel ("TRAN", "LUMI", "BUMP", or
// any name for the first one) entries by kind; preCachLwo points the cached
// pointers at the "Texture" entries of the channels the pre-cache mode
// (channelDefault) selects. It creates and frees nothing.
#include "assets/LwoLoader.h"

#include "assets/SGIObject.h"
#include "importer/ListTools.h"

namespace {

template <typename T>
T* find(ObjectLinkedList<T>* list, const char* name) {
    return list != nullptr ? list->getObject(String(name)) : nullptr;
}

template <typename T>
T* textureOf(ObjectLinkedList<T>* channel) {
    return find(channel, "Texture");
}

}  // namespace

void LwoLoader::preCachLwo() {
    const int mode = channelDefault;
    const bool lumi = mode == -4 || mode == -6 || mode == -9;
    if (mode < -1 && mode != -5 && mode != -7 && !lumi) return;

    cachedLayerLists = textureOf(ListTools::first(textureLayerIndices));
    cachedLayerIndices = textureOf(ListTools::first(textureLayerInts));
    cachedTextures = textureOf(ListTools::first(textureLayerImages));

    if (mode == -7) cachedSecondTextures = textureOf(find(textureLayerImages, "TRAN"));
    if (!lumi) return;
    ObjectLinkedList<ObjectArrayList<SGIObject> >* luminosity = find(textureLayerImages, "LUMI");
    if (luminosity == nullptr) return;
    ObjectArrayList<SGIObject>* second = textureOf(luminosity);
    cachedSecondTextures = second != nullptr ? second : cachedTextures;
    ObjectLinkedList<ObjectArrayList<SGIObject> >* bump = find(textureLayerImages, "BUMP");
    if (bump != nullptr) cachedBumpTextures = textureOf(bump);
    if (mode != -9) return;
    ObjectLinkedList<ObjectArrayList<SGIObject> >* transparency = find(textureLayerImages, "TRAN");
    if (transparency != nullptr) cachedTransparencyTextures = textureOf(transparency);
}
