// LwoLoader: the point normals of an imported model, one set per surface, and
// the per-point axes.
#include "assets/LwoLoader.h"

#include <cmath>

#include "importer/ListTools.h"
#include "render/FPoint.h"

namespace {

}  // namespace

void LwoLoader::createVertexNormals() {
    const int v = ListTools::sizeOf(vertexX);
    const int t = ListTools::sizeOf(textureIndex);
    ListTools::replace(collisionNormalX, new FloatArrayList(t));
    ListTools::replace(collisionNormalY, new FloatArrayList(t));
    ListTools::replace(collisionNormalZ, new FloatArrayList(t));
    ListTools::replace(collisionDistance, new FloatArrayList(t));
    ListTools::replace(vertexNormalX, new ObjectLinkedList<FloatArrayList>());
    ListTools::replace(vertexNormalY, new ObjectLinkedList<FloatArrayList>());
    ListTools::replace(vertexNormalZ, new ObjectLinkedList<FloatArrayList>());
    ListTools::replace(vertexNormalCount, new ObjectLinkedList<IntArrayList>());

    // Each surface is a smoothing group of its own: a point shared by two
    // surfaces has a normal in each, so the edge between them stays sharp.
    const int groups = surfaceCount > 0 ? surfaceCount : 0;
    FloatArrayList** nx = new FloatArrayList*[groups > 0 ? groups : 1];
    FloatArrayList** ny = new FloatArrayList*[groups > 0 ? groups : 1];
    FloatArrayList** nz = new FloatArrayList*[groups > 0 ? groups : 1];
    IntArrayList** counts = new IntArrayList*[groups > 0 ? groups : 1];
    for (int g = 0; g < groups; ++g) {
        nx[g] = vertexNormalX->addLast(new FloatArrayList(v));
        ny[g] = vertexNormalY->addLast(new FloatArrayList(v));
        nz[g] = vertexNormalZ->addLast(new FloatArrayList(v));
        counts[g] = vertexNormalCount->addLast(new IntArrayList(v));
    }

    // Every triangle of a group adds its unit normal at each corner, whatever
    // its area; a point named twice by one triangle gets it twice. Corners
    // that name no point, and triangles of no group, add nothing.
    if (corner1 != nullptr && corner2 != nullptr && corner3 != nullptr) {
        for (int i = 0; i < t; ++i) {
            int g = textureIndex->getInt(i);
            if (g < 0 || g >= groups) continue;
            const int corners[3] = {corner1->getInt(i), corner2->getInt(i), corner3->getInt(i)};
            float px = polygonNormalX != nullptr ? polygonNormalX->getFloat(i) : 0.0f;
            float py = polygonNormalY != nullptr ? polygonNormalY->getFloat(i) : 0.0f;
            float pz = polygonNormalZ != nullptr ? polygonNormalZ->getFloat(i) : 0.0f;
            for (int c : corners) {
                if (c < 0 || c >= v) continue;
                nx[g]->setFloat(nx[g]->getFloat(c) + px, c);
                ny[g]->setFloat(ny[g]->getFloat(c) + py, c);
                nz[g]->setFloat(nz[g]->getFloat(c) + pz, c);
                counts[g]->setInt(counts[g]->getInt(c) + 1, c);
            }
        }
    }

    for (int g = 0; g < groups; ++g) {
        for (int i = 0; i < nx[g]->size; ++i) {
            float x = nx[g]->getFloat(i);
            float y = ny[g]->getFloat(i);
            float z = nz[g]->getFloat(i);
            // The sum in single precision, its root in double.
            float length = static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y + z * z)));
            if (length != 0.0f) {
                nx[g]->setFloat(x / length, i);
                ny[g]->setFloat(y / length, i);
                nz[g]->setFloat(z / length, i);
            }
        }
    }
    delete[] nx;
    delete[] ny;
    delete[] nz;
    delete[] counts;
}

void LwoLoader::normaliseVectorForEachVertex() {
    const int v = ListTools::sizeOf(vertexX);
    ListTools::replace(vertexPoints1, new ObjectArrayList<FPoint>(v));
    ListTools::replace(vertexPoints2, new ObjectArrayList<FPoint>(v));
    ListTools::replace(vertexPoints3, new ObjectArrayList<FPoint>(v));
    for (int i = 0; i < vertexPoints1->size; ++i) {
        FPoint* x = new FPoint();
        x->x = 1.0f;
        FPoint* y = new FPoint();
        y->y = 1.0f;
        FPoint* z = new FPoint();
        z->z = 1.0f;
        vertexPoints1->setObject(x, i);
        vertexPoints2->setObject(y, i);
        vertexPoints3->setObject(z, i);
    }
}
