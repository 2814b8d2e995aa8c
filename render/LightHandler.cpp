#include "render/LightHandler.h"

#include "items/EngineObject3d.h"
#include "render/Matris.h"
#include "scenes/LightObject.h"

#include <cmath>

// The four workers are one loop structure with two switches: which vertex a
// point or spot light is aimed at (the object vertex itself, or the vertex
// placed by the world matrix) and where the light goes (one intensity, or
// three channels). Each light runs its own loop over the vertices, so the
// per-vertex sums are taken in list order exactly as the pictures expect,
// and everything that depends only on the light is worked out once.

namespace {

struct Vector {
    float x, y, z;
};

inline float dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// w divided by its length (three divisions, not a multiplication by the
// reciprocal). A vector of length 0 becomes (0, 0, 0) and the result is
// false: a zero vector has no direction, and gives no NaN.
inline bool normalise(Vector& w) {
    float length = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    if (length == 0.0f) {
        w = {0.0f, 0.0f, 0.0f};
        return false;
    }
    w.x = w.x / length;
    w.y = w.y / length;
    w.z = w.z / length;
    return true;
}

// What the workers read of one light item.
struct LightTerms {
    int type;
    float coneCos;    // C
    Vector direction; // D: third row of the light matrix
    Vector position;  // L: fourth row of the light matrix
    Vector diffuse;
    const float (*matrix)[4];
};

LightTerms termsOf(const EngineObject3d& item) {
    const float (*m)[4] = item.preCalcWorldMatrix;
    return {item.lightType,
            item.coneAngleCos,
            {m[2][0], m[2][1], m[2][2]},
            {m[3][0], m[3][1], m[3][2]},
            {item.diffuseColour[0], item.diffuseColour[1], item.diffuseColour[2]},
            m};
}

// The light item of entry i; null for a missing entry or an entry without
// an item.
const EngineObject3d* lightItem(ObjectLinkedList<LightObject>* lights, int i) {
    if (lights == nullptr) return nullptr;
    const LightObject* entry = lights->getObject(i);
    return entry != nullptr ? entry->item : nullptr;
}

// The vertex placed by the world matrix: (v, 1) x m.
inline Vector placed(const Vector& v, const float m[4][4]) {
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0],
            v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2]};
}

// The spot cone test. The cone vector subtracts L in x and y but adds it in
// z, and its x and y enter c negated while z does not: the scenes were lit
// with exactly this test.
inline bool insideCone(const Vector& p, const LightTerms& light) {
    const Vector& d = light.direction;
    const Vector& l = light.position;
    Vector k = {p.x - l.x, p.y - l.y, p.z + l.z};
    if (!normalise(k)) return false;
    float c = -d.x * k.x - d.y * k.y + d.z * k.z;
    return (-0.025f - light.coneCos) > c;
}

// The arrays one worker call reads and writes.
struct VertexArrays {
    int count;
    const float* x;
    const float* y;
    const float* z;
    const float* nx;
    const float* ny;
    const float* nz;
    const float* tx;
    const float* ty;
    const float* tz;

    Vector vertex(int j) const { return {x[j], y[j], z[j]}; }
    Vector normal(int j) const { return {nx[j], ny[j], nz[j]}; }
    Vector transformed(int j) const { return {tx[j], ty[j], tz[j]}; }
};

inline float clampedToOne(float value) {
    return value > 1.0f ? 1.0f : value;
}

// Output of the intensity workers. Colour plays no part.
class IntensityOutput {
public:
    explicit IntensityOutput(LightHandler& h) : intensity(h.intensity) {}

    bool exists() const { return intensity != nullptr; }
    void zero(int n) {
        for (int j = 0; j < n; ++j) intensity[j] = 0.0f;
    }
    void addTinted(int j, float e, const Vector&) { intensity[j] += e; }
    void addWhite(int j, float s) { intensity[j] += s; }

    // A = (ar + ag + ab) / 6, added last, then the upper clamp.
    void addAmbientAndClamp(int n, const EngineObject3d* first) {
        float a = 0.0f;
        if (first != nullptr) {
            const float* ambient = first->ambientColour;
            a = (ambient[0] + ambient[1] + ambient[2]) / 6.0f;
        }
        for (int j = 0; j < n; ++j) intensity[j] = clampedToOne(intensity[j] + a);
    }

private:
    float* intensity;
};

// Output of the RGB workers.
class RgbOutput {
public:
    explicit RgbOutput(LightHandler& h) : red(h.lightRed), green(h.lightGreen), blue(h.lightBlue) {}

