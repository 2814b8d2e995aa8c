#include "items/EngineObject3d.h"

#include <algorithm>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "items/MapperChoice.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "render/BackFaceCull.h"
#include "render/Clipping3d.h"
#include "render/LightHandler.h"
#include "render/TPolytri.h"
#include "scenes/LightObject.h"

// The draw trusts only what the model has checked: the culling object exists
// only for a model whose corners all name vertices, and its counts are those
// of the shortest per-polygon and per-vertex lists it was built over. Every
// other list the draw hands to the clipper is measured once per draw, and a
// kind of polygon whose lists are missing or short is not drawn past their
// end.

namespace {

int sizeOf(const FloatArrayList* list) { return list != nullptr && list->data != nullptr ? list->size : 0; }
int sizeOf(const IntArrayList* list) { return list != nullptr && list->data != nullptr ? list->size : 0; }
float* dataOf(FloatArrayList* list) { return list != nullptr ? list->data : nullptr; }
int* dataOf(IntArrayList* list) { return list != nullptr ? list->data : nullptr; }

template <class T>
T* firstOf(ObjectLinkedList<T>* lists) {
    return lists != nullptr ? lists->getObject(0) : nullptr;
}

// The light item of the first entry of a light list; null without one.
EngineObject3d* firstLight(ObjectLinkedList<LightObject>* lights) {
    if (lights == nullptr || lights->count == 0 || lights->head == nullptr) return nullptr;
    const LightObject* entry = lights->head->object;
    return entry != nullptr ? entry->item : nullptr;
}

// How many polygons of the model each kind of input covers, measured once
// per draw.
struct ModelReach {
    int polygons;       // polygons that can be culled and clipped at all
    int colours;        // polygons with a colour
    int texels;         // polygons with all six texture coordinates
    bool intensity;     // every vertex has an intensity
    bool light;         // every vertex has red, green and blue light

    explicit ModelReach(LwoLoader& m) {
        const BackFaceCull& cull = *m.backFaceCull;
        polygons = std::min(sizeOf(m.textureIndex), cull.polygonCount);
        colours = sizeOf(firstOf(m.polygonColour));
        texels = std::min({sizeOf(m.firstU1), sizeOf(m.firstV1), sizeOf(m.firstU2), sizeOf(m.firstV2),
                           sizeOf(m.firstU3), sizeOf(m.firstV3)});
        intensity = sizeOf(m.intensity) >= cull.vertexCount;
        light = sizeOf(firstOf(m.lightRed)) >= cull.vertexCount && sizeOf(firstOf(m.lightGreen)) >= cull.vertexCount &&
                sizeOf(firstOf(m.lightBlue)) >= cull.vertexCount;
    }

