#pragma once

// A small writer of LightWave object bytes for the importer tests: big-endian
// numbers, padded names, chunks with 4-byte sizes, sub-chunks with 2-byte
// sizes and the FORM around them, for both the LWO2 and the LWOB layout.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lwotest {

typedef std::vector<unsigned char> Bytes;

class Lwo {
public:
    Bytes bytes;

    Lwo& u1(unsigned value) {
        bytes.push_back(static_cast<unsigned char>(value));
        return *this;
    }
    Lwo& u2(unsigned value) { return u1(value >> 8).u1(value); }
    Lwo& u4(uint32_t value) { return u2(value >> 16).u2(value & 0xFFFF); }
    Lwo& f4(float value) {
        uint32_t bits;
        memcpy(&bits, &value, 4);
        return u4(bits);
    }
    Lwo& floats(float x, float y, float z) { return f4(x).f4(y).f4(z); }
    // Four characters as they stand (an id or a type).
    Lwo& id(const char* text) {
        for (int i = 0; i < 4; ++i) u1(static_cast<unsigned char>(text[i]));
        return *this;
    }
    // A name: its characters, a NUL and a pad byte when the length is even.
    Lwo& name(const std::string& text) {
        for (char c : text) u1(static_cast<unsigned char>(c));
        u1(0);
        if (text.size() % 2 == 0) u1(0);
        return *this;
    }
    // A point or polygon index in the LWO2 form: 2 bytes below 0xFF00, else
    // 4 bytes beginning 0xFF.
    Lwo& vx(uint32_t index) { return index < 0xFF00 ? u2(index) : u4(0xFF000000u | index); }
    Lwo& add(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    Lwo& add(const Lwo& more) { return add(more.bytes); }
    // A chunk: id, 4-byte size, payload, pad byte for an odd size. size
    // overrides the size field (a lying size) when not negative.
    Lwo& chunk(const char* chunkId, const Lwo& payload, long long size = -1) {
        id(chunkId);
        u4(static_cast<uint32_t>(size >= 0 ? size : static_cast<long long>(payload.bytes.size())));
        add(payload);
        if (payload.bytes.size() % 2 == 1) u1(0);
        return *this;
    }
    // A sub-chunk: id, 2-byte size, payload, pad byte.
    Lwo& sub(const char* subId, const Lwo& payload) {
        id(subId);
        u2(static_cast<unsigned>(payload.bytes.size()));
        add(payload);
        if (payload.bytes.size() % 2 == 1) u1(0);
        return *this;
    }
};

// The file: "FORM", its size, the form type and the chunks.
inline Bytes form(const char* type, const Lwo& chunks) {
    Lwo file;
    file.id("FORM").u4(static_cast<uint32_t>(4 + chunks.bytes.size())).id(type).add(chunks);
    return file.bytes;
}

struct Point {
    float x, y, z;
};

inline Lwo points(const std::vector<Point>& list) {
    Lwo payload;
    for (const Point& p : list) payload.floats(p.x, p.y, p.z);
    return payload;
}

// LWO2 polygons of one type; each polygon a list of point indices.
inline Lwo lwo2Polygons(const char* type, const std::vector<std::vector<uint32_t> >& polygons) {
    Lwo payload;
    payload.id(type);
    for (const std::vector<uint32_t>& polygon : polygons) {
        payload.u2(static_cast<unsigned>(polygon.size()));
        for (uint32_t index : polygon) payload.vx(index);
    }
    return payload;
}

struct LwobPolygon {
    std::vector<unsigned> points;
    int surface;  // 1-based; negative for a polygon with detail polygons
};

inline Lwo lwobPolygons(const std::vector<LwobPolygon>& polygons) {
    Lwo payload;
    for (const LwobPolygon& polygon : polygons) {
        payload.u2(static_cast<unsigned>(polygon.points.size()));
        for (unsigned index : polygon.points) payload.u2(index);
        payload.u2(static_cast<unsigned>(polygon.surface) & 0xFFFF);
    }
    return payload;
}

// A names chunk payload (TAGS, SRFS).
inline Lwo names(const std::vector<std::string>& list) {
    Lwo payload;
    for (const std::string& n : list) payload.name(n);
    return payload;
}

// An LWO2 polygon tag chunk payload of one type: (polygon, tag) pairs.
inline Lwo polygonTags(const char* type, const std::vector<std::pair<uint32_t, unsigned> >& tags) {
    Lwo payload;
    payload.id(type);
    for (const auto& tag : tags) payload.vx(tag.first).u2(tag.second);
    return payload;
}

// An LWO2 surface colour sub-chunk payload: three floats and an envelope.
inline Lwo lwo2Colour(float r, float g, float b) {
    Lwo payload;
    payload.floats(r, g, b).u2(0);
    return payload;
}

// An LWO2 object of one surface "S" on the points of list: its POLS chunk
// holds polygons (the payload as it stands, type included, of any size) and
// is followed by the bytes of next (a chunk as it stands: id, size, payload).
inline Bytes objectWithPolygonChunk(const std::vector<Point>& list, const Lwo& polygons, const Lwo& next) {
    Lwo chunks;
    chunks.chunk("TAGS", names({"S"}));
    chunks.chunk("PNTS", points(list));
    chunks.chunk("POLS", polygons);
    chunks.add(next);
    Lwo surface;
    surface.name("S").name("").sub("COLR", lwo2Colour(1, 0, 0));
    chunks.chunk("SURF", surface);
    return form("LWO2", chunks);
}

// The header of a colour texture block: its ordinal, then the channel.
inline Lwo colourBlockHeader() {
    Lwo header;
    header.name("\x80").sub("CHAN", Lwo().id("COLR"));
    return header;
}

// A colour image-map block placed around the origin at size on every axis,
// unrotated: projection (0 planar, 1 cylindrical, 2 spherical, 3 cubic),
// axis (0 X, 1 Y, 2 Z) and the number of its image's CLIP.
inline Lwo placedImageBlock(unsigned projection, unsigned axis, unsigned image, float size) {
    Lwo placement;
    placement.sub("CNTR", Lwo().floats(0, 0, 0).u2(0)).sub("SIZE", Lwo().floats(size, size, size).u2(0));
    placement.sub("ROTA", Lwo().floats(0, 0, 0).u2(0));
    Lwo block;
    block.sub("IMAP", colourBlockHeader()).sub("TMAP", placement);
    block.sub("PROJ", Lwo().u2(projection)).sub("AXIS", Lwo().u2(axis)).sub("IMAG", Lwo().u2(image));
    return block;
}

// The unit cube around the origin: 8 points, 6 quads (outward).
inline std::vector<Point> cubePoints() {
    return {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
}

inline std::vector<std::vector<uint32_t> > cubeQuads() {
    return {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
}

// An LWO2 object of a cells x cells grid of quads in the plane z = 0 (two
// triangles each), every point with its UV coordinates in the map "grid",
// one surface textured by that map with the image "Images/grid.png".
inline Bytes uvGrid(int cells) {
    const int side = cells + 1;
    Lwo points;
    Lwo uv;
    uv.id("TXUV").u2(2).name("grid");
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            points.floats(static_cast<float>(i), static_cast<float>(j), 0.0f);
            uv.vx(static_cast<uint32_t>(j * side + i)).f4(static_cast<float>(i) / cells).f4(static_cast<float>(j) / cells);
        }
    }
    Lwo polygons;
    polygons.id("FACE");
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            uint32_t corner = static_cast<uint32_t>(j * side + i);
            polygons.u2(4).vx(corner).vx(corner + 1).vx(corner + 1 + side).vx(corner + side);
        }
    }
    Lwo block;
    block.sub("IMAP", colourBlockHeader()).sub("PROJ", Lwo().u2(5)).sub("IMAG", Lwo().u2(1));
    block.sub("VMAP", Lwo().name("grid"));
    Lwo surface;
    surface.name("Grid").name("").sub("COLR", lwo2Colour(1, 1, 1)).sub("BLOK", block);
    Lwo chunks;
    chunks.chunk("TAGS", names({"Grid"}));
    chunks.chunk("PNTS", points).chunk("VMAP", uv).chunk("POLS", polygons);
    chunks.chunk("CLIP", Lwo().u4(1).sub("STIL", Lwo().name("Images/grid.png")));
    chunks.chunk("SURF", surface);
    return form("LWO2", chunks);
}

}  // namespace lwotest
