/*
 * Maps a polygon's transparency, texturing, light option and precision to a row of a static table
 * and to one mapper entry in it. Each draw template gets its mapper through getInstance, writes
 * the per-polygon values that mapper reads into its fields, and then calls drawtpolyperspsubtri.
 * The values reach the mapper as field writes rather than as call arguments. createAll and
 * setLightColour work on the mapper classes directly and do not go through the table.
 */
#include "items/MapperChoice.h"

#include "render/TColourMapareFLow.h"
#include "render/TColourMapareFMedium.h"
#include "render/TGMapareFLow.h"
#include "render/TGMapareFMedium.h"
#include "render/TGRGBMapareFLow.h"
#include "render/TGRGBMapareFMedium.h"
#include "render/TMapare.h"
#include "render/TMapareData.h"
#include "render/TMapareFLow.h"
#include "render/TMapareFMedium.h"
#include "render/TPolytri.h"
#include "render/TTMapareFMedium.h"
#include "render/TTransparentMapare.h"
#include "render/TUVGMapareFLow.h"
#include "render/TUVGMapareFMedium.h"
#include "render/TUVGRGBMapareFLow.h"
#include "render/TUVGRGBMapareFMedium.h"

namespace {

using Polygon = MapperChoice::Polygon;

// Flat colour: the polygon's colour word.
template <class M>
void drawFlat(TPolytri* triangle, TMapareData* clipped, const Polygon& polygon) {
    M* m = M::getInstance();
    // The colour is repacked into the word the flat mapper takes instead of being passed as an
    // int.
    m->flatColour = MapperChoice::flatColourOf(polygon.colour);
    m->drawtpolyperspsubtri(triangle, clipped);
}

// Intensity-shaded colour: the polygon's red, green and blue as 0 to 255.
template <class M>
void drawShadedColour(TPolytri* triangle, TMapareData* clipped, const Polygon& polygon) {
    M* m = M::getInstance();
    // The cast to unsigned makes the shifts logical. For example, 0x00FF8040 gives red 255, green
    // 128 and blue 64.
    const unsigned int c = static_cast<unsigned int>(polygon.colour);
    m->polygonColour[0] = static_cast<float>((c >> 16) & 0xffu);
    m->polygonColour[1] = static_cast<float>((c >> 8) & 0xffu);
    m->polygonColour[2] = static_cast<float>(c & 0xffu);
    m->drawtpolyperspsubtri(triangle, clipped);
}

// Colours carried whole by the clipped record.
template <class M>
void drawChannels(TPolytri* triangle, TMapareData* clipped, const Polygon&) {
    M::getInstance()->drawtpolyperspsubtri(triangle, clipped);
}

// Plain textured mappers: they take u and v in texels.
template <class M>
void drawTexels(TPolytri* triangle, TMapareData*, const Polygon& polygon) {
    M* m = M::getInstance();
    // u and v are multiplied in place, so this draw changes the projected triangle it was handed,
    // and the clipped record is ignored.
    triangle->u1 = triangle->u1 * polygon.widthScale;
    triangle->u2 = triangle->u2 * polygon.widthScale;
    triangle->u3 = triangle->u3 * polygon.widthScale;
    triangle->v1 = triangle->v1 * polygon.heightScale;
    triangle->v2 = triangle->v2 * polygon.heightScale;
    triangle->v3 = triangle->v3 * polygon.heightScale;
    m->textureWidth = polygon.textureWidth;
    m->textureHeight = polygon.textureHeight;
    // These mappers are called with the triangle alone, unlike every other draw template here.
    m->drawtpolyperspsubtri(triangle);
}

// Shaded textured mappers: they scale the clipped u and v themselves.
template <class M>
void drawTexturedChannels(TPolytri* triangle, TMapareData* clipped, const Polygon& polygon) {
    M* m = M::getInstance();
    m->textureWidth = polygon.textureWidth;
    m->textureHeight = polygon.textureHeight;
    m->drawtpolyperspsubtri(triangle, clipped);
}

// Expands to one Mapper initialiser: the class name as a string and the draw template instantiated
// for that class.
#define MAPPER(draw, M) \
    { #M, draw<M> }

using Row = MapperChoice::Row;
// Short local aliases with the enum's values, so the table rows stay compact.
const int kColour = MapperChoice::kColour;
const int kTexels = MapperChoice::kTexels;
const int kIntensity = MapperChoice::kIntensity;
const int kLight = MapperChoice::kLight;

// kOpaqueRows[textured][light option]
const Row kOpaqueRows[2][3] = {
    {
        {0, 4, true, false, kColour, MAPPER(drawFlat, TColourMapareFLow), MAPPER(drawFlat, TColourMapareFMedium)},
        {1, 3, true, false, kColour | kIntensity, MAPPER(drawShadedColour, TGMapareFLow),
         MAPPER(drawShadedColour, TGMapareFMedium)},
        {3, 1, true, false, kColour | kLight, MAPPER(drawChannels, TGRGBMapareFLow),
         MAPPER(drawChannels, TGRGBMapareFMedium)},
    },
    {
        {2, -1, false, true, kTexels, MAPPER(drawTexels, TMapareFLow), MAPPER(drawTexels, TMapareFMedium)},
        {3, 2, true, true, kTexels | kIntensity, MAPPER(drawTexturedChannels, TUVGMapareFLow),
         MAPPER(drawTexturedChannels, TUVGMapareFMedium)},
        {5, 5, true, true, kTexels | kLight, MAPPER(drawTexturedChannels, TUVGRGBMapareFLow),
         MAPPER(drawTexturedChannels, TUVGRGBMapareFMedium)},
    },
};

// Both precision slots hold the same transparent mapper, so precision has no effect on a
// transparent item.
const Row kTransparentRow = {2, -1, false, true, kTexels, MAPPER(drawTexels, TTMapareFMedium),
                             MAPPER(drawTexels, TTMapareFMedium)};

#undef MAPPER

}  // namespace

MapperChoice::Choice MapperChoice::choose(bool transparent, bool textured, int lightOption, int precision) {
    if (transparent) {
        // For transparent items the light option and precision are never range-checked, because
        // this row does not depend on them.
        if (!textured) return {nullptr, nullptr};
        return {&kTransparentRow, &kTransparentRow.medium};
    }
    // Out-of-range options return an empty choice instead of indexing past the table.
    if (lightOption < 0 || lightOption > 2 || precision < 0 || precision > 1) return {nullptr, nullptr};
    const Row& row = kOpaqueRows[textured ? 1 : 0][lightOption];
    // For example, opaque, textured, light 1 and precision 0 select row [1][1] and its
    // TUVGMapareFLow entry.
    return {&row, precision == 0 ? &row.low : &row.medium};
}

void MapperChoice::createAll() {
    // TMapare and TTransparentMapare are created here but appear in no table row.
    TMapare::getInstance();
    TMapareFLow::getInstance();
    TMapareFMedium::getInstance();
    TTMapareFMedium::getInstance();
    TTransparentMapare::getInstance();
    TGRGBMapareFMedium::getInstance();
    TGMapareFMedium::getInstance();
    TColourMapareFMedium::getInstance();
    TUVGMapareFMedium::getInstance();
    TUVGRGBMapareFMedium::getInstance();
    TGRGBMapareFLow::getInstance();
    TGMapareFLow::getInstance();
    TColourMapareFLow::getInstance();
    TUVGMapareFLow::getInstance();
    TUVGRGBMapareFLow::getInstance();
}

namespace {

// Writes the factors into the mapper's lightColour array in red, green, blue order.
template <class M>
void storeLightColour(float red, float green, float blue) {
    M* m = M::getInstance();
    m->lightColour[0] = red;
    m->lightColour[1] = green;
    m->lightColour[2] = blue;
}

}  // namespace

void MapperChoice::setLightColour(float red, float green, float blue) {
    storeLightColour<TUVGMapareFMedium>(red, green, blue);
    storeLightColour<TUVGMapareFLow>(red, green, blue);
    storeLightColour<TGMapareFMedium>(red, green, blue);
    storeLightColour<TGMapareFLow>(red, green, blue);
}
