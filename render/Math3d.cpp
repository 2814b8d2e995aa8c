#include "render/Math3d.h"

#include <cmath>

namespace {

// 180 / 3.14 as a float: the angle scale the scenes are tuned to, not 180 / pi.
const float kDegreesPerRadian = 57.3248405456543f;

// Lengths are taken in double and handed back as float.
float lengthOf(float squaredLength) {
    return static_cast<float>(std::sqrt(static_cast<double>(squaredLength)));
}

float dot(float ax, float ay, float az, float bx, float by, float bz) {
    return ax * bx + ay * by + az * bz;
}

}  // namespace

float Math3d::divide(float a, float b) {
    if (a == 0.0f || b == 0.0f) return 0.0f;
    return a / b;
}

float Math3d::distanceFromLine(float px, float py, float pz, float ax, float ay, float az,
                               float bx, float by, float bz) {
    float dx = bx - ax;
    float dy = by - ay;
    float dz = bz - az;
    float wx = px - ax;
    float wy = py - ay;
    float wz = pz - az;
    float t = dot(wx, wy, wz, dx, dy, dz);
    float ww = dot(wx, wy, wz, wx, wy, wz);
    if (t < 0.0f) return lengthOf(ww);

    float dd = dot(dx, dy, dz, dx, dy, dz);
    if (t > dd) {
        float ex = px - bx;
        float ey = py - by;
        float ez = pz - bz;
        return lengthOf(dot(ex, ey, ez, ex, ey, ez));
    }
    // Here 0 <= t <= dd, so dd == 0 means a segment of no length: the
    // distance is the one to its only point.
    if (dd == 0.0f) return lengthOf(ww);

    float squared = ww - t * t / dd;
    // A point on or next to the segment can leave a tiny negative rounding
    // residue, which must not reach the square root as a NaN.
    if (squared < 0.0f) squared = 0.0f;
    return lengthOf(squared);
}

float Math3d::getDist(float x1, float y1, float x2, float y2) {
    if (x1 == x2 && y1 == y2) return 0.0f;
    float dx = x2 - x1;
    float dy = y2 - y1;
    return lengthOf(dx * dx + dy * dy);
}

float Math3d::getDistBetweenPointAndLine(float px, float py, float pz, float x0, float x1,
                                         float y0, float y1, float z0, float z1) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    // Each differing coordinate replaces the coefficients of the one before.
    if (x0 != x1) {
        float k = divide((y1 - y0) + (z1 - z0), x1 - x0);
        a = k;
        b = -1.0f;
        c = -1.0f;
        d = y0 + z0 - x0 * k;
    }
    if (y0 != y1) {
        float k = divide((z1 - z0) + (x1 - x0), y1 - y0);
        a = -1.0f;
        b = k;
        c = -1.0f;
        d = z0 + x0 - y0 * k;
    }
    if (z0 != z1) {
        float k = divide((y1 - y0) + (x1 - x0), z1 - z0);
        a = -1.0f;
        b = -1.0f;
        c = k;
        d = y0 + x0 - z0 * k;
    }
    return divide(a * px + b * py + c * pz + d, lengthOf(a * a + b * b + c * c));
}

float Math3d::calcXAngleBetween2Vertices(float x1, float y1, float x2, float y2) {
    if (x1 == x2 && y1 == y2) return 0.0f;
    float dx = x2 - x1;
    float dy = y2 - y1;
    float length = lengthOf(dx * dx + dy * dy);
    float c = std::fabs(dy) / length;
    float angle = static_cast<float>(std::acos(static_cast<double>(c)) * kDegreesPerRadian);
    if (dx >= 0.0f) {
        return dy >= 0.0f ? 90.0f + angle : 270.0f - angle;
    }
    return dy >= 0.0f ? 90.0f - angle : 270.0f + angle;
}
