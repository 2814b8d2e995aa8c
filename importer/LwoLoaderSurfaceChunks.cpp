// LwoLoader: the sub-chunks of a surface that both layouts share (colour,
// specularity, transparency, smoothing) and the LWOB texture description.
//
// The surface values go to the slot of the surface being read
// (currentSurface). The LWOB texture readers address the texture layer at
// position currentChannel (0 colour, set by CTEX; 1 bump, set by BTEX) and
// store at the cursor of the layer's list, which the caller moves to the
// surface being read.
#include "assets/LwoLoader.h"

#include "assets/Loader.h"
#include "foundation/BinaryInput.h"
#include "foundation/StringLinkedList.h"
#include "foundation/StringTools.h"
#include "importer/ListTools.h"

namespace {

// True when list exists and its cursor names a surface slot.
template <typename T>
bool cursorBelow(T* list, int surfaceCount) {
    return list != nullptr && list->getInternIndex() < surfaceCount;
}

// Projection code of an LWOB texture type name: 0 for any other type.
int projectionOf(const char* type) {
    StringTools tools;
    if (tools.compareString(type, "Planar Image Map")) return 1;
    if (tools.compareString(type, "Cylindrical Image Map")) return 2;
    if (tools.compareString(type, "Spherical Image Map")) return 3;
    return 0;
}

}  // namespace

int LwoLoader::computeChunkCOLR(String& id, int) {
    if (!chunkIs(id, "COLR") || lwoInput == nullptr) return 0;
    IntArrayList* colours = ListTools::first(polygonColour);
    if (colours == nullptr || currentSurface >= surfaceCount) return 0;
    int colour;
    if (lwo2Mode != 0) {
        float red = lwoInput->getFloat();
        float green = lwoInput->getFloat();
        float blue = lwoInput->getFloat();
        colour = static_cast<int>(packColour(red, green, blue, 0.0f));
        lwoInput->getShort();  // envelope
    } else {
        // Red, green, blue and a pad byte.
        colour = lwoInput->getInt();
    }
    colours->setInt(colour, currentSurface);
    return 1;
}

int LwoLoader::readSurfaceValue(String& id, const char* name, ObjectLinkedList<FloatArrayList>* lists) {
    if (!chunkIs(id, name) || lwoInput == nullptr || lwo2Mode == 0) return 0;
    FloatArrayList* values = ListTools::first(lists);
    if (values == nullptr || currentSurface >= surfaceCount) return 0;
    values->setFloat(lwoInput->getFloat(), currentSurface);
    lwoInput->getShort();  // envelope
    return 1;
}

int LwoLoader::computeChunkSPEC(String& id, int) {
    return readSurfaceValue(id, "SPEC", surfaceSpecular);
}

int LwoLoader::computeChunkTRAN(String& id, int) {
    return readSurfaceValue(id, "TRAN", surfaceTransparency);
}

int LwoLoader::computeChunkVTRN(String& id, int) {
    if (!chunkIs(id, "VTRN") || lwoInput == nullptr) return 0;
    FloatArrayList* values = ListTools::first(surfaceTransparency);
    if (!cursorBelow(values, surfaceCount)) return 0;
    values->setFloat(lwoInput->getFloat());
    return 1;
}

int LwoLoader::computeChunkFLAG(String& id, int) {
    if (!chunkIs(id, "FLAG") || lwoInput == nullptr || lwo2Mode != 0) return 0;
    if (surfaceFlags == nullptr || currentSurface >= surfaceCount) return 0;
    int flags = lwoInput->getShort();
    surfaceFlags->setInt((flags >> 2) & 1, currentSurface);
    return 1;
}

int LwoLoader::computeChunkSMAN(String& id, int) {
    if (!chunkIs(id, "SMAN") || lwoInput == nullptr || lwo2Mode == 0) return 0;
    if (surfaceFlags == nullptr || currentSurface >= surfaceCount) return 0;
    lwoInput->getFloat();  // the smoothing angle: every smoothed surface is smoothed fully
    surfaceFlags->setInt(1, currentSurface);
    return 1;
}

int LwoLoader::readTextureType(String& id, const char* name, int layer) {
    if (!chunkIs(id, name) || lwoInput == nullptr) return 0;
    IntArrayList* projections = ListTools::at(surfaceProjections, layer);
    if (!cursorBelow(projections, surfaceCount)) return 0;
    char* type = readPaddedName();
    currentChannel = layer;
    projections->setInt(projectionOf(type));
    return 1;
}