    // The polygons a row can draw: 0 .. limit - 1.
    int limitFor(const MapperChoice::Row* row) const {
        if (row == nullptr) return 0;
        int limit = polygons;
        if (row->needs & MapperChoice::kColour) limit = std::min(limit, colours);
        if (row->needs & MapperChoice::kTexels) limit = std::min(limit, texels);
        if ((row->needs & MapperChoice::kIntensity) && !intensity) limit = 0;
        if ((row->needs & MapperChoice::kLight) && !light) limit = 0;
        return limit;
    }
};

// The model's per-polygon and per-vertex arrays into the clipper's inputs.
void handModelToClipper(Clipping3d& clipper, LwoLoader& m) {
    clipper.transformedX = dataOf(m.transformedX);
    clipper.transformedY = dataOf(m.transformedY);
    clipper.transformedZ = dataOf(m.transformedZ);
    clipper.corner1 = dataOf(m.corner1);
    clipper.corner2 = dataOf(m.corner2);
    clipper.corner3 = dataOf(m.corner3);
    clipper.u1 = dataOf(m.firstU1);
    clipper.v1 = dataOf(m.firstV1);
    clipper.u2 = dataOf(m.firstU2);
    clipper.v2 = dataOf(m.firstV2);
    clipper.u3 = dataOf(m.firstU3);
    clipper.v3 = dataOf(m.firstV3);
    clipper.polygonColour = dataOf(firstOf(m.polygonColour));
}

void handLightsToClipper(Clipping3d& clipper, LwoLoader& m) {
    clipper.intensity = dataOf(m.intensity);
    clipper.lightRed = dataOf(firstOf(m.lightRed));
    clipper.lightGreen = dataOf(firstOf(m.lightGreen));
    clipper.lightBlue = dataOf(firstOf(m.lightBlue));
}

// At least one corner in front of the near depth and one before the far
// depth (not necessarily the same one).
inline bool withinDepths(float z1, float z2, float z3, float nearZ, float farZ) {
    return (z1 > nearZ || z2 > nearZ || z3 > nearZ) && (z1 < farZ || z2 < farZ || z3 < farZ);
}

// The texture of a textured polygon when it has pixels to draw from; its
// size goes into polygon.
SGI* textureWithPixels(const TextureTable& table, int index, MapperChoice::Polygon& polygon) {
    SGI* texture = table.at(index);
    if (texture == nullptr || texture->getBuffer() == nullptr || texture->getWidth() <= 0 ||
        texture->getHeight() <= 0) {
        return nullptr;
    }
    polygon.textureWidth = texture->getWidth();
    polygon.textureHeight = texture->getHeight();
    polygon.widthScale = static_cast<float>(polygon.textureWidth);
    polygon.heightScale = static_cast<float>(polygon.textureHeight);
    return texture;
}

// Vertices into camera space, normals and facing test by the item's case;
// the lighting path of that case (0 not proportional, 1 proportional, 2
// bones).
int transformAndCull(EngineObject3d& item, LwoLoader& m) {
    BackFaceCull& cull = *m.backFaceCull;
    const bool lit = item.lightOptionType != 0;
    if (item.boneMatrixList != nullptr) {
        if (lit) m.makeNormalsCalculatedNotProportionalBones(item.worldMatrix);
        m.calculateRotationBones(item.cameraMatrix);
        m.makeNormalsForObjectNotProportional();
        cull.check();
        return 2;
    }
    if (item.proportional == 0 || item.camera == nullptr) {
        // The world-space facing test needs the camera's position; an item
        // that has no camera is treated as not proportional.
        if (lit) m.makeNormalsCalculated(item.worldMatrix);
        m.calculateRotation2(item.cameraMatrix);
        m.makeNormalsForObjectNotProportional();
        cull.check();
        return 0;
    }
    if (lit) {
        m.makeNormalsCalculated(item.worldMatrix);
        cull.check3(item.worldMatrix, item.camera->worldMatrix);
    } else {
        cull.check2(item.worldMatrix, item.camera->worldMatrix);
    }
    // A transparent item draws its back faces too, so all its vertices are
    // needed, not only those of the polygons that face the camera.
    if (item.transparent != 0) {
        m.calculateRotation2(item.cameraMatrix);
    } else {
        m.calculateRotation(item.cameraMatrix);
    }
    return 1;
}

// The per-vertex light values of light options 1 and 2, and the first
// light's colours where the clipper and the mappers take them. Without
// lights the vertices come out unlit and the light colour is 0.
void lightVertices(EngineObject3d& item, LwoLoader& m, Clipping3d& clipper, ObjectLinkedList<LightObject>* lights,
                   int lightingPath) {
    const int option = item.lightOptionType;
    if (option != 1 && option != 2) return;
    const EngineObject3d* light = firstLight(lights);
    if (light != nullptr) {
        clipper.ambientRed = light->ambientColour[0];
        clipper.ambientGreen = light->ambientColour[1];
        clipper.ambientBlue = light->ambientColour[2];
    }
    if (option == 1) {
        if (light != nullptr) {
            MapperChoice::setLightColour(light->diffuseColour[0], light->diffuseColour[1], light->diffuseColour[2]);
        } else {
            MapperChoice::setLightColour(0.0f, 0.0f, 0.0f);
        }
        if (m.lightHandler != nullptr) m.lightHandler->computeMultiplyLights(lights, item.worldMatrix, lightingPath);
    } else if (m.lightHandler != nullptr) {
        m.lightHandler->computeMultiplyRGBLights(lights, item.worldMatrix, lightingPath);
    }
}

// Every polygon the item's settings draw, through the clipper, to the mapper
// of its row.
void drawPolygons(EngineObject3d& item, LwoLoader& m, Clipping3d& clipper, TPolytri* triangle) {
    // The choice for untextured (0) and textured (1) polygons, and how far
    // each can go into the model's lists.
    const bool seeThrough = item.transparent != 0;
    const MapperChoice::Choice choice[2] = {
        MapperChoice::choose(seeThrough, false, item.lightOptionType, item.precisionTMap),
        MapperChoice::choose(seeThrough, true, item.lightOptionType, item.precisionTMap)};
    const ModelReach reach(m);
    const int limit[2] = {reach.limitFor(choice[0].row), reach.limitFor(choice[1].row)};
    const int polygons = std::max(limit[0], limit[1]);
    if (polygons <= 0) return;
    if (limit[1] > 0) m.drawTextures.update(m.secondTextureList);

    const float nearZ = clipper.nearZ;
    const float farZ = clipper.farZ;
    const int* textureIndex = m.textureIndex->data;
    const int* visibleFlags = m.visible->data;
    const int* colours = dataOf(firstOf(m.polygonColour));
    const int* c1 = m.corner1->data;
    const int* c2 = m.corner2->data;
    const int* c3 = m.corner3->data;
    const float* z = m.transformedZ->data;

    MapperChoice::Polygon polygon = {};
    for (int i = 0; i < polygons; ++i) {
        const int t = textureIndex[i];
        const int textured = t != -1 ? 1 : 0;
        if (i >= limit[textured]) continue;
        if (!seeThrough && visibleFlags[i] == 0) continue;
        if (!withinDepths(z[c1[i]], z[c2[i]], z[c3[i]], nearZ, farZ)) continue;

        if (textured) {
            SGI* texture = textureWithPixels(m.drawTextures, t, polygon);
            if (texture == nullptr) continue;
            triangle->texture = texture->getBuffer();
        } else {
            polygon.colour = colours[i];
        }

        const MapperChoice::Row& row = *choice[textured].row;
        const MapperChoice::DrawPiece drawPiece = choice[textured].mapper->draw;
        clipper.clipPolygonAgainst6Planes(i, row.channels, row.type);
        const int pieces = clipper.clippedCount;
        for (int k = 0; k < pieces; ++k) {
            const int fetched = row.channelFetch ? clipper.getClippedChannelData(triangle, k, i)
                                                 : clipper.getClippedData(triangle, k, i);
            if (fetched != 0) drawPiece(triangle, clipper.lastClipped, polygon);
        }
    }
}

}  // namespace

