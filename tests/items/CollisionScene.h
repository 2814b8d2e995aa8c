#pragma once

// Meshes and items built by hand for the collision, visibility and
// direction-movement tests: models holding geometry, planes and collision
// lists as a geometry load leaves them, a floor quad, boxes whose faces all
// look outward, and items standing at fixed world positions.

#include <memory>
#include <utility>
#include <vector>

#include "assets/LwoLoader.h"
#include "assets/ModelFixture.h"
#include "foundation/FloatArrayList.h"
#include "items/CollisionObject.h"
#include "items/CollisionObjectObject.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"

namespace collisiontest {

using modeltest::Triangle;
using modeltest::Vertex;

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
};

// A model of the mesh with its planes and (empty) collision lists.
inline std::unique_ptr<LwoLoader> modelOf(const Mesh& mesh) {
    std::unique_ptr<LwoLoader> model(new LwoLoader(nullptr, nullptr, nullptr));
    modeltest::setGeometry(*model, mesh.vertices, mesh.triangles);
    model->makeNormalsWithDistanceCollision(static_cast<int>(mesh.triangles.size()));
    modeltest::addCollisionLists(*model);
    return model;
}

// A square of two triangles in the plane y = height, from -half to half in x
// and z.
inline Mesh floorMesh(float height, float half) {
    Mesh mesh;
    mesh.vertices = {{-half, height, -half}, {half, height, -half}, {half, height, half}, {-half, height, half}};
    mesh.triangles = {{0, 1, 2}, {0, 2, 3}};
    return mesh;
}

// Moves every vertex of a floor model to y = height and recomputes its
// planes.
inline void setFloorHeight(LwoLoader& model, float height) {
    for (int i = 0; i < model.vertexY->size; ++i) model.vertexY->setFloat(height, i);
    model.makeNormalsWithDistanceCollision(model.corner1->size);
}

// The axis-aligned box from lo to hi: 12 triangles, each wound so that its
// normal ((b - a) x (c - b)) points away from the box's centre.
inline Mesh boxMesh(const Vertex& lo, const Vertex& hi) {
    Mesh mesh;
    for (int i = 0; i < 8; ++i) {
        mesh.vertices.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    }
    // The four corners of each face, going round it.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    const Vertex centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    for (const auto& face : faces) {
        Triangle halves[2] = {{face[0], face[1], face[2]}, {face[0], face[2], face[3]}};
        for (Triangle t : halves) {
            const Vertex& a = mesh.vertices[t.a];
            const Vertex& b = mesh.vertices[t.b];
            const Vertex& c = mesh.vertices[t.c];
            const float u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
            const float v[3] = {c.x - b.x, c.y - b.y, c.z - b.z};
            const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const float out = n[0] * (a.x - centre.x) + n[1] * (a.y - centre.y) + n[2] * (a.z - centre.z);
            if (out < 0) std::swap(t.b, t.c);
            mesh.triangles.push_back(t);
        }
    }
    return mesh;
}

// The box centred on (x, y, z), half long on each side.
inline Mesh cubeMesh(float x, float y, float z, float half) {
    return boxMesh({x - half, y - half, z - half}, {x + half, y + half, z + half});
}

inline EngineObject3d* newObject() {
    return new EngineObject3d(1, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr);
}

// Puts item at world position (x, y, z): the translation of its world
// matrix, and of the copy a collision restore puts back.
inline void placeAt(EngineObject3d* item, float x, float y, float z) {
    const float at[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        item->worldMatrix[3][k] = at[k];
        item->storedCollisionRotationMatrix[3][k] = at[k];
    }
}

// The wrappers of list that point at record.
inline int backReferencesTo(EngineObject3d* item, const CollisionObject* record) {
    int found = 0;
    for (int i = 0; i < item->collisionBackList->size; ++i) {
        CollisionObjectObject* wrapper = item->collisionBackList->getObject(i);
        if (wrapper != nullptr && wrapper->collisionObject == record) ++found;
    }
    return found;
}

}  // namespace collisiontest
