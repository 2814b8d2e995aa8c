#include "render/Clipping3d.h"

#include <cmath>

static Clipping3d* clipping3d = nullptr;

namespace {

// The signed distance of a point from a plane through the eye, always in
// this order so that every test of a corner against a plane agrees.
inline float planeDistance(float nx, float ny, float nz, float x, float y, float z) {
    return nx * x + ny * y + nz * z;
}

// x + 0.5 truncated toward zero into *out; false when x is not a number or
// the result would not fit an int (a conversion that must not be done).
inline bool screenPixel(float x, int* out) {
    const float shifted = x + 0.5f;
    if (!(shifted >= -2147483648.0f && shifted < 2147483648.0f)) return false;
    *out = static_cast<int>(shifted);
    return true;
}

inline float* xs(TMapareData* rec) { return rec->cornerX->data; }
inline float* ys(TMapareData* rec) { return rec->cornerY->data; }
inline float* zs(TMapareData* rec) { return rec->cornerZ->data; }

}  // namespace

Clipping3d* Clipping3d::getInstance() {
    if (clipping3d == nullptr) clipping3d = new Clipping3d();
    return clipping3d;
}

Clipping3d::Clipping3d()
    : planeSinX(0.0f), planeCosX(0.0f), planeSinY(0.0f), planeCosY(0.0f),
      planeNormalX(0.0f), planeNormalY(0.0f), planeNormalZ(0.0f), planeConstant(0.0f),
      viewWidth(0.0f), viewHeight(0.0f), storedWidth(0.0f), storedHeight(0.0f),
      centreX(0.0f), centreY(0.0f),
      poolSize(kPoolRecords),
      pool(new ObjectArrayList<TMapareData>(kPoolRecords)),
      cornerOrder(new IntArrayList(4)),
      spareList1(new FloatArrayList(3)),
      spareList2(new FloatArrayList(3)),
      planeDistances(new FloatArrayList(3)),
      intensity(nullptr), polygonColour(nullptr),
      ambientRed(0.0f), ambientGreen(0.0f), ambientBlue(0.0f),
      lightRed(nullptr), lightGreen(nullptr), lightBlue(nullptr),
      nearZ(0.0f), farZ(0.0f),
      transformedX(nullptr), transformedY(nullptr), transformedZ(nullptr),
      corner1(nullptr), corner2(nullptr), corner3(nullptr),
      u1(nullptr), v1(nullptr), spareCoordinate1(nullptr),
      u2(nullptr), v2(nullptr), spareCoordinate2(nullptr),
      u3(nullptr), v3(nullptr), spareCoordinate3(nullptr),
      spareCoordinates(),
      projectionDistance(320.0f),
      orderFirst(0), orderSecond(0), orderThird(0),
      // No slot holds a piece yet; a draw path that fetches before the first
      // clip finds the first sixteen free.
      clippedCount(16),
      lastClipped(nullptr),
      channelCount(0),
      carriedChannels(0) {
    for (int i = 0; i < kPoolRecords; ++i) {
        slots[i] = new TMapareData(i, kRecordChannels);
        pool->setObject(slots[i], i);
    }
}

Clipping3d::~Clipping3d() {
    delete cornerOrder;
    delete spareList1;
    delete spareList2;
    delete planeDistances;
    delete pool;
    if (clipping3d == this) clipping3d = nullptr;
}

void Clipping3d::init(int width, int height, float nearDepth, float farDepth) {
    nearZ = nearDepth;
    farZ = farDepth;
    viewWidth = storedWidth = static_cast<float>(width);
    viewHeight = storedHeight = static_cast<float>(height);
    centreX = static_cast<float>(width * 0.5);
    centreY = static_cast<float>(height * 0.5);
    calcPlane(width, height);
}

void Clipping3d::calcPlane(int width, int height) {
    const double angleX = std::atan(width / (width * 0.5));
    const double angleY = std::atan(height / (height * 0.5));
    planeSinX = static_cast<float>(std::sin(angleX));
    planeCosX = static_cast<float>(std::cos(angleX));
    planeSinY = static_cast<float>(std::sin(angleY));
    planeCosY = static_cast<float>(std::cos(angleY));
}