void EngineObject3d::draw3dAcc(ObjectLinkedList<LightObject>* lights, float, float, float) {
    if (model == nullptr || model->modelLoadState != 2) return;
    draw(lights);
}

bool EngineObject3d::checkProportional(ObjectArrayList<Object3d>* groups) {
    const SplineOrLinearHandler* motion = currentMotion;
    if (motion == nullptr || motion->proportional == 0) return false;
    // Each step reaches another group root; more steps than groups means the
    // parent groups run in a circle.
    const int steps = groups != nullptr ? groups->size : 0;
    for (int step = 0; motion->parentGroupIndex != -1; ++step) {
        if (step >= steps) return false;
        const Object3d* group = groups->getObject(motion->parentGroupIndex - 1);
        const EngineObject3d* root = group != nullptr ? group->root : nullptr;
        motion = root != nullptr ? root->currentMotion : nullptr;
        if (motion == nullptr || motion->proportional == 0) return false;
    }
    return true;
}

void EngineObject3d::draw(ObjectLinkedList<LightObject>* lights) {
    if (model == nullptr || currentMotion == nullptr || currentMotion->drawFlag == 0) return;
    if (scaleX <= 0.01f || scaleY <= 0.01f || scaleZ <= 0.01f) return;

    Clipping3d* clipper = Clipping3d::getInstance();
    TPolytri* triangle = TPolytri::getInstance();
    MapperChoice::createAll();

    updateBoneMatrix();
    handleBones();

    LwoLoader& m = *model;
    // Without a culling object the corners were never checked against the
    // vertices: nothing of the model can be transformed or drawn.
    if (m.backFaceCull == nullptr) return;
    handModelToClipper(*clipper, m);

    if (proportionalChecked == 0) {
        proportionalChecked = 1;
        proportional = checkProportional(sceneTrees) ? 1 : 0;
    }
    const int lightingPath = transformAndCull(*this, m);
    handLightsToClipper(*clipper, m);
    lightVertices(*this, m, *clipper, lights, lightingPath);
    drawPolygons(*this, m, *clipper, triangle);
}
