#pragma once

#include "foundation/String.h"
#include "render/Collision.h"
#include "render/Math3d.h"

// A data-only companion of EngineObject3d holding its texts and utility
// members; nothing creates one.
class EngineObject3dData {
public:
    String name;
    String groupName;
    String directionMotionName;
    String directionMotionName2;
    Math3d math3d;
    Collision collision;

    EngineObject3dData();
    ~EngineObject3dData();

    EngineObject3dData(const EngineObject3dData&) = delete;
    EngineObject3dData& operator=(const EngineObject3dData&) = delete;
};
