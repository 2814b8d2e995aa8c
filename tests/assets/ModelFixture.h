/*
 * Builds LwoLoader models for tests by writing the loader's public list pointers directly, instead
 * of reading files. setGeometry installs parallel vertex and corner lists and deletes whatever
 * lists it replaces. makeDrawable then runs the loader's own normal, culling, lighting and
 * vertex-normal set-up over lists sized from those counts. fillImporterLists hangs one small
 * object on each importer list so the release tests have something to free. The SGI it receives
 * stays with the caller. The remaining helpers turn std::vector values into foundation lists or
 * wrap a single list under a key.
 */
#pragma once

// Models built by hand for the model tests: a drawable model assembled the
// way the cache loaders assemble one, and a model with an object in every
// list it owns, for the release tests.

#include <vector>

#include "assets/LwoLoader.h"
#include "assets/SGIObject.h"
#include "foundation/BinaryInput.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/ObjectArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"
#include "render/FPoint.h"

namespace modeltest {

// One vertex position; setGeometry splits it across three parallel coordinate lists.
struct Vertex {
    float x, y, z;
};

// Three vertex indices. Nothing here checks them, so tests can pass corners that name no vertex.
struct Triangle {
    int a, b, c;
};

// Returns a new list sized to the vector, with value i written at index i; setFloat takes the
// value first and the index second. An empty vector gives a list of size 0.
inline FloatArrayList* floatsOf(const std::vector<float>& values) {
    FloatArrayList* list = new FloatArrayList(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) list->setFloat(values[i], static_cast<int>(i));
    return list;
}

// The int counterpart of floatsOf, with the same value-then-index order for setInt.
inline IntArrayList* intsOf(const std::vector<int>& values) {
    IntArrayList* list = new IntArrayList(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) list->setInt(values[i], static_cast<int>(i));
    return list;
}

// Vertex and corner lists only, as a geometry read leaves them.
inline void setGeometry(LwoLoader& model, const std::vector<Vertex>& vertices, const std::vector<Triangle>& triangles) {
    // The loader keeps one list per coordinate and one per corner, with index i of each belonging
    // to the same vertex or triangle. For example, the square's triangles {0,1,2} and {0,2,3}
    // become corner1 = {0,0}, corner2 = {1,2} and corner3 = {2,3}.
    std::vector<float> x, y, z;
    for (const Vertex& v : vertices) {
        x.push_back(v.x);
        y.push_back(v.y);
        z.push_back(v.z);
    }
    std::vector<int> a, b, c;
    for (const Triangle& t : triangles) {
        a.push_back(t.a);
        b.push_back(t.b);
        c.push_back(t.c);
    }
    // The old lists are freed before being replaced, so calling this twice on one model leaks
    // nothing. On a model whose lists are still null, these deletes do nothing.
    delete model.vertexX;
    delete model.vertexY;
    delete model.vertexZ;
    delete model.corner1;
    delete model.corner2;
    delete model.corner3;
    model.vertexX = floatsOf(x);
    model.vertexY = floatsOf(y);
    model.vertexZ = floatsOf(z);
    model.corner1 = intsOf(a);
    model.corner2 = intsOf(b);
    model.corner3 = intsOf(c);
}

// A keyed linked list holding one float list of n entries. makeDrawable uses it as group or layer
// 0 of a grouped list.
inline ObjectLinkedList<FloatArrayList>* oneFloatList(int n, const char* key) {
    ObjectLinkedList<FloatArrayList>* list = new ObjectLinkedList<FloatArrayList>();
    list->addLast(new FloatArrayList(n), String(key));
    return list;
}

// The int counterpart of oneFloatList.
inline ObjectLinkedList<IntArrayList>* oneIntList(int n, const char* key) {
    ObjectLinkedList<IntArrayList>* list = new ObjectLinkedList<IntArrayList>();
    list->addLast(new IntArrayList(n), String(key));
    return list;
}

// A drawable model (load state 2) assembled in the cache loaders' order:
// geometry, plane constants, layers, texture indices (-1), colours, one
// vertex-normal group, light lists, then the culling set-up and the normals.
inline void makeDrawable(LwoLoader& model, const std::vector<Vertex>& vertices,
                         const std::vector<Triangle>& triangles) {
    // v sizes every per-vertex list below and p every per-polygon list; for the unit square v = 4
    // and p = 2.
    int v = static_cast<int>(vertices.size());
    int p = static_cast<int>(triangles.size());
    // The state is raised to 2 only once the geometry, normals and plane constants exist.
    model.modelLoadState = 1;
    setGeometry(model, vertices, triangles);
    // Passing p gives the normal and plane-constant lists one entry per triangle.
    model.makeNormalsWithDistanceCollision(p);
    model.modelLoadState = 2;
    // Six layer lists, each with a single layer. The culling set-up caches their first layers, and
    // CullingSetUp checks this, for example firstU1 == u1Layers->getObject(0).
    model.u1Layers = oneFloatList(p, "texture");
    model.v1Layers = oneFloatList(p, "texture");
    model.u2Layers = oneFloatList(p, "texture");
    model.v2Layers = oneFloatList(p, "texture");
    model.u3Layers = oneFloatList(p, "texture");
    model.v3Layers = oneFloatList(p, "texture");
    model.textureIndex = new IntArrayList(p);
    // Every polygon starts untextured. Tests that need texture 0 clear the buffer to 0 afterwards.
    model.textureIndex->clearBuffer(-1);
    model.polygonColour = oneIntList(p, "0");
    // The per-vertex lists each get one group, group 0, which the light handler is pointed at;
    // LightingSetUp checks those pointers.
    model.boneWeights = oneFloatList(v, "0");
    model.vertexNormalX = oneFloatList(v, "0");
    model.vertexNormalY = oneFloatList(v, "0");
    model.vertexNormalZ = oneFloatList(v, "0");
    model.vertexNormalCount = oneIntList(v, "0");
    model.lightRed = oneFloatList(v, "0");
    model.lightGreen = oneFloatList(v, "0");
    model.lightBlue = oneFloatList(v, "0");
    model.lightGroupInts = oneIntList(v, "0");
    model.surfaceCount = 1;
    // Unlike the light colours, intensity is a single list rather than a group, and the lighting
    // object writes into its data.
    model.intensity = new FloatArrayList(v);
    // Culling is set up before the light handler, because the handler is given the data of working
    // lists such as transformedZ, useCount and visible.
    model.initBackFaceCull();
    model.initLightHandler();
    // Last comes group 0 of the vertex normals; VertexNormalsHaveNoNaN checks the averages this
    // produces.
    model.makeNormals();
}

// A two-level keyed list: one inner list, holding one T built with 3, stored under "COLR" at both
// levels. T needs a constructor taking an int.
template <typename T>
ObjectLinkedList<ObjectLinkedList<T> >* nestedList() {
    ObjectLinkedList<ObjectLinkedList<T> >* outer = new ObjectLinkedList<ObjectLinkedList<T> >();
    ObjectLinkedList<T>* inner = new ObjectLinkedList<T>();
    inner->addLast(new T(3), String("COLR"));
    outer->addLast(inner, String("COLR"));
    return outer;
}

// A list holding one string, enough to give the release code an element to free.
inline StringLinkedList* names() {
    StringLinkedList* list = new StringLinkedList();
    list->addLast(String("name"));
    return list;
}

inline ObjectLinkedList<StringLinkedList>* nestedNames() {
    ObjectLinkedList<StringLinkedList>* list = new ObjectLinkedList<StringLinkedList>();
    list->addLast(names(), String("COLR"));
    return list;
}

inline ObjectLinkedList<StringArrayList>* nestedTexts() {
    ObjectLinkedList<StringArrayList>* list = new ObjectLinkedList<StringArrayList>();
    list->addLast(new StringArrayList(2), String("COLR"));
    return list;
}

// Capacity 2 with only slot 0 filled, so release meets both a set slot and an unset one.
inline ObjectArrayList<FPoint>* points() {
    ObjectArrayList<FPoint>* list = new ObjectArrayList<FPoint>(2);
    list->setObject(new FPoint(), 0);
    return list;
}

// Every list the importer alone creates, each holding something, and the
// texture references, which point at texture without owning it.
inline void fillImporterLists(LwoLoader& model, SGI* texture) {
    model.vertexPoints1 = points();
    model.vertexPoints2 = points();
    model.vertexPoints3 = points();
    // One layer holding one reference to texture. surfaceTextureLayers, textureLayerImages and
    // modelTextures each get their own SGIObject, all aimed at the same SGI.
    model.surfaceTextureLayers = new ObjectLinkedList<ObjectArrayList<SGIObject> >();
    ObjectArrayList<SGIObject>* layer = new ObjectArrayList<SGIObject>();
    layer->addLast(new SGIObject(texture));
    model.surfaceTextureLayers->addLast(layer);
    model.imageNames = names();
    model.imagePaths = names();
    model.vertexMapNames = nestedTexts();
    // A bare reader with no data, present only so release has it to free.
    model.lwoInput = new BinaryInput();
    model.vmapFloats1 = nestedList<FloatArrayList>();
    model.vmapFloats2 = nestedList<FloatArrayList>();
    model.vmapInts1 = nestedList<IntArrayList>();
    model.vmapFloats3 = nestedList<FloatArrayList>();
    model.vmapInts2 = nestedList<IntArrayList>();
    model.vmapColours1 = nestedList<IntArrayList>();
    model.vmapColours2 = nestedList<IntArrayList>();
    model.vmadFloats1 = nestedList<FloatArrayList>();
    model.vmadFloats2 = nestedList<FloatArrayList>();
    model.vmadInts1 = nestedList<IntArrayList>();
    model.vmadInts2 = nestedList<IntArrayList>();
    model.vmadNames = nestedNames();
    model.rgbVmadNames = nestedNames();
    model.vmapNames = nestedNames();
    model.rgbVmadInts1 = nestedList<IntArrayList>();
    model.rgbVmadInts2 = nestedList<IntArrayList>();
    model.rgbVmadInts3 = nestedList<IntArrayList>();
    model.polygonSurface = new IntArrayList(2);
    model.polygonTag = new IntArrayList(2);
    model.surfaceImages = oneIntList(2, "COLR");
    model.surfaceProjections = oneIntList(2, "COLR");
    model.surfaceTransparency = oneFloatList(2, "COLR");
    model.surfaceSpecular = oneFloatList(2, "COLR");
    model.surfaceVertexColours = nestedTexts();
    model.textureWrapX = oneIntList(2, "COLR");
    model.textureWrapY = oneIntList(2, "COLR");
    model.textureAxis = oneIntList(2, "COLR");
    model.textureSizeX = oneFloatList(2, "COLR");
    model.textureSizeY = oneFloatList(2, "COLR");
    model.textureSizeZ = oneFloatList(2, "COLR");
    model.textureCentreX = oneFloatList(2, "COLR");
    model.textureCentreY = oneFloatList(2, "COLR");
    model.textureCentreZ = oneFloatList(2, "COLR");
    model.colourMapRed = oneIntList(2, "COLR");
    model.colourMapGreen = oneIntList(2, "COLR");
    model.colourMapBlue = oneIntList(2, "COLR");
    model.textureRotationX = oneFloatList(2, "COLR");
    model.textureRotationY = oneFloatList(2, "COLR");
    model.textureRotationZ = oneFloatList(2, "COLR");
    // The distance lists are fixed arrays of list pointers in the model, and each slot gets a list
    // of its own.
    for (FloatArrayList*& list : model.distanceLists1) list = new FloatArrayList(2);
    for (ObjectLinkedList<FloatArrayList>*& list : model.distanceLayers) list = oneFloatList(2, "COLR");
    for (FloatArrayList*& list : model.distanceLists2) list = new FloatArrayList(2);
    for (FloatArrayList*& list : model.distanceLists3) list = new FloatArrayList(2);
    model.textureParameter0 = oneFloatList(2, "COLR");
    model.textureParameter1 = oneFloatList(2, "COLR");
    model.surfaceFlags = new IntArrayList(2);

    // Three levels deep: one layer, one slot array inside it and one int list in that.
    model.textureLayerIndices = new ObjectLinkedList<ObjectLinkedList<ObjectArrayList<IntArrayList> > >();
    ObjectLinkedList<ObjectArrayList<IntArrayList> >* indexLayer = new ObjectLinkedList<ObjectArrayList<IntArrayList> >();
    ObjectArrayList<IntArrayList>* indexSlots = new ObjectArrayList<IntArrayList>();
    indexSlots->addLast(new IntArrayList(2));
    indexLayer->addLast(indexSlots);
    model.textureLayerIndices->addLast(indexLayer);
    model.textureLayerInts = nestedList<IntArrayList>();
    model.textureLayerImages = new ObjectLinkedList<ObjectLinkedList<ObjectArrayList<SGIObject> > >();
    ObjectLinkedList<ObjectArrayList<SGIObject> >* imageLayer = new ObjectLinkedList<ObjectArrayList<SGIObject> >();
    ObjectArrayList<SGIObject>* imageSlots = new ObjectArrayList<SGIObject>();
    imageSlots->addLast(new SGIObject(texture));
    imageLayer->addLast(imageSlots);
    model.textureLayerImages->addLast(imageLayer);

    // Stored under the key "texture", like the layers makeDrawable builds.
    model.modelTextures = new ObjectLinkedList<SGIObject>();
    model.modelTextures->addLast(new SGIObject(texture), String("texture"));
    model.partNames = names();
    model.surfaceNames = names();
    model.layerNames = names();
}

// The collision lists of a geometry-only load.
inline void addCollisionLists(LwoLoader& model) {
    // Sizes come from the current geometry. With no vertex or corner list both counts are 0 and
    // all seven lists are empty. For the square, v = 4 and p = 2.
    int v = model.vertexX != nullptr ? model.vertexX->size : 0;
    int p = model.corner1 != nullptr ? model.corner1->size : 0;
    model.collisionX = new FloatArrayList(v);
    model.collisionY = new FloatArrayList(v);
    model.collisionZ = new FloatArrayList(v);
    model.collisionNormalX = new FloatArrayList(p);
    model.collisionNormalY = new FloatArrayList(p);
    model.collisionNormalZ = new FloatArrayList(p);
    model.collisionDistance = new FloatArrayList(p);
}

// Two triangles sharing an edge: the unit square in the plane z = 0.
inline std::vector<Vertex> squareVertices() {
    // Listed counter-clockwise as seen from +z.
    return {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
}

// Both triangles wind the same way as the vertex order, so each has the normal (0, 0, 1), and the
// shared edge runs from vertex 0 to vertex 2.
inline std::vector<Triangle> squareTriangles() {
    return {{0, 1, 2}, {0, 2, 3}};
}

}  // namespace modeltest
