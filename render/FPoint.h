#pragma once

// A point or vector exchanged by the segment tests of Collision, plus the two
// signed plane distances those tests write. The models keep arrays of them.
class FPoint {
public:
    float x;
    float y;
    float z;
    float distance0;
    float distance1;

    FPoint();
    ~FPoint();
};
