#pragma once

// The screen triangle handed to a mapper: per corner the screen x and y in
// pixels, the camera-space depth z and the texture coordinates u and v, plus
// the texture's pixels (0x00RRGGBB words). There is one per process: the
// clipper writes the corners into it, the draw path the texture (and, for
// the plain textured mappers, scales u and v), the mapper reads it.
// Every field starts at 0, so u and v are defined even when only the
// corners were ever written.
class TPolytri {
public:
    float x1 = 0.0f, y1 = 0.0f, z1 = 0.0f;
    float x2 = 0.0f, y2 = 0.0f, z2 = 0.0f;
    float x3 = 0.0f, y3 = 0.0f, z3 = 0.0f;
    float u1 = 0.0f, v1 = 0.0f, u2 = 0.0f, v2 = 0.0f, u3 = 0.0f, v3 = 0.0f;
    unsigned int* texture = nullptr;
    // Never written by the renderer; the mappers only copy them.
    unsigned int extra1 = 0, extra2 = 0, extra3 = 0;

    TPolytri() {}
    // Destroying the shared record clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TPolytri();

    TPolytri(const TPolytri&) = delete;
    TPolytri& operator=(const TPolytri&) = delete;

    // The shared record, created on first use. Main thread only.
    static TPolytri* getInstance();
};
