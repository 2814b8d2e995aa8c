/*
 * Defines the empty constructor and destructor; the class holds no state.
 */
#include "render/ScreenHandler.h"

ScreenHandler::ScreenHandler() {}

ScreenHandler::~ScreenHandler() {}