void Clipping3d::makePlaneCurrent(int plane) {
    switch (plane) {
    case 0:  // keeps x >= -z/2
        planeNormalX = planeSinX;
        planeNormalY = 0.0f;
        planeNormalZ = planeCosX;
        break;
    case 1:  // keeps x <= z/2
        planeNormalX = -planeSinX;
        planeNormalY = 0.0f;
        planeNormalZ = planeCosX;
        break;
    case 2:  // keeps y >= -z/2
        planeNormalX = 0.0f;
        planeNormalY = planeSinY;
        planeNormalZ = planeCosY;
        break;
    default:  // 3, keeps y <= z/2
        planeNormalX = 0.0f;
        planeNormalY = -planeSinY;
        planeNormalZ = planeCosY;
        break;
    }
    planeConstant = 0.0f;
}

void Clipping3d::clipPolygonAgainst6Planes(int polygon, int channels, int type) {
    channelCount = channels;
    const int c0 = corner1[polygon];
    const int c1 = corner2[polygon];
    const int c2 = corner3[polygon];

    // Pieces always take the first free record, so the records in use are
    // exactly the slots below the previous count.
    const int previous = clippedCount < poolSize ? clippedCount : poolSize;
    for (int i = 0; i < previous; ++i) {
        slots[i]->inUse = 0;
        slots[i]->clippedThisPass = 0;
    }

    TMapareData* rec = slots[0];
    rec->inUse = 1;
    float* x = xs(rec);
    float* y = ys(rec);
    float* z = zs(rec);
    x[0] = transformedX[c0];
    y[0] = transformedY[c0];
    z[0] = transformedZ[c0];
    x[1] = transformedX[c1];
    y[1] = transformedY[c1];
    z[1] = transformedZ[c1];
    x[2] = transformedX[c2];
    y[2] = transformedY[c2];
    z[2] = transformedZ[c2];

    // Wholly outside one side plane: nothing to draw, and no channel is
    // loaded for it. clippedCount stays; every slot is free now.
    if (removePolygonXY(rec)) {
        rec->inUse = 0;
        return;
    }

    loadChannels(rec, polygon, channels, type);
    // Channels beyond those a record holds are neither loaded nor carried.
    carriedChannels = channelCount < 0 ? 0 : (channelCount > kRecordChannels ? kRecordChannels : channelCount);

    // A triangle inside every plane comes through all passes unchanged; the
    // test uses the passes' own comparisons, so the result is the same.
    if (insideAllPlanes(rec)) {
        clippedCount = countLeadingPieces();
        return;
    }

    clipZ(rec, nearZ, 0);
    slots[0]->clippedThisPass = 0;
    if (poolSize > 1) slots[1]->clippedThisPass = 0;

    // The records in use stay a run from slot 0 (new pieces take the first
    // free record), so each pass stops at the first free one. Pieces made
    // during a pass join the run marked as clipped and are passed over.
    for (int i = 0; i < poolSize && slots[i]->inUse == 1; ++i) {
        if (slots[i]->clippedThisPass == 0) clipZ(slots[i], farZ, 1);
    }

    for (int plane = 0; plane < 4; ++plane) {
        makePlaneCurrent(plane);
        clearSetClipped(pool);
        for (int i = 0; i < poolSize && slots[i]->inUse == 1; ++i) {
            if (slots[i]->clippedThisPass == 0) clipXY(slots[i], plane);
        }
    }

    clippedCount = countLeadingPieces();
}

int Clipping3d::countLeadingPieces() {
    int count = 0;
    while (count < poolSize && slots[count]->inUse == 1) ++count;
    return count;
}

