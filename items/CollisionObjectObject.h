#pragma once

class CollisionObject;

// A back-reference to a collision record held by another item: the moved
// item of a ground-following record keeps one in its collisionBackList.
// Deleting it leaves the record alive.
class CollisionObjectObject {
public:
    CollisionObject* collisionObject;  // not owned

    explicit CollisionObjectObject(CollisionObject* collisionObject);
    ~CollisionObjectObject();
};
