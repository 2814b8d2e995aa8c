#pragma once

// Holds nothing. The engine creates one and hands the pointer to scenes,
// models and textures, which only store it.
class ScreenHandler {
public:
    ScreenHandler();
    ~ScreenHandler();
};