void Clipping3d::loadChannels(TMapareData* rec, int polygon, int channels, int type) {
    const int v[3] = {corner1[polygon], corner2[polygon], corner3[polygon]};
    float* ch0 = rec->channelValues(0);
    float* ch1 = rec->channelValues(1);
    float* ch2 = rec->channelValues(2);
    float* ch3 = rec->channelValues(3);
    float* ch4 = rec->channelValues(4);

    if (channels == 2 || type == 2 || type == 5) {
        ch0[0] = u1[polygon];
        ch1[0] = v1[polygon];
        ch0[1] = u2[polygon];
        ch1[1] = v2[polygon];
        ch0[2] = u3[polygon];
        ch1[2] = v3[polygon];
    }
    if (channels == 2) {
        channelCount = 2;
        return;
    }
    switch (type) {
    case 1: {
        const unsigned int colour = static_cast<unsigned int>(polygonColour[polygon]);
        const float red = static_cast<float>((colour >> 16) & 0xFF);
        const float green = static_cast<float>((colour >> 8) & 0xFF);
        const float blue = static_cast<float>(colour & 0xFF);
        for (int k = 0; k < 3; ++k) {
            ch0[k] = red / 255.0f * lightRed[v[k]];
            ch1[k] = green / 255.0f * lightGreen[v[k]];
            ch2[k] = blue / 255.0f * lightBlue[v[k]];
        }
        channelCount = 3;
        break;
    }
    case 2:
        for (int k = 0; k < 3; ++k) ch2[k] = intensity[v[k]];
        channelCount = 3;
        break;
    case 3:
        for (int k = 0; k < 3; ++k) ch0[k] = intensity[v[k]];
        channelCount = 1;
        break;
    case 4:
        channelCount = 0;
        break;
    case 5:
        for (int k = 0; k < 3; ++k) {
            ch2[k] = lightRed[v[k]];
            ch3[k] = lightGreen[v[k]];
            ch4[k] = lightBlue[v[k]];
        }
        channelCount = 5;
        break;
    default:
        channelCount = channels;
        break;
    }
}

bool Clipping3d::insideAllPlanes(TMapareData* rec) {
    const float* x = xs(rec);
    const float* y = ys(rec);
    const float* z = zs(rec);
    for (int k = 0; k < 3; ++k) {
        if (!(z[k] >= nearZ) || !(z[k] <= farZ)) return false;
        if (!(planeDistance(planeSinX, 0.0f, planeCosX, x[k], y[k], z[k]) >= 0.0f)) return false;
        if (!(planeDistance(-planeSinX, 0.0f, planeCosX, x[k], y[k], z[k]) >= 0.0f)) return false;
        if (!(planeDistance(0.0f, planeSinY, planeCosY, x[k], y[k], z[k]) >= 0.0f)) return false;
        if (!(planeDistance(0.0f, -planeSinY, planeCosY, x[k], y[k], z[k]) >= 0.0f)) return false;
    }
    return true;
}

// The distances of rec's corners from the current plane, into d and into
// planeDistances. Worked out in locals so the corners are read once.
void Clipping3d::storeDistances(TMapareData* rec, float* d) {
    const float* x = xs(rec);
    const float* y = ys(rec);
    const float* z = zs(rec);
    const float nx = planeNormalX;
    const float ny = planeNormalY;
    const float nz = planeNormalZ;
    d[0] = planeDistance(nx, ny, nz, x[0], y[0], z[0]);
    d[1] = planeDistance(nx, ny, nz, x[1], y[1], z[1]);
    d[2] = planeDistance(nx, ny, nz, x[2], y[2], z[2]);
    float* stored = planeDistances->data;
    stored[0] = d[0];
    stored[1] = d[1];
    stored[2] = d[2];
}

bool Clipping3d::removePolygon(TMapareData* rec) {
    float d[3];
    storeDistances(rec, d);
    return planeConstant > d[0] + 0.1f && planeConstant > d[1] + 0.1f && planeConstant > d[2] + 0.1f;
}

bool Clipping3d::removePolygonXY(TMapareData* rec) {
    for (int plane = 0; plane < 4; ++plane) {
        makePlaneCurrent(plane);
        if (removePolygon(rec)) return true;
    }
    return false;
}

