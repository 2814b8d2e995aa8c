#pragma once

// A small lit model for the lighting tests and the lighting benchmark: the
// per-vertex arrays a model hands its LightHandler, and a light list of
// light items that the scene owns.

#include <memory>
#include <vector>

#include "foundation/ObjectLinkedList.h"
#include "items/EngineObject3d.h"
#include "render/LightHandler.h"
#include "render/Matris.h"
#include "scenes/LightObject.h"

namespace lighttest {

struct Vec3 {
    float x, y, z;
};

// One light as the lighting reads it: its light matrix is the identity with
// the direction D in the third row and the position L in the fourth.
struct LightSpec {
    int type;
    Vec3 direction;
    Vec3 position;
    float coneCos;
    Vec3 diffuse;
    Vec3 ambient;
};

inline LightSpec distant(Vec3 direction, Vec3 ambient = {0, 0, 0}, Vec3 diffuse = {1, 1, 1}) {
    return {0, direction, {0, 0, 0}, 0.0f, diffuse, ambient};
}

inline LightSpec point(Vec3 position, Vec3 diffuse = {1, 1, 1}) {
    return {1, {0, 0, 0}, position, 0.0f, diffuse, {0, 0, 0}};
}

inline LightSpec spot(Vec3 direction, Vec3 position, float coneCos) {
    return {2, direction, position, coneCos, {1, 1, 1}, {0, 0, 0}};
}

// The scene's light list over light items it owns. The items outlive the
// list, which only points at them.
class Lights {
    std::vector<std::unique_ptr<EngineObject3d> > items;

public:
    ObjectLinkedList<LightObject> list;

    void add(const LightSpec& spec) {
        items.push_back(std::unique_ptr<EngineObject3d>(
            new EngineObject3d(2, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr)));
        EngineObject3d& light = *items.back();
        light.setLightType(spec.type);
        light.coneAngleCos = spec.coneCos;
        light.setDiffuseColour(spec.diffuse.x, spec.diffuse.y, spec.diffuse.z);
        light.setAmbientColour(spec.ambient.x, spec.ambient.y, spec.ambient.z);
        Matris::clear4x4Matris(light.preCalcWorldMatrix);
        light.preCalcWorldMatrix[2][0] = spec.direction.x;
        light.preCalcWorldMatrix[2][1] = spec.direction.y;
        light.preCalcWorldMatrix[2][2] = spec.direction.z;
        light.preCalcWorldMatrix[3][0] = spec.position.x;
        light.preCalcWorldMatrix[3][1] = spec.position.y;
        light.preCalcWorldMatrix[3][2] = spec.position.z;
        list.addLast(new LightObject(&light));
    }

    EngineObject3d& item(int i) { return *items[i]; }
};

// One vertex of the model: object-space position, camera-space position,
// bone-deformed position and unit normal.
struct VertexSpec {
    Vec3 vertex;
    Vec3 normal;
    Vec3 transformed;
    Vec3 bone;
};

// The per-vertex arrays of a model and a LightHandler over them. Outputs
// start at 7, a value no call can leave, so an untouched output shows.
class LitModel {
public:
    std::vector<float> vx, vy, vz, tx, ty, tz, bx, by, bz, nx, ny, nz;
    std::vector<float> red, green, blue, intensity;
    std::unique_ptr<LightHandler> handler;

    explicit LitModel(const std::vector<VertexSpec>& vertices) {
        for (const VertexSpec& v : vertices) {
            push(vx, vy, vz, v.vertex);
            push(nx, ny, nz, v.normal);
            push(tx, ty, tz, v.transformed);
            push(bx, by, bz, v.bone);
        }
        size_t n = vertices.size();
        red.assign(n, 7.0f);
        green.assign(n, 7.0f);
        blue.assign(n, 7.0f);
        intensity.assign(n, 7.0f);
        handler.reset(new LightHandler(0, static_cast<int>(n), vx.data(), vy.data(), vz.data(), tx.data(),
                                       ty.data(), tz.data(), bx.data(), by.data(), bz.data(), nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, red.data(), green.data(), blue.data(), nx.data(), ny.data(),
                                       nz.data(), intensity.data()));
    }

private:
    static void push(std::vector<float>& x, std::vector<float>& y, std::vector<float>& z, const Vec3& v) {
        x.push_back(v.x);
        y.push_back(v.y);
        z.push_back(v.z);
    }
};

}  // namespace lighttest
