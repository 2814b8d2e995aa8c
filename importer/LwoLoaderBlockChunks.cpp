// LwoLoader: the texture blocks of LWO2 surfaces and the images they use.
//
// A block ("BLOK") opens with a header naming the surface channel it feeds;
// an image-map header ("IMAP") makes that channel the current texture layer
// (imageMapName). The block's attributes, and those of its texture map
// ("TMAP"), go to the current layer's slot of the surface being read. The
// images are the top-level "CLIP" chunks, numbered from 0 in reading order.
#include "assets/LwoLoader.h"

#include "foundation/BinaryInput.h"
#include "foundation/StringLinkedList.h"
#include "importer/ListTools.h"

namespace {

// Degrees from the radians of a rotation: 180 / 3.14, so that the
// conversion back with 3.14 / 180 gives the angle read.
const float kDegreesPerRadian = 57.32484f;

}  // namespace

int LwoLoader::computeChunkBLOK(String& id, int size) {
    if (!chunkIs(id, "BLOK") || lwo2Mode == 0) return 0;
    blockCount = size;
    blockFlag = 1;
    return 1;
}

int LwoLoader::computeChunkTMAP(String& id, int) {
    if (!chunkIs(id, "TMAP") || lwo2Mode == 0) return 0;
    textureMapFlag = 1;
    return 1;
}

int LwoLoader::computeChunkIMAP(String& id, int size) {
    if (!chunkIs(id, "IMAP") || lwo2Mode == 0 || lwoInput == nullptr) return 0;
    imageMapSeen = 1;
    BinaryInput* in = lwoInput;
    const int end = in->cursor + availableBytes(size);
    imageMapName = String();
    // The ordinal, then the header's sub-chunks: the channel names the layer.
    readPaddedName();
    while (in->cursor + 6 <= end) {
        char subId[5] = {0, 0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) subId[i] = in->getChar();
        int length = in->getShort() & 0xFFFF;
        int next = in->cursor + length + (length & 1);
        if (chunkIs(String(subId), "CHAN") && in->cursor + length <= end) {
            // The channel's characters, up to a NUL.
            int characters = 0;
            while (characters < length && in->getInternBuffer()[in->cursor + characters] != 0) ++characters;
            imageMapName.setString(in->getInternBuffer() + in->cursor, characters);
        }
        if (next > end) break;
        in->setInternBufferPosition(next);
    }
    in->setInternBufferPosition(end);
    addTextureLayer(imageMapName);
    return 1;
}

int LwoLoader::computeChunkIMAG(String& id, int) {
    if (!chunkIs(id, "IMAG") || lwoInput == nullptr) return 0;
    // The image number counts from 1; 0 is no image.
    int image = readIndex();
    IntArrayList* images = ListTools::named(surfaceImages, imageMapName);
    if (images != nullptr && image >= 0) images->setInt(image - 1, currentSurface);
    return 1;
}

int LwoLoader::computeChunkPROJ(String& id, int) {
    if (!chunkIs(id, "PROJ") || lwoInput == nullptr || currentSurface >= surfaceCount) return 0;
    IntArrayList* projections = ListTools::named(surfaceProjections, imageMapName);
    if (projections != nullptr) projections->setInt(0, currentSurface);
    // 0 planar .. 5 UV map become 1 .. 6; anything else no projection.
    int projection = lwoInput->getShort();
    if (projections != nullptr && projection >= 0 && projection <= 5) {
        projections->setInt(projection + 1, currentSurface);
    }
    return 1;
}

int LwoLoader::computeChunkAXIS(String& id, int) {
    if (!chunkIs(id, "AXIS") || lwoInput == nullptr || currentSurface >= surfaceCount) return 0;
    int axis = lwoInput->getShort();
    IntArrayList* axes = ListTools::named(textureAxis, imageMapName);
    if (axes != nullptr) axes->setInt(axis + 1, currentSurface);
    return 1;
}

int LwoLoader::readBlockValue(String& id, const char* name, ObjectLinkedList<FloatArrayList>* lists) {
    if (!chunkIs(id, name) || lwoInput == nullptr || currentSurface >= surfaceCount) return 0;
    float value = lwoInput->getFloat();
    FloatArrayList* values = ListTools::named(lists, imageMapName);
    if (values != nullptr) values->setFloat(value, currentSurface);
    lwoInput->getShort();  // envelope
    return 1;
}

int LwoLoader::computeChunkWRPW(String& id, int) {
    return readBlockValue(id, "WRPW", textureParameter0);
}

int LwoLoader::computeChunkWRPH(String& id, int) {
    return readBlockValue(id, "WRPH", textureParameter1);
}

int LwoLoader::readBlockVector(String& id, const char* name, ObjectLinkedList<FloatArrayList>* xs,
                               ObjectLinkedList<FloatArrayList>* ys, ObjectLinkedList<FloatArrayList>* zs,
                               float scale) {
    if (!chunkIs(id, name) || lwoInput == nullptr || currentSurface >= surfaceCount) return 0;
    FloatArrayList* lists[3] = {ListTools::named(xs, imageMapName), ListTools::named(ys, imageMapName), ListTools::named(zs, imageMapName)};
    for (FloatArrayList* list : lists) {
        float value = lwoInput->getFloat() * scale;
        if (list != nullptr) list->setFloat(value, currentSurface);
    }
    lwoInput->getShort();  // envelope
    return 1;
}

int LwoLoader::computeChunkCNTR(String& id, int size) {
    // The centre is read only into a layer that has all three lists.
    if (ListTools::named(textureCentreX, imageMapName) == nullptr || ListTools::named(textureCentreY, imageMapName) == nullptr ||
        ListTools::named(textureCentreZ, imageMapName) == nullptr) {
        return 0;
    }
    (void)size;
    return readBlockVector(id, "CNTR", textureCentreX, textureCentreY, textureCentreZ, 1.0f);
}

int LwoLoader::computeChunkSIZE(String& id, int) {
    return readBlockVector(id, "SIZE", textureSizeX, textureSizeY, textureSizeZ, 1.0f);
}

int LwoLoader::computeChunkROTA(String& id, int) {
    if (lwo2Mode == 0) return 0;
    return readBlockVector(id, "ROTA", textureRotationX, textureRotationY, textureRotationZ, kDegreesPerRadian);
}

int LwoLoader::computeChunkCLIP(String& id, int size) {
    if (!chunkIs(id, "CLIP") || lwoInput == nullptr) return 0;
    BinaryInput* in = lwoInput;
    const int end = in->cursor + availableBytes(size);
    in->getInt();  // the clip's index: images are numbered in reading order
    // The still image's file name; other clips (sequences, animations) have
    // none, and keep their place in the numbering with the empty name.
    String name;
    if (in->cursor + 6 <= end) {
        char subId[5] = {0, 0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) subId[i] = in->getChar();
        in->getShort();  // its length
        if (chunkIs(String(subId), "STIL")) name = String(readPaddedName());
    }
    name = imageBaseNameOf(name);
    if (imagePaths != nullptr && imageNames != nullptr) {
        imagePaths->addLast(texturePathOf(name));
        imageNames->addLast(name);
    }
    return 1;
}
