/*
 * Tests triangles and line segments against each other in 3D. tri_tri_intersect takes two
 * triangles as three-float arrays and measures each triangle's corners against the other's plane,
 * rejecting a pair that lies wholly on one side. It then compares the two intervals where the
 * triangles cross the line shared by their planes, projected onto one axis. The line functions
 * take a plane as normal n and constant d, find where p0 to p1 meets it, and accept the point only
 * if three edge-side tests against n place it inside the triangle. Coplanar triangles always count
 * as not intersecting.
 */
#include "render/Collision.h"

#include <cmath>

namespace {

// Distances below this from the other triangle's plane count as on it.
const float kPlaneEpsilon = 0.000001f;

float dotOf(const FPoint& p, const FPoint& q) { return p.x * q.x + p.y * q.y + p.z * q.z; }

// ((b - a) x (p - a)) . n
float edgeSide(const FPoint& a, const FPoint& b, const FPoint& p, const FPoint& n) {
    // Example: a = (0,0,0), b = (1,0,0), p = (0,1,0), n = (0,0,1) gives a cross product of (0,0,1)
    // and a result of 1, so p lies on the counterclockwise side of a to b about n.
    float ex = b.x - a.x;
    float ey = b.y - a.y;
    float ez = b.z - a.z;
    float vx = p.x - a.x;
    float vy = p.y - a.y;
    float vz = p.z - a.z;
    float cx = ey * vz - ez * vy;
    float cy = ez * vx - ex * vz;
    float cz = ex * vy - ey * vx;
    return cx * n.x + cy * n.y + cz * n.z;
}

// Position of the plane crossing along p0 -> p1 as a fraction of the segment.
// A zero numerator or denominator gives 0, so an end on the plane or a
// segment parallel to it yields p0 instead of a division by zero.
float guardedCrossing(const FPoint& n, float d, const FPoint& p0, const FPoint& p1) {
    // Example: n = (0,0,1), d = 1, p0.z = 0, p1.z = 4 gives -1 / -4 = 0.25, the point at z = 1.
    // Nothing limits t to 0..1.
    float numerator = dotOf(n, p0) - d;
    float denominator = dotOf(n, p0) - dotOf(n, p1);
    if (numerator == 0.0f || denominator == 0.0f) return 0.0f;
    return numerator / denominator;
}

void pointAlong(const FPoint& p0, const FPoint& p1, float t, FPoint& out) {
    out.x = p0.x + (p1.x - p0.x) * t;
    out.y = p0.y + (p1.y - p0.y) * t;
    out.z = p0.z + (p1.z - p0.z) * t;
}

// Projects a triangle's three plane distances: a value within the epsilon of
// 0 becomes exactly 0, so a corner touching the plane is not on either side.
void snapToPlane(float* d) {
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < kPlaneEpsilon) d[k] = 0.0f;
    }
}

bool allOnPlane(const float* d) { return d[0] == 0.0f && d[1] == 0.0f && d[2] == 0.0f; }

}  // namespace

float Collision::FABS(float x) { return std::fabs(x); }

void Collision::CROSS(float* dest, const float* p, const float* q) {
    float x = p[1] * q[2] - p[2] * q[1];
    float y = p[2] * q[0] - p[0] * q[2];
    float z = p[0] * q[1] - p[1] * q[0];
    dest[0] = x;
    dest[1] = y;
    dest[2] = z;
}

float Collision::DOT(const float* p, const float* q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; }

void Collision::SUB(float* dest, const float* p, const float* q) {
    dest[0] = p[0] - q[0];
    dest[1] = p[1] - q[1];
    dest[2] = p[2] - q[2];
}

void Collision::ADD(float* dest, const float* p, const float* q) {
    dest[0] = p[0] + q[0];
    dest[1] = p[1] + q[1];
    dest[2] = p[2] + q[2];
}

void Collision::MULT(float* dest, const float* p, float f) {
    dest[0] = p[0] * f;
    dest[1] = p[1] * f;
    dest[2] = p[2] * f;
}

void Collision::SET(float* dest, const float* src) {
    dest[0] = src[0];
    dest[1] = src[1];
    dest[2] = src[2];
}

void Collision::SORT(float* a, float* b) {
    // Only a strictly greater *a swaps, so equal values and a comparison that is not a number
    // leave both unchanged.
    if (*a > *b) {
        float c = *a;
        *a = *b;
        *b = c;
    }
}

void Collision::ISECT(float vv0, float vv1, float vv2, float d0, float d1, float d2, float* isect0,
                      float* isect1) {
    *isect0 = vv0 + (vv1 - vv0) * d0 / (d0 - d1);
    *isect1 = vv0 + (vv2 - vv0) * d0 / (d0 - d2);
}

