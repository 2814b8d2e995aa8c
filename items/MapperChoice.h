#pragma once

class TMapareData;
class TPolytri;

// Which span mapper draws a polygon of an item, and how the clipper and the
// mapper are fed for it, as one table:
//
//   polygon                       light  clip (channels, type)  pieces by    mapper (precision 0 / 1)
//   untextured                    0      (0, 4)  nothing        channel data TColourMapareFLow / TColourMapareFMedium
//   untextured                    1      (1, 3)  intensity      channel data TGMapareFLow / TGMapareFMedium
//   untextured                    2      (3, 1)  colour x light channel data TGRGBMapareFLow / TGRGBMapareFMedium
//   textured                      0      (2, -1) u, v           clipped data TMapareFLow / TMapareFMedium
//   textured                      1      (3, 2)  u, v, intens.  channel data TUVGMapareFLow / TUVGMapareFMedium
//   textured                      2      (5, 5)  u, v, r, g, b  channel data TUVGRGBMapareFLow / TUVGRGBMapareFMedium
//   textured, transparent item    any    (2, -1) u, v           clipped data TTMapareFMedium, whatever the precision
//
// An untextured polygon of a transparent item, a light option outside 0 to 2
// on an opaque item and a precision other than 0 or 1 on an opaque item draw
// nothing. The draw looks the choice up once per item and per kind of
// polygon (textured or not), not per triangle.
//
// Each mapper entry's draw function sets what the mapper takes for one piece
// (the flat colour word, the polygon colour, the texture size, u and v scaled
// to texels for the plain textured mappers) and draws it.
class MapperChoice {
public:
    // What one polygon hands its mapper, taken once per polygon.
    struct Polygon {
        int colour;         // 0x00RRGGBB, untextured polygons
        int textureWidth;   // texels, textured polygons
        int textureHeight;
        float widthScale;   // the texture size as floats, for u and v
        float heightScale;
    };

    // Draws one clipped piece: the projected triangle and the clipper's
    // record of it (read by the channel mappers).
    using DrawPiece = void (*)(TPolytri* triangle, TMapareData* clipped, const Polygon& polygon);

    struct Mapper {
        const char* name;  // the mapper class
        DrawPiece draw;
    };

    // What the clipper must carry for a polygon, and what of the model the
    // row reads: polygon colours, texture coordinates, vertex intensities,
    // vertex red, green and blue light.
    enum Needs { kColour = 1, kTexels = 2, kIntensity = 4, kLight = 8 };

    struct Row {
        int channels;       // clipPolygonAgainst6Planes(polygon, channels, type)
        int type;
        bool channelFetch;  // pieces by getClippedChannelData, else getClippedData
        bool textured;      // the polygon's texture must have pixels
        int needs;          // Needs bits
        Mapper low;         // precision 0
        Mapper medium;      // precision 1
    };

    struct Choice {
        const Row* row;         // null: nothing is drawn
        const Mapper* mapper;   // null exactly when row is
    };

    // The row and mapper for a polygon of an item.
    static Choice choose(bool transparent, bool textured, int lightOption, int precision);

    // Creates every mapper singleton, the two the draw never draws with
    // included, so that all fifteen exist after the first draw.
    static void createAll();

    // Stores red, green and blue into the lightColour factors of the four
    // mappers that read one: TUVGMapareFMedium, TUVGMapareFLow,
    // TGMapareFMedium and TGMapareFLow.
    static void setLightColour(float red, float green, float blue);

    // The flat-colour word of a polygon colour: (red << 16) + (green << 8)
    // + blue, from the bytes of 0x00RRGGBB.
    static unsigned int flatColourOf(int colour) {
        const unsigned int c = static_cast<unsigned int>(colour);
        return (((c >> 16) & 0xffu) << 16) + (((c >> 8) & 0xffu) << 8) + (c & 0xffu);
    }
};
