#pragma once

#include "render/FPoint.h"

// Geometric tests behind the scene items' collision and visibility checks:
// triangle against triangle, and a segment against a plane or a triangle.
// The class has no state; every scene item holds one as a member.
//
// Vectors in the triangle test are arrays of three floats (x, y, z).
class Collision {
public:
    Collision() {}
    ~Collision() {}

    // Small vector helpers of the triangle test; dest is written.
    float FABS(float x);
    void CROSS(float* dest, const float* p, const float* q);
    float DOT(const float* p, const float* q);
    void SUB(float* dest, const float* p, const float* q);
    void ADD(float* dest, const float* p, const float* q);
    void MULT(float* dest, const float* p, float f);
    void SET(float* dest, const float* src);
    // Puts the smaller of the two values into *a.
    void SORT(float* a, float* b);
    // The two ends of the interval in which the plane of one triangle cuts
    // the other, projected on one axis; vv0 is the corner alone on its side.
    void ISECT(float vv0, float vv1, float vv2, float d0, float d1, float d2, float* isect0,
               float* isect1);
    // Picks the lone corner from the plane distances d0..d2 and computes the
    // interval with ISECT. When all three distances are 0 (coplanar) nothing
    // is written.
    void COMPUTE_INTERVALS(float vv0, float vv1, float vv2, float d0, float d1, float d2,
                           float d0d1, float d0d2, float* isect0, float* isect1);

    // Placeholders of a coplanar overlap test that this class does not do.
    int EDGE_EDGE_TEST(float* v0, float* u0, float* u1);
    void EDGE_AGAINST_TRI_EDGES(float* v0, float* v1, float* u0, float* u1, float* u2);
    // Always 0.
    int POINT_IN_TRI(float* v0, float* u0, float* u1, float* u2);

    // 1 when triangle V0 V1 V2 and triangle U0 U1 U2 intersect, else 0.
    // Coplanar triangles, and a triangle without area, give 0: there is no
    // in-plane overlap test, and callers treat only 1 as a hit.
    int tri_tri_intersect(const float* V0, const float* V1, const float* V2, const float* U0,
                          const float* U1, const float* U2);

    // True when ((b - a) x (p - a)) . n >= 0: p lies on the inner side of the
    // edge a->b of a triangle whose corners turn positively about n.
    bool checkSameClockDirection(const FPoint& a, const FPoint& b, const FPoint& p,
                                 const FPoint& n);

    // Segment p0-p1 against triangle c1 c2 c3 in the plane n.p = d.
    // out.distance0 = n.p1 - d and out.distance1 = n.p0 - d are always
    // written. When both ends lie on the same side (a distance of 0 counts
    // as positive) the result is 0 and out's x, y, z are untouched.
    // Otherwise out's x, y, z get the crossing point, and the result is 1
    // when that point lies inside all three edges.
    int lineIntersectTriangleCalcPosition(const FPoint& n, float d, const FPoint& c1,
                                          const FPoint& c2, const FPoint& c3, const FPoint& p0,
                                          const FPoint& p1, FPoint& out);
    // The item code passes the plane constant first; same test.
    int lineIntersectTriangleCalcPosition(float d, const FPoint& n, const FPoint& c1,
                                          const FPoint& c2, const FPoint& c3, const FPoint& p0,
                                          const FPoint& p1, FPoint& out) {
        return lineIntersectTriangleCalcPosition(n, d, c1, c2, c3, p0, p1, out);
    }
    // As above, but a segment wholly on the negative side goes on to the
    // crossing of its line with the plane.
    int lineIntersectTriangleCalcPositionCheckObject(const FPoint& n, float d, const FPoint& c1,
                                                     const FPoint& c2, const FPoint& c3,
                                                     const FPoint& p0, const FPoint& p1,
                                                     FPoint& out);
    // As above, but it goes on only when both ends lie on the positive side
    // (stopping at the first negative distance, whose successor is then not
    // stored); the crossing lies on the line beyond the segment.
    int lineIntersectTriangleCalcPositionSP(const FPoint& n, float d, const FPoint& c1,
                                            const FPoint& c2, const FPoint& c3, const FPoint& p0,
                                            const FPoint& p1, FPoint& out);
    // The line through p0 and p1 against the triangle, with no side rule and
    // no result point. A line parallel to the plane gives 0.
    int lineIntersectTriangle(const FPoint& n, float d, const FPoint& c1, const FPoint& c2,
                              const FPoint& c3, const FPoint& p0, const FPoint& p1);
    // out = the crossing of the line through p0 and p1 with the plane n.p = d;
    // 1. A line parallel to the plane has no crossing: 0, out untouched.
    int lineIntersectPlane(const FPoint& n, float d, const FPoint& p0, const FPoint& p1,
                           FPoint& out);
    // The same with the plane through c1, c2, c3. Corners that span no plane
    // give 0, out untouched.
    int lineIntersectPlane(const FPoint& c1, const FPoint& c2, const FPoint& c3, const FPoint& p0,
                           const FPoint& p1, FPoint& out);
};