// Both clip functions test a corner twice: first whether it is inside,
// then whether it is outside. A corner that is not a number is neither, so
// it counts as outside in the first test and as inside in the second; any
// corner moved towards or from it becomes not a number too, and the screen
// test drops every piece that keeps one.
void Clipping3d::clipZ(TMapareData* rec, float planeZ, int far) {
    const float* z = zs(rec);
    int* order = cornerOrder->data;

    // One corner inside: the two outside corners move onto the plane.
    int inside = -1;
    int insideCount = 0;
    for (int k = 0; k < 3; ++k) {
        if (far ? z[k] <= planeZ : z[k] >= planeZ) {
            inside = k;
            ++insideCount;
        }
    }
    if (insideCount == 1) {
        const int i = inside;
        const int o1 = i == 0 ? 1 : 0;
        const int o2 = i == 2 ? 1 : 2;
        order[0] = i;
        order[1] = o1;
        order[2] = o2;
        rec->clippedThisPass = 1;
        rec->clipKind = 1;
        rec->clipPlane = 10 + far;
        orderFirst = i;
        orderSecond = o1;
        orderThird = o2;
        calcClipZ(rec, planeZ, o1, i, (planeZ - z[o1]) / (z[i] - z[o1]));
        calcClipZ(rec, planeZ, o2, i, (planeZ - z[o2]) / (z[i] - z[o2]));
    }

    // One corner outside: the inside quadrilateral becomes two triangles,
    // rec and a new record, each corner kept in its position so both keep
    // the triangle's winding. After the first case this finds no corner.
    int outside = -1;
    int outsideCount = 0;
    for (int k = 0; k < 3; ++k) {
        if (far ? z[k] > planeZ : z[k] < planeZ) {
            outside = k;
            ++outsideCount;
        }
    }
    if (outsideCount != 1) return;
    const int o = outside;
    const int i1 = o == 0 ? 1 : 0;
    const int i2 = o == 2 ? 1 : 2;
    order[0] = o;
    order[1] = i1;
    order[2] = i2;
    orderFirst = o;
    orderSecond = i1;
    orderThird = i2;
    rec->clippedThisPass = 1;
    rec->clipKind = 2;
    rec->clipPlane = 10 + far;
    TMapareData* piece = newPolygonClipZ(rec);
    piece->clippedThisPass = 1;
    piece->clipKind = 2;
    piece->clipPlane = 10 + far;
    calcClipZ(rec, planeZ, o, i1, (planeZ - z[o]) / (z[i1] - z[o]));
    const float* pz = zs(piece);
    calcClipZ(piece, planeZ, o, i2, (planeZ - pz[o]) / (pz[i2] - pz[o]));
    copyPolygonPointClipZ(piece, rec, i1, o);
}

void Clipping3d::calcClipZ(TMapareData* rec, float planeZ, int a, int b, float t) {
    float* x = xs(rec);
    float* y = ys(rec);
    float* z = zs(rec);
    x[a] = interpolateClipZ(x[a], x[b], t);
    y[a] = interpolateClipZ(y[a], y[b], t);
    z[a] = planeZ;
    for (int i = 0; i < carriedChannels; ++i) {
        float* ch = rec->channelValues(i);
        ch[a] = interpolateClipZ(ch[a], ch[b], t);
    }
}

