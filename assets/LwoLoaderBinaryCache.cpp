// LwoLoader: the binary model cache file (".vertbin"), written after a text
// model file is read and read in its place on later loads.
//
// The file is a Binary container of int (type 1), float (type 0) and text
// (type 2) chunks in this order:
//   int V, int P, P x (int a, b, c), V x (float x, y, z), int T,
//   T x text path, P x (float uA, vA, uB, vB, uC, vC, int colour, int texture),
//   int bone flag (1 with bones, else 0), and with bones int N, then
//   N x (int vertex index, float weight).
// It is read through the container's three cursors, one per chunk type.
#include "assets/LwoLoader.h"

#include "assets/ModelCacheContent.h"
#include "foundation/Binary.h"

namespace {

const unsigned int kChunkHeader = 5;  // type byte + 4-byte length

struct ChunkCounts {
    long long ints = 0;
    long long floats = 0;
    long long texts = 0;
};

// Walks the chunks and counts them by type. False when the buffer is not a
// sequence of whole chunks the writer can have made: a length running past
// the end, bytes left after the last chunk, a type other than int, float or
// text, an int or float that is not 4 bytes, or a text without its NUL.
bool countChunks(const Binary& binary, ChunkCounts* counts) {
    if (binary.data == nullptr) return false;
    unsigned long long at = 0;
    while (at < binary.length) {
        int type;
        unsigned int len;
        if (!binary.chunkAt(at, &type, &len)) return false;
        const char* payload = binary.data + at + kChunkHeader;
        switch (type) {
            case BinaryChunkInt:
                if (len != 4) return false;
                ++counts->ints;
                break;
            case BinaryChunkFloat:
                if (len != 4) return false;
                ++counts->floats;
                break;
            case BinaryChunkString:
                if (len == 0 || payload[len - 1] != 0) return false;
                ++counts->texts;
                break;
            default:
                return false;
        }
        at += kChunkHeader + len;
    }
    return true;
}

int nextInt(Binary& binary) {
    int value = binary.getInt();
    binary.internIndexForwardForInt();
    return value;
}

float nextFloat(Binary& binary) {
    float value = binary.getFloat();
    binary.internIndexForwardForFloat();
    return value;
}

String nextText(Binary& binary) {
    String text = binary.getString();
    binary.internIndexForwardForString();
    // An empty path is always the null text, however the file gives it.
    if (text.length == 0) return String();
    return text;
}

// A text chunk for every path, so the n-th chunk is always the n-th path: an
// empty path gets a chunk holding only the NUL (addString adds nothing for it).
void addPath(Binary& binary, const String& path) {
    if (path.length > 0) {
        binary.addString(path);
        return;
    }
    char* nul = binary.appendChunk(BinaryChunkString, 1);
    if (nul != nullptr) *nul = 0;
}

}  // namespace

int LwoLoader::readBinList() {
    Binary binary;
    int status = binary.readFile(vertbinPath);
    if (status != 1) return status;
    ModelCacheContent content;
    // A damaged file reads as an unreadable one, and the model stays as it was.
    if (!readBinaryContent(binary, content)) return 3;
    assembleFromCache(content);
    return 1;
}

