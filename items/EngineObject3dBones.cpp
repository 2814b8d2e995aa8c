// Bones and skinning of an item.
//
// PLACEHOLDER: these bodies do nothing yet. They exist so that the object
// group, which prepares the bones of its items, links; the bone set-up
// replaces them.
#include "items/EngineObject3d.h"

void EngineObject3d::preCalcBoneRestPostion() {}

void EngineObject3d::createBoneSkinInfo() {}

void EngineObject3d::makeReserveTreeListBone() {}