void Clipping3d::clipXY(TMapareData* rec, int plane) {
    float d[3];
    storeDistances(rec, d);
    int* order = cornerOrder->data;

    // One corner inside: the two outside corners move onto the plane.
    int inside = -1;
    int insideCount = 0;
    for (int k = 0; k < 3; ++k) {
        if (d[k] >= planeConstant) {
            inside = k;
            ++insideCount;
        }
    }
    if (insideCount == 1) {
        const int i = inside;
        const int o1 = i == 0 ? 1 : 0;
        const int o2 = i == 2 ? 1 : 2;
        order[0] = i;
        order[1] = o1;
        order[2] = o2;
        interpolateClipXYPlane(rec, d[o1] / (d[i] - d[o1]), 1, 0, 0.0f);
        interpolateClipXYPlane(rec, d[o2] / (d[i] - d[o2]), 2, 0, 1.0f);
        rec->clippedThisPass = 1;
        rec->clipKind = 1;
        rec->clipPlane = plane;
        return;
    }

    // One corner outside: split into rec and a new record (see clipZ).
    int outside = -1;
    int outsideCount = 0;
    for (int k = 0; k < 3; ++k) {
        if (d[k] < planeConstant) {
            outside = k;
            ++outsideCount;
        }
    }
    if (outsideCount != 1) return;
    const int o = outside;
    const int i1 = o == 0 ? 1 : 0;
    const int i2 = o == 2 ? 1 : 2;
    order[0] = o;
    order[1] = i1;
    order[2] = i2;
    rec->clippedThisPass = 1;
    rec->clipKind = 2;
    rec->clipPlane = plane;
    TMapareData* piece = newPolygonClipXY(rec);
    if (piece != nullptr) {
        piece->clippedThisPass = 1;
        piece->clipKind = 2;
        piece->clipPlane = plane;
    }
    // Both pieces use rec's distances; the copy has the same corners.
    interpolateClipXYPlane(rec, d[o] / (d[i1] - d[o]), 0, 1, 0.0f);
    // With no record left for it the second piece is dropped: rec alone
    // stays inside the plane, and nothing is written outside the pool.
    if (piece == nullptr) return;
    interpolateClipXYPlane(piece, (d[o] - planeConstant) / (d[i2] - d[o]), 0, 2, 0.0f);
    copyPolygonPointClipXY(piece, rec, i1, o);
}

void Clipping3d::interpolateClipXYPlane(TMapareData* rec, float t, int posA, int posB, float) {
    const int a = cornerOrder->data[posA];
    const int b = cornerOrder->data[posB];
    const float s = std::fabs(t);
    for (int i = 0; i < carriedChannels; ++i) {
        float* ch = rec->channelValues(i);
        ch[a] = ch[a] + (ch[b] - ch[a]) * s;
    }
    float* x = xs(rec);
    float* y = ys(rec);
    float* z = zs(rec);
    x[a] = x[a] + (x[b] - x[a]) * s;
    y[a] = y[a] + (y[b] - y[a]) * s;
    z[a] = z[a] + (z[b] - z[a]) * s;
}

void Clipping3d::copyPolygonPointClipZ(TMapareData* dst, TMapareData* src, int dstCorner, int srcCorner) {
    xs(dst)[dstCorner] = xs(src)[srcCorner];
    ys(dst)[dstCorner] = ys(src)[srcCorner];
    zs(dst)[dstCorner] = zs(src)[srcCorner];
    for (int i = 0; i < carriedChannels; ++i) dst->channelValues(i)[dstCorner] = src->channelValues(i)[srcCorner];
}

void Clipping3d::copyPolygonPointClipXY(TMapareData* dst, TMapareData* src, int dstCorner, int srcCorner) {
    copyPolygonPointClipZ(dst, src, dstCorner, srcCorner);
}

TMapareData* Clipping3d::newPolygonClipXY(TMapareData* rec) {
    for (int i = 0; i < poolSize; ++i) {
        TMapareData* candidate = slots[i];
        if (candidate->inUse == 0 && candidate->clippedThisPass == 0) {
            candidate->inUse = 1;
            candidate->clippedThisPass = 1;
            candidate->copy(rec, channelCount);
            return candidate;
        }
    }
    return nullptr;
}

TMapareData* Clipping3d::newPolygonClipZ(TMapareData* rec) {
    TMapareData* piece = newPolygonClipXY(rec);
    if (piece != nullptr) return piece;
    // Cannot happen with a full pool (the depth passes make four pieces at
    // most); with a lowered poolSize the last record is overwritten.
    piece = slots[poolSize - 1];
    piece->copy(rec, channelCount);
    return piece;
}

// A free record never carries the mark (records are marked only while in
// use and freed with both flags cleared), so the run in use is all there is
// to clear.
void Clipping3d::clearSetClipped(ObjectArrayList<TMapareData>* records) {
    for (int i = 0; i < poolSize; ++i) {
        TMapareData* rec = records->getObject(i);
        if (rec == nullptr || rec->inUse != 1) break;
        rec->clippedThisPass = 0;
    }
}