bool LwoLoader::readBinaryContent(Binary& binary, ModelCacheContent& content) {
    ChunkCounts chunks;
    if (!countChunks(binary, &chunks)) return false;
    binary.resetInternIndexForInt();
    binary.resetInternIndexForFloat();
    binary.resetInternIndexForString();

    int vertices = nextInt(binary);
    int polygons = nextInt(binary);
    long long p = ModelCacheContent::recordsOf(polygons);
    long long v = ModelCacheContent::recordsOf(vertices);
    // V, P, the corners, T, colour and texture per polygon, the bone flag.
    long long intsBeforeBones = 4 + 5 * p;
    long long floatsBeforeBones = 3 * v + 6 * p;
    if (chunks.ints < intsBeforeBones || chunks.floats < floatsBeforeBones) return false;

    content.makeGeometry(polygons, vertices);
    if (!content.complete()) return false;
    for (int i = 0; i < p; ++i) {
        content.corner1->setInt(nextInt(binary), i);
        content.corner2->setInt(nextInt(binary), i);
        content.corner3->setInt(nextInt(binary), i);
    }
    for (int j = 0; j < v; ++j) {
        content.vertexX->setFloat(nextFloat(binary), j);
        content.vertexY->setFloat(nextFloat(binary), j);
        content.vertexZ->setFloat(nextFloat(binary), j);
    }
    if (!content.cornersInRange()) return false;

    int textures = nextInt(binary);
    long long t = ModelCacheContent::recordsOf(textures);
    if (chunks.texts < t) return false;
    content.makeAttributes(textures);
    if (!content.complete()) return false;
    for (int k = 0; k < t; ++k) content.texturePaths[k] = nextText(binary);
    for (int i = 0; i < p; ++i) {
        content.u1->setFloat(nextFloat(binary), i);
        content.v1->setFloat(nextFloat(binary), i);
        content.u2->setFloat(nextFloat(binary), i);
        content.v2->setFloat(nextFloat(binary), i);
        content.u3->setFloat(nextFloat(binary), i);
        content.v3->setFloat(nextFloat(binary), i);
        content.colour->setInt(nextInt(binary), i);
        content.texture->setInt(nextInt(binary), i);
    }

    // Any flag but 1 means no bone weights.
    if (nextInt(binary) != 1) return true;
    int entries = nextInt(binary);
    long long n = ModelCacheContent::recordsOf(entries);
    if (chunks.ints < intsBeforeBones + 1 + n || chunks.floats < floatsBeforeBones + n) return false;
    content.makeBones(entries);
    if (!content.complete()) return false;
    for (int e = 0; e < n; ++e) {
        content.boneIndex->setInt(nextInt(binary), e);
        content.boneWeight->setFloat(nextFloat(binary), e);
    }
    return true;
}

int LwoLoader::writeBinList(const ModelCacheContent& content) {
    // Only a drawable model has a binary form.
    if (!content.hasAttributes) return 0;
    // The container grows geometrically, so a model of k values is written
    // in time linear in k.
    Binary binary;
    int p = ModelCacheContent::recordsOf(content.polygonCount);
    int v = ModelCacheContent::recordsOf(content.vertexCount);
    binary.addInt(content.vertexCount);
    binary.addInt(content.polygonCount);
    for (int i = 0; i < p; ++i) {
        binary.addInt(content.corner1->getInt(i));
        binary.addInt(content.corner2->getInt(i));
        binary.addInt(content.corner3->getInt(i));
    }
    for (int j = 0; j < v; ++j) {
        binary.addFloat(content.vertexX->getFloat(j));
        binary.addFloat(content.vertexY->getFloat(j));
        binary.addFloat(content.vertexZ->getFloat(j));
    }
    int t = ModelCacheContent::recordsOf(content.textureCount);
    binary.addInt(content.textureCount);
    for (int k = 0; k < t; ++k) addPath(binary, content.texturePaths[k]);
    for (int i = 0; i < p; ++i) {
        binary.addFloat(content.u1->getFloat(i));
        binary.addFloat(content.v1->getFloat(i));
        binary.addFloat(content.u2->getFloat(i));
        binary.addFloat(content.v2->getFloat(i));
        binary.addFloat(content.u3->getFloat(i));
        binary.addFloat(content.v3->getFloat(i));
        binary.addInt(content.colour->getInt(i));
        binary.addInt(content.texture->getInt(i));
    }
    binary.addInt(content.hasBones ? 1 : 0);
    if (content.hasBones) {
        int n = ModelCacheContent::recordsOf(content.boneCount);
        binary.addInt(content.boneCount);
        for (int e = 0; e < n; ++e) {
            binary.addInt(content.boneIndex->getInt(e));
            binary.addFloat(content.boneWeight->getFloat(e));
        }
    }
    return binary.writeToFile(vertbinPath);
}