    bool exists() const { return red != nullptr && green != nullptr && blue != nullptr; }
    void zero(int n) {
        for (int j = 0; j < n; ++j) {
            red[j] = 0.0f;
            green[j] = 0.0f;
            blue[j] = 0.0f;
        }
    }
    void addTinted(int j, float e, const Vector& diffuse) {
        red[j] += diffuse.x * e;
        green[j] += diffuse.y * e;
        blue[j] += diffuse.z * e;
    }
    void addWhite(int j, float s) {
        red[j] += s;
        green[j] += s;
        blue[j] += s;
    }

    // Half of each ambient channel, added last, then the upper clamp.
    void addAmbientAndClamp(int n, const EngineObject3d* first) {
        float ar = 0.0f;
        float ag = 0.0f;
        float ab = 0.0f;
        if (first != nullptr) {
            ar = first->ambientColour[0] * 0.5f;
            ag = first->ambientColour[1] * 0.5f;
            ab = first->ambientColour[2] * 0.5f;
        }
        for (int j = 0; j < n; ++j) {
            red[j] = clampedToOne(red[j] + ar);
            green[j] = clampedToOne(green[j] + ag);
            blue[j] = clampedToOne(blue[j] + ab);
        }
    }

private:
    float* red;
    float* green;
    float* blue;
};

template <class Output>
void addDistant(const VertexArrays& a, const LightTerms& light, Output& out) {
    for (int j = 0; j < a.count; ++j) {
        float e = -dot(light.direction, a.normal(j));
        if (e > 0.0f) out.addTinted(j, e, light.diffuse);
    }
}

// The proportional workers aim at the object vertex and tint the light;
// the not-proportional ones aim at the placed vertex and add it white.
template <bool proportional, class Output>
void addPoint(const VertexArrays& a, const LightTerms& light, const float m[4][4], Output& out) {
    const Vector& l = light.position;
    for (int j = 0; j < a.count; ++j) {
        Vector p = proportional ? a.vertex(j) : placed(a.vertex(j), m);
        Vector u = {p.x + l.x, p.y + l.y, p.z + l.z};
        normalise(u);
        float e = dot(u, a.normal(j));
        if (e <= 0.0f) continue;
        if (proportional) {
            out.addTinted(j, e, light.diffuse);
        } else {
            out.addWhite(j, e);
        }
    }
}

template <class Output>
void addSpotProportional(const VertexArrays& a, const LightTerms& light, const float m[4][4], Output& out) {
    const Vector& l = light.position;
    for (int j = 0; j < a.count; ++j) {
        Vector v = a.vertex(j);
        Vector u = {v.x + l.x, v.y + l.y, v.z + l.z};
        normalise(u);
        float s = dot(u, a.normal(j));
        if (s > 0.0f && insideCone(placed(v, m), light)) out.addWhite(j, s);
    }
}

// s is the camera-space direction times the normal, component by
// component, taken through the inverse light matrix (translation row
// included) and summed.
template <class Output>
void addSpotNotProportional(const VertexArrays& a, const LightTerms& light, const float m[4][4],
                            float spotMatrix[4][4], Output& out) {
    Matris::clear4x4Matris(spotMatrix);
    Matris::copy4x4Matris(light.matrix, spotMatrix);
    Matris::inverse4x4Matris(spotMatrix);
    const float (*s4)[4] = spotMatrix;
    for (int j = 0; j < a.count; ++j) {
        Vector u = a.transformed(j);
        if (!normalise(u)) continue;
        Vector n = a.normal(j);
        Vector q = {u.x * n.x, u.y * n.y, u.z * n.z};
        float rx = q.x * s4[0][0] + q.y * s4[1][0] + q.z * s4[2][0] + s4[3][0];
        float ry = q.x * s4[0][1] + q.y * s4[1][1] + q.z * s4[2][1] + s4[3][1];
        float rz = q.x * s4[0][2] + q.y * s4[1][2] + q.z * s4[2][2] + s4[3][2];
        float s = rx + ry + rz;
        if (s > 0.0f && insideCone(placed(a.vertex(j), m), light)) out.addWhite(j, s);
    }
}

