/*
 * Empty constructor and destructor; each member constructs and destroys itself.
 */
#include "items/EngineObject3dData.h"

EngineObject3dData::EngineObject3dData() {}

EngineObject3dData::~EngineObject3dData() {}
