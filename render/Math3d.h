#pragma once

// Small geometry helpers used by the bone weighting and direction code of the
// scene items. The class has no state; every scene item holds one.
class Math3d {
public:
    Math3d() {}
    ~Math3d() {}

    // 0 when a or b is 0, else a / b.
    float divide(float a, float b);
    // Distance from P to the segment A-B. A segment of length 0 gives the
    // distance from P to A.
    float distanceFromLine(float px, float py, float pz, float ax, float ay, float az,
                           float bx, float by, float bz);
    // Distance between two points of the plane; 0 when they are equal.
    float getDist(float x1, float y1, float x2, float y2);
    // Signed distance from P to a plane through (x0, y0, z0) and (x1, y1, z1)
    // whose coefficients follow from the coordinates that differ; 0 when the
    // two points coincide. Note the order of the point arguments.
    float getDistBetweenPointAndLine(float px, float py, float pz, float x0, float x1,
                                     float y0, float y1, float z0, float z1);
    // Direction in degrees of the step from (x1, y1) to (x2, y2): +y gives 90,
    // +x about 180, -y 270 and -x about 0. 0 when the points are equal.
    float calcXAngleBetween2Vertices(float x1, float y1, float x2, float y2);
};