// One worker call: zero, every light in list order, then the ambient of the
// first light and the clamp.
template <bool proportional, class Output>
void lightVertices(LightHandler& h, ObjectLinkedList<LightObject>* lights, const float m[4][4]) {
    VertexArrays a = {h.vertexCount,    h.currentX,     h.currentY,     h.currentZ,     h.vertexNormalX,
                      h.vertexNormalY,  h.vertexNormalZ, h.transformedX, h.transformedY, h.transformedZ};
    Output out(h);
    bool arraysExist = a.x != nullptr && a.y != nullptr && a.z != nullptr && a.nx != nullptr &&
                       a.ny != nullptr && a.nz != nullptr && out.exists();
    // The not-proportional spot term reads the camera-space vertices.
    if (!proportional) arraysExist = arraysExist && a.tx != nullptr && a.ty != nullptr && a.tz != nullptr;
    if (!arraysExist || a.count <= 0) return;

    out.zero(a.count);
    int lightCount = lights != nullptr ? lights->count : 0;
    for (int i = 0; i < lightCount; ++i) {
        const EngineObject3d* item = lightItem(lights, i);
        if (item == nullptr) continue;
        LightTerms light = termsOf(*item);
        switch (light.type) {
            case 0:
                addDistant(a, light, out);
                break;
            case 1:
                addPoint<proportional>(a, light, m, out);
                break;
            case 2:
                if (proportional) {
                    addSpotProportional(a, light, m, out);
                } else {
                    addSpotNotProportional(a, light, m, h.spotMatrix, out);
                }
                break;
            default:
                break;
        }
    }
    out.addAmbientAndClamp(a.count, lightItem(lights, 0));
}

}  // namespace

LightHandler::LightHandler(int polygonCount, int vertexCount, float* vertexX, float* vertexY, float* vertexZ,
                           float* transformedX, float* transformedY, float* transformedZ, float* boneX,
                           float* boneY, float* boneZ, float* polygonNormalX, float* polygonNormalY,
                           float* polygonNormalZ, float* rotatedNormalX, float* rotatedNormalY,
                           float* rotatedNormalZ, int* corner1, int* corner2, int* corner3, int* useCount,
                           int* visible, float* lightRed, float* lightGreen, float* lightBlue,
                           float* vertexNormalX, float* vertexNormalY, float* vertexNormalZ, float* intensity)
    : vertexX(vertexX), vertexY(vertexY), vertexZ(vertexZ),
      currentX(nullptr), currentY(nullptr), currentZ(nullptr),
      transformedX(transformedX), transformedY(transformedY), transformedZ(transformedZ),
      boneX(boneX), boneY(boneY), boneZ(boneZ),
      polygonNormalX(polygonNormalX), polygonNormalY(polygonNormalY), polygonNormalZ(polygonNormalZ),
      rotatedNormalX(rotatedNormalX), rotatedNormalY(rotatedNormalY), rotatedNormalZ(rotatedNormalZ),
      corner1(corner1), corner2(corner2), corner3(corner3), useCount(useCount), visible(visible),
      vertexCount(vertexCount), polygonCount(polygonCount),
      lightRed(lightRed), lightGreen(lightGreen), lightBlue(lightBlue),
      vertexNormalX(vertexNormalX), vertexNormalY(vertexNormalY), vertexNormalZ(vertexNormalZ),
      intensity(intensity) {
    Matris::clear4x4Matris(spotMatrix);
}

bool LightHandler::chooseVertexSet(int type) {
    switch (type) {
        case 0:
        case 1:
            currentX = vertexX;
            currentY = vertexY;
            currentZ = vertexZ;
            return true;
        case 2:
            currentX = boneX;
            currentY = boneY;
            currentZ = boneZ;
            return true;
        default:
            return false;
    }
}

void LightHandler::computeMultiplyLights(ObjectLinkedList<LightObject>* lights, const float m[4][4], int type) {
    if (!chooseVertexSet(type)) return;
    if (type == 1) {
        computeMultiplyLightsProportional(lights, m);
    } else {
        computeMultiplyLightsNotProportional(lights, m);
    }
}

void LightHandler::computeMultiplyRGBLights(ObjectLinkedList<LightObject>* lights, const float m[4][4], int type) {
    if (!chooseVertexSet(type)) return;
    if (type == 1) {
        computeMultiplyRGBLightsProportional(lights, m);
    } else {
        computeMultiplyRGBLightsNotProportional(lights, m);
    }
}

void LightHandler::computeMultiplyLightsProportional(ObjectLinkedList<LightObject>* lights, const float m[4][4]) {
    lightVertices<true, IntensityOutput>(*this, lights, m);
}

void LightHandler::computeMultiplyLightsNotProportional(ObjectLinkedList<LightObject>* lights,
                                                        const float m[4][4]) {
    lightVertices<false, IntensityOutput>(*this, lights, m);
}

void LightHandler::computeMultiplyRGBLightsProportional(ObjectLinkedList<LightObject>* lights,
                                                       const float m[4][4]) {
    lightVertices<true, RgbOutput>(*this, lights, m);
}

void LightHandler::computeMultiplyRGBLightsNotProportional(ObjectLinkedList<LightObject>* lights,
                                                          const float m[4][4]) {
    lightVertices<false, RgbOutput>(*this, lights, m);
}