bool Clipping3d::cornerOnScreen(float x, float y) const {
    int column;
    int row;
    if (!screenPixel(x, &column) || !screenPixel(y, &row)) return false;
    return column >= 0 && column <= viewWidth && row >= 0 && row <= viewHeight;
}

bool Clipping3d::removePolygon2d(TPolytri* tri, int) {
    return cornerOnScreen(tri->x1, tri->y1) && cornerOnScreen(tri->x2, tri->y2) && cornerOnScreen(tri->x3, tri->y3);
}

TMapareData* Clipping3d::projectSlot(TPolytri* tri, int slot) {
    if (slot < 0 || slot >= poolSize) return nullptr;
    TMapareData* rec = slots[slot];
    if (rec->inUse != 1) return nullptr;
    const float* x = xs(rec);
    const float* y = ys(rec);
    const float* z = zs(rec);
    const float w1 = 1.0f / z[0];
    tri->x1 = centreX + w1 * (viewWidth * x[0]);
    tri->y1 = centreY + w1 * (viewHeight * y[0]);
    const float w2 = 1.0f / z[1];
    tri->x2 = centreX + w2 * (viewWidth * x[1]);
    tri->y2 = centreY + w2 * (viewHeight * y[1]);
    const float w3 = 1.0f / z[2];
    tri->x3 = centreX + w3 * (viewWidth * x[2]);
    tri->y3 = centreY + w3 * (viewHeight * y[2]);
    if (!removePolygon2d(tri, 0)) return nullptr;
    tri->z1 = z[0];
    tri->z2 = z[1];
    tri->z3 = z[2];
    return rec;
}

int Clipping3d::getClippedData(TPolytri* tri, int slot, int) {
    TMapareData* rec = projectSlot(tri, slot);
    if (rec == nullptr) return 0;
    const float* u = rec->channelValues(0);
    const float* v = rec->channelValues(1);
    tri->u1 = u[0];
    tri->v1 = v[0];
    tri->u2 = u[1];
    tri->v2 = v[1];
    tri->u3 = u[2];
    tri->v3 = v[2];
    lastClipped = rec;
    return 1;
}

int Clipping3d::getClippedChannelData(TPolytri* tri, int slot, int) {
    TMapareData* rec = projectSlot(tri, slot);
    if (rec == nullptr) return 0;
    lastClipped = rec;
    return 1;
}

int Clipping3d::checkIfPolygonIsVisibly(TMapareData* rec) {
    const float* x = xs(rec);
    const float* y = ys(rec);
    const float* z = zs(rec);
    const float span = 2.0f * projectionDistance;
    bool right = true, left = true, below = true, above = true;
    for (int k = 0; k < 3; ++k) {
        right = right && x[k] >= viewWidth * z[k] / span;
        left = left && x[k] <= -viewWidth * z[k] / span;
        below = below && y[k] <= -viewHeight * z[k] / span;
        above = above && y[k] >= viewHeight * z[k] / span;
    }
    return right || left || below || above ? 0 : 1;
}

void Clipping3d::calcNormal(TMapareData* rec, float* nx, float* ny, float* nz) {
    const float* x = xs(rec);
    const float* y = ys(rec);
    const float* z = zs(rec);
    const float ax = x[1] - x[0], ay = y[1] - y[0], az = z[1] - z[0];
    const float bx = x[2] - x[1], by = y[2] - y[1], bz = z[2] - z[1];
    const float cx = ay * bz - az * by;
    const float cy = az * bx - ax * bz;
    const float cz = ax * by - ay * bx;
    const float length = std::sqrt(cx * cx + cy * cy + cz * cz);
    *nx = cx / length;
    *ny = cy / length;
    *nz = cz / length;
}

void Clipping3d::removePolygon(ObjectArrayList<TMapareData>* records) {
    for (int i = 0; i < records->size; ++i) {
        TMapareData* rec = records->getObject(i);
        if (rec != nullptr && rec->inUse == 1 && removePolygonXY(rec)) rec->inUse = 0;
    }
}