void Collision::COMPUTE_INTERVALS(float vv0, float vv1, float vv2, float d0, float d1, float d2,
                                  float d0d1, float d0d2, float* isect0, float* isect1) {
    // Picks the lone corner for ISECT's first place: corner 2 when 0 and 1 share a side, corner 1
    // when 0 and 2 do, else corner 0 unless it is on the plane, then 1, then 2.
    if (d0d1 > 0.0f) {
        // d0 and d1 on one side, d2 alone on the other (or on the plane).
        ISECT(vv2, vv0, vv1, d2, d0, d1, isect0, isect1);
    } else if (d0d2 > 0.0f) {
        ISECT(vv1, vv0, vv2, d1, d0, d2, isect0, isect1);
    } else if (d1 * d2 > 0.0f || d0 != 0.0f) {
        ISECT(vv0, vv1, vv2, d0, d1, d2, isect0, isect1);
    } else if (d1 != 0.0f) {
        ISECT(vv1, vv0, vv2, d1, d0, d2, isect0, isect1);
    } else if (d2 != 0.0f) {
        ISECT(vv2, vv0, vv1, d2, d0, d1, isect0, isect1);
    }
    // All three on the plane: the triangles are coplanar, no interval.
}

int Collision::EDGE_EDGE_TEST(float*, float*, float*) { return 0; }

void Collision::EDGE_AGAINST_TRI_EDGES(float*, float*, float*, float*, float*) {}

int Collision::POINT_IN_TRI(float*, float*, float*, float*) { return 0; }

int Collision::tri_tri_intersect(const float* V0, const float* V1, const float* V2,
                                 const float* U0, const float* U1, const float* U2) {
    float e1[3];
    float e2[3];
    float n1[3];
    float n2[3];

    // Plane of V; distances of U's corners from it.
    SUB(e1, V1, V0);
    SUB(e2, V2, V0);
    CROSS(n1, e1, e2);
    // Scaled this way, DOT(n1, P) + d1 is P's distance from V's plane times the length of n1; n1
    // is not normalised.
    float d1 = -DOT(n1, V0);
    float du[3] = {DOT(n1, U0) + d1, DOT(n1, U1) + d1, DOT(n1, U2) + d1};
    snapToPlane(du);
    float du0du1 = du[0] * du[1];
    float du0du2 = du[0] * du[2];
    // Both products positive means all three corners of U lie strictly on the same side, none on
    // the plane after snapping.
    if (du0du1 > 0.0f && du0du2 > 0.0f) return 0;

    // Plane of U; distances of V's corners from it.
    SUB(e1, U1, U0);
    SUB(e2, U2, U0);
    CROSS(n2, e1, e2);
    float d2 = -DOT(n2, U0);
    float dv[3] = {DOT(n2, V0) + d2, DOT(n2, V1) + d2, DOT(n2, V2) + d2};
    snapToPlane(dv);
    float dv0dv1 = dv[0] * dv[1];
    float dv0dv2 = dv[0] * dv[2];
    if (dv0dv1 > 0.0f && dv0dv2 > 0.0f) return 0;

    // Without an in-plane overlap test coplanar triangles cannot be decided;
    // they would leave the intervals unset.
    if (allOnPlane(du) || allOnPlane(dv)) return 0;

    // Project onto the axis along which the line of the two planes runs
    // most steeply; ties keep the earlier axis.
    float dir[3];
    // dir runs along the line where the two planes meet. Example: dir = (1, -3, 3) picks axis 1,
    // since 3 is not greater than 3.
    CROSS(dir, n1, n2);
    int axis = 0;
    float largest = FABS(dir[0]);
    float by = FABS(dir[1]);
    float bz = FABS(dir[2]);
    if (by > largest) {
        largest = by;
        axis = 1;
    }
    if (bz > largest) axis = 2;

    float vp0 = V0[axis];
    float vp1 = V1[axis];
    float vp2 = V2[axis];
    float up0 = U0[axis];
    float up1 = U1[axis];
    float up2 = U2[axis];

    // With coplanar pairs returned above, one distance of each triangle is non-zero, so both
    // COMPUTE_INTERVALS calls write their two results.
    float a0 = 0.0f;
    float a1 = 0.0f;
    float b0 = 0.0f;
    float b1 = 0.0f;
    COMPUTE_INTERVALS(vp0, vp1, vp2, dv[0], dv[1], dv[2], dv0dv1, dv0dv2, &a0, &a1);
    COMPUTE_INTERVALS(up0, up1, up2, du[0], du[1], du[2], du0du1, du0du2, &b0, &b1);

    SORT(&a0, &a1);
    SORT(&b0, &b1);
    // Touching intervals, such as a1 == b0, count as a hit.
    if (a1 < b0 || b1 < a0) return 0;
    return 1;
}

bool Collision::checkSameClockDirection(const FPoint& a, const FPoint& b, const FPoint& p,
                                        const FPoint& n) {
    // A point on the edge line gives 0 and passes.
    return edgeSide(a, b, p, n) >= 0.0f;
}

