#pragma once

// Owns one int array made with new[]: the vertex numbers one bone moves, kept
// per bone in an object item's bonePointList. Deleting the record frees the
// array.
class PointListObject {
public:
    int* points;  // owned; null allowed

    explicit PointListObject(int* points);
    ~PointListObject();

    // A copy would free the array a second time.
    PointListObject(const PointListObject&) = delete;
    PointListObject& operator=(const PointListObject&) = delete;
};
