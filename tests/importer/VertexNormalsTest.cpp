// Point normals per surface from the triangles' unit normals, and the
// per-point axes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ImportFixture.h"
#include "render/FPoint.h"

using importtest::floatList;
using importtest::floatsOf;
using importtest::ImportModel;
using importtest::intList;
using importtest::intsOf;

namespace {

// One triangle's unit normal; setTriangles takes one per triangle, in the same order as the corner
// triples.
struct Normal {
    float x, y, z;
};

// A model of points points and the given triangles, each with its surface and
// unit normal; surfaces surfaces.
void setTriangles(LwoLoader& model, int points, int surfaces, const std::vector<std::vector<int> >& corners,
                  const std::vector<int>& surfaceOf, const std::vector<Normal>& normals) {
    model.surfaceCount = surfaces;
    // vertexX gives the model its point count; every position is zero, so the expectations below
    // are worked from the given triangle normals.
    model.vertexX = floatList(std::vector<float>(static_cast<size_t>(points), 0.0f));
    std::vector<int> a, b, c;
    std::vector<float> nx, ny, nz;
    // Triangle t is split across parallel lists: its three corners go to corner1 to corner3 and
    // its normal to polygonNormalX, Y and Z, all at index t.
    for (size_t t = 0; t < corners.size(); ++t) {
        a.push_back(corners[t][0]);
        b.push_back(corners[t][1]);
        c.push_back(corners[t][2]);
        nx.push_back(normals[t].x);
        ny.push_back(normals[t].y);
        nz.push_back(normals[t].z);
    }
    model.corner1 = intList(a);
    model.corner2 = intList(b);
    model.corner3 = intList(c);
    model.textureIndex = intList(surfaceOf);
    model.polygonNormalX = floatList(nx);
    model.polygonNormalY = floatList(ny);
    model.polygonNormalZ = floatList(nz);
}

// The floats of per-surface group g of one of the point-normal lists.
std::vector<float> group(ObjectLinkedList<FloatArrayList>* lists, int g) {
    return floatsOf(lists->getObject(g));
}

}  // namespace

TEST(VertexNormals, TrianglesOfOneSurfaceShareTheirPointNormals) {
    ImportModel m(true);
    LwoLoader& model = m.model;
    setTriangles(model, 4, 1, {{0, 1, 2}, {0, 2, 3}}, {0, 0}, {{0, 0, 1}, {1, 0, 0}});
    model.createVertexNormals();

    // Points 0 and 2 lie on both triangles: (0,0,1) + (1,0,0) = (1,0,1), normalised to (h,0,h)
    // with h = 1/sqrt(2); point 1 keeps (0,0,1) and point 3 keeps (1,0,0).
    const float h = 0.70710677f;
    EXPECT_EQ(group(model.vertexNormalX, 0), (std::vector<float>{h, 0.0f, h, 1.0f}));
    EXPECT_EQ(group(model.vertexNormalY, 0), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(group(model.vertexNormalZ, 0), (std::vector<float>{h, 1.0f, h, 0.0f}));
    // The count is the number of triangles touching each point: 2 for the shared points 0 and 2, 1
    // for the others.
    EXPECT_EQ(intsOf(model.vertexNormalCount->getObject(0)), (std::vector<int>{2, 1, 2, 1}));
    for (FloatArrayList* collision :
         {model.collisionNormalX, model.collisionNormalY, model.collisionNormalZ, model.collisionDistance}) {
        EXPECT_EQ(floatsOf(collision), (std::vector<float>{0.0f, 0.0f}));
    }
}

TEST(VertexNormals, EachSurfaceIsAGroupOfItsOwn) {
    ImportModel m(true);
    LwoLoader& model = m.model;
    setTriangles(model, 4, 2, {{0, 1, 2}, {0, 2, 3}}, {0, 1}, {{0, 0, 1}, {1, 0, 0}});
    model.createVertexNormals();
    ASSERT_EQ(model.vertexNormalX->count, 2);
    // Groups are named by their surface number as text, so the last of two is "1".
    EXPECT_TRUE(*model.vertexNormalX->tail->name == "1");
    // Triangle 0 is surface 0 and triangle 1 is surface 1, so group 0 sees only (0,0,1) at points
    // 0, 1 and 2, and point 3, which no surface-0 triangle touches, stays 0.
    EXPECT_EQ(group(model.vertexNormalZ, 0), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(group(model.vertexNormalX, 1), (std::vector<float>{1.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(intsOf(model.vertexNormalCount->getObject(1)), (std::vector<int>{1, 0, 1, 1}));
}

TEST(VertexNormals, OppositeNormalsLeaveZeroAndBadCornersAreSkipped) {
    ImportModel m(true);
    LwoLoader& model = m.model;
    // Opposite triangles over the same points; then corners that name no
    // point, and a surface that is no group.
    setTriangles(model, 3, 1, {{0, 1, 2}, {2, 1, 0}, {5, -1, 2}, {0, 1, 2}}, {0, 0, 0, 3},
                 {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}});
    model.createVertexNormals();
    // Points 0 and 1 get only the opposite normals, whose sum (0,0,0) comes out as 0; triangle 2
    // counts only at its valid corner 2, giving (0,0,1) + (0,0,-1) + (0,1,0) = (0,1,0) and count
    // 3; triangle 3 names surface 3, past surfaceCount 1, and counts nowhere.
    EXPECT_EQ(group(model.vertexNormalX, 0), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(group(model.vertexNormalY, 0), (std::vector<float>{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(group(model.vertexNormalZ, 0), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(intsOf(model.vertexNormalCount->getObject(0)), (std::vector<int>{2, 2, 3}));

    // No surfaces: no groups. A second call replaces the lists.
    model.surfaceCount = 0;
    // With surfaceCount 0 the repeat call leaves both group lists empty, replacing the groups of
    // the first call.
    model.createVertexNormals();
    EXPECT_EQ(model.vertexNormalX->count, 0);
    EXPECT_EQ(model.vertexNormalCount->count, 0);
}

TEST(VertexNormals, EveryPointGetsTheThreeUnitAxes) {
    ImportModel m(true);
    LwoLoader& model = m.model;
    model.vertexX = floatList({1.0f, 2.0f, 3.0f});
    // Two calls still give three entries per axis list, so the second call replaces rather than
    // appends.
    model.normaliseVectorForEachVertex();
    model.normaliseVectorForEachVertex();
    ObjectArrayList<FPoint>* axes[3] = {model.vertexPoints1, model.vertexPoints2, model.vertexPoints3};
    for (int a = 0; a < 3; ++a) {
        ASSERT_EQ(axes[a]->size, 3);
        for (int i = 0; i < 3; ++i) {
            FPoint* p = axes[a]->getObject(i);
            ASSERT_NE(p, nullptr);
            // List a holds the unit vector along axis a for every point (x in vertexPoints1, y in
            // vertexPoints2, z in vertexPoints3), each with distance0 zero.
            EXPECT_EQ(p->x, a == 0 ? 1.0f : 0.0f);
            EXPECT_EQ(p->y, a == 1 ? 1.0f : 0.0f);
            EXPECT_EQ(p->z, a == 2 ? 1.0f : 0.0f);
            EXPECT_EQ(p->distance0, 0.0f);
        }
    }
}