namespace {

// The three edge tests in order, stopping at the first that fails.
bool insideTriangle(Collision& collision, const FPoint& c1, const FPoint& c2, const FPoint& c3,
                    const FPoint& p, const FPoint& n) {
    // An interior point passes only when c1, c2, c3 turn counterclockwise about n; with the other
    // winding every edge test is negative for it.
    return collision.checkSameClockDirection(c1, c2, p, n) &&
           collision.checkSameClockDirection(c2, c3, p, n) &&
           collision.checkSameClockDirection(c3, c1, p, n);
}

}  // namespace

int Collision::lineIntersectTriangleCalcPosition(const FPoint& n, float d, const FPoint& c1,
                                                 const FPoint& c2, const FPoint& c3,
                                                 const FPoint& p0, const FPoint& p1, FPoint& out) {
    // distance0 is measured at p1 and distance1 at p0.
    out.distance0 = dotOf(n, p1) - d;
    out.distance1 = dotOf(n, p0) - d;
    bool farEndPositive = out.distance0 >= 0.0f;
    bool nearEndPositive = out.distance1 >= 0.0f;
    // The ends must lie on opposite sides; an end exactly on the plane counts as on the positive
    // side.
    if (farEndPositive == nearEndPositive) return 0;

    pointAlong(p0, p1, guardedCrossing(n, d, p0, p1), out);
    return insideTriangle(*this, c1, c2, c3, out, n) ? 1 : 0;
}

int Collision::lineIntersectTriangleCalcPositionCheckObject(const FPoint& n, float d,
                                                            const FPoint& c1, const FPoint& c2,
                                                            const FPoint& c3, const FPoint& p0,
                                                            const FPoint& p1, FPoint& out) {
    out.distance0 = dotOf(n, p1) - d;
    out.distance1 = dotOf(n, p0) - d;
    // Only a segment with both ends on or above the plane is rejected; when both lie below, the
    // crossing is taken on the line through them, beyond the segment.
    if (out.distance0 >= 0.0f && out.distance1 >= 0.0f) return 0;

    pointAlong(p0, p1, guardedCrossing(n, d, p0, p1), out);
    return insideTriangle(*this, c1, c2, c3, out, n) ? 1 : 0;
}

int Collision::lineIntersectTriangleCalcPositionSP(const FPoint& n, float d, const FPoint& c1,
                                                   const FPoint& c2, const FPoint& c3,
                                                   const FPoint& p0, const FPoint& p1,
                                                   FPoint& out) {
    out.distance0 = dotOf(n, p1) - d;
    // Both ends must be on or above the plane; when p1 is below, distance1 is left unwritten.
    if (out.distance0 < 0.0f) return 0;
    out.distance1 = dotOf(n, p0) - d;
    if (out.distance1 < 0.0f) return 0;

    pointAlong(p0, p1, guardedCrossing(n, d, p0, p1), out);
    return insideTriangle(*this, c1, c2, c3, out, n) ? 1 : 0;
}

int Collision::lineIntersectTriangle(const FPoint& n, float d, const FPoint& c1, const FPoint& c2,
                                     const FPoint& c3, const FPoint& p0, const FPoint& p1) {
    // Only a segment parallel to the plane is rejected; t is not limited to 0..1, so the whole
    // line through p0 and p1 is tested against the triangle.
    float denominator = dotOf(n, p0) - dotOf(n, p1);
    if (denominator == 0.0f) return 0;
    float t = (dotOf(n, p0) - d) / denominator;
    FPoint crossing;
    pointAlong(p0, p1, t, crossing);
    return insideTriangle(*this, c1, c2, c3, crossing, n) ? 1 : 0;
}

int Collision::lineIntersectPlane(const FPoint& n, float d, const FPoint& p0, const FPoint& p1,
                                  FPoint& out) {
    // Returns 0 only for a parallel segment, leaving out unwritten; otherwise out is the crossing
    // on the line, which may lie outside the segment.
    float denominator = dotOf(n, p0) - dotOf(n, p1);
    if (denominator == 0.0f) return 0;
    float t = (dotOf(n, p0) - d) / denominator;
    pointAlong(p0, p1, t, out);
    return 1;
}

int Collision::lineIntersectPlane(const FPoint& c1, const FPoint& c2, const FPoint& c3,
                                  const FPoint& p0, const FPoint& p1, FPoint& out) {
    // The normal is (c2 - c1) x (c3 - c2), normalised, with d = n . c1; corners on one line give
    // length 0 and a 0 result with out untouched.
    float ax = c2.x - c1.x;
    float ay = c2.y - c1.y;
    float az = c2.z - c1.z;
    float bx = c3.x - c2.x;
    float by = c3.y - c2.y;
    float bz = c3.z - c2.z;
    FPoint n;
    n.x = ay * bz - az * by;
    n.y = az * bx - ax * bz;
    n.z = ax * by - ay * bx;
    float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length == 0.0f) return 0;
    n.x = n.x / length;
    n.y = n.y / length;
    n.z = n.z / length;
    return lineIntersectPlane(n, dotOf(n, c1), p0, p1, out);
}