int LwoLoader::computeChunkCTEX(String& id, int) {
    return readTextureType(id, "CTEX", 0);
}

int LwoLoader::computeChunkBTEX(String& id, int) {
    return readTextureType(id, "BTEX", 1);
}

int LwoLoader::readTextureVector(String& id, const char* name, ObjectLinkedList<FloatArrayList>* xs,
                                 ObjectLinkedList<FloatArrayList>* ys, ObjectLinkedList<FloatArrayList>* zs) {
    if (!chunkIs(id, name) || lwoInput == nullptr) return 0;
    FloatArrayList* x = ListTools::at(xs, currentChannel);
    if (!cursorBelow(x, surfaceCount)) return 0;
    FloatArrayList* y = ListTools::at(ys, currentChannel);
    FloatArrayList* z = ListTools::at(zs, currentChannel);
    x->setFloat(lwoInput->getFloat());
    float valueY = lwoInput->getFloat();
    float valueZ = lwoInput->getFloat();
    if (y != nullptr) y->setFloat(valueY);
    if (z != nullptr) z->setFloat(valueZ);
    return 1;
}

int LwoLoader::computeChunkTCTR(String& id, int) {
    return readTextureVector(id, "TCTR", textureCentreX, textureCentreY, textureCentreZ);
}

int LwoLoader::computeChunkTSIZ(String& id, int) {
    return readTextureVector(id, "TSIZ", textureSizeX, textureSizeY, textureSizeZ);
}

int LwoLoader::computeChunkTFLG(String& id, int) {
    if (!chunkIs(id, "TFLG") || lwoInput == nullptr) return 0;
    IntArrayList* axes = ListTools::at(textureAxis, currentChannel);
    if (!cursorBelow(axes, surfaceCount)) return 0;
    int flags = lwoInput->getShort();
    int axis = 4;  // none
    if (flags & 4) {
        axis = 3;
    } else if (flags & 2) {
        axis = 2;
    } else if (flags & 1) {
        axis = 1;
    }
    axes->setInt(axis);
    return 1;
}

int LwoLoader::computeChunkTWRP(String& id, int) {
    if (!chunkIs(id, "TWRP") || lwoInput == nullptr) return 0;
    IntArrayList* widths = ListTools::at(textureWrapX, currentChannel);
    if (!cursorBelow(widths, surfaceCount)) return 0;
    IntArrayList* heights = ListTools::at(textureWrapY, currentChannel);
    widths->setInt(lwoInput->getShort());
    int height = lwoInput->getShort();
    if (heights != nullptr) heights->setInt(height);
    return 1;
}

int LwoLoader::readTextureParameter(String& id, const char* name, ObjectLinkedList<FloatArrayList>* lists) {
    if (!chunkIs(id, name) || lwoInput == nullptr) return 0;
    FloatArrayList* values = ListTools::at(lists, currentChannel);
    if (!cursorBelow(values, surfaceCount)) return 0;
    values->setFloat(lwoInput->getFloat());
    return 1;
}

int LwoLoader::computeChunkTFP0(String& id, int) {
    return readTextureParameter(id, "TFP0", textureParameter0);
}

int LwoLoader::computeChunkTFP1(String& id, int) {
    return readTextureParameter(id, "TFP1", textureParameter1);
}

int LwoLoader::computeChunkTIMG(String& id, int) {
    if (!chunkIs(id, "TIMG") || lwoInput == nullptr) return 0;
    String name = imageBaseNameOf(String(readPaddedName()));
    if (imagePaths != nullptr) imagePaths->addLast(texturePathOf(name));
    return 1;
}

// Object files name their images with either separator, with or without a
// folder and an extension ("uvtest.png", "Images/wood"); each keeps its own
// name. Only a name ending in a separator has none, and it still takes its
// place in the image numbering.
String LwoLoader::imageBaseNameOf(const String& fileName) {
    String name(fileName);
    name.cutTheFolder();
    if (name.stringTools.backFind(name.data, '.') >= 0) name.cutTheBegining('.');
    // A name that climbs out of the texture folder gets the empty name.
    if (name.length == 0 || Loader::leavesItsFolder(name)) return String();
    return name;
}

String LwoLoader::texturePathOf(const String& baseName) {
    String path("data/texturer/");
    path += baseName;
    path += ".rgb";
    return path;
}
