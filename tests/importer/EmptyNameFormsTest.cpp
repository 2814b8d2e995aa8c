// The empty name in both of its forms (the null text and "") where an
// imported object names an image or a vertex colour map: either form names
// nothing, as only a real name does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ImportFixture.h"
#include "assets/SGIObject.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"

using importtest::first;
using importtest::floatList;
using importtest::ImportModel;
using importtest::intList;

namespace {

const int kRed = static_cast<int>(0xFF000000u);

// A one-surface model whose image is named name: true when the image got a
// texture of its own rather than the "NULL" texture.
bool imageNamesATexture(const String& name) {
    ImportModel m(true);
    m.surfaces(1);
    LwoLoader& model = m.model;
    model.imagePaths->addLast(name);
    model.addTextureLayer(String("COLR"));
    model.setUpTextureSurfaces();
    SGIObject* reference = model.surfaceTextureLayers->getObject(0)->getObject(0);
    SGI* none = m.textures.getObject(String("NULL"));
    EXPECT_NE(reference, nullptr);
    return m.textures.count > 1 && reference != nullptr && reference->texture != none;
}

// A one-triangle model whose surface names the colour map name, and one
// colour map that colours the first corner red: true when the corner takes
// the map's colour rather than the surface's.
bool surfaceNamesAColourMap(const String& name) {
    ImportModel m(true);
    m.surfaces(1);
    LwoLoader& model = m.model;
    model.addTextureLayer(String("COLR"));
    model.setUpTextureSurfaces();
    first(model.polygonColour)->setInt(0x11223300, 0);
    model.vertexX = floatList({0.0f, 0.0f, 0.0f});
    model.corner1 = intList({0});
    model.corner2 = intList({1});
    model.corner3 = intList({2});
    model.textureIndex = intList({0});
    first(model.surfaceVertexColours)->setString(name, 0);
    first(model.vmapColours1)->addLast(intList({kRed}), String("paint"));
    first(model.vmapColours2)->addLast(intList({0}), String("paint"));
    model.calcColour(String("COLR"));
    return first(model.colourMapRed)->getInt(0) == kRed;
}

}  // namespace

TEST(EmptyNameForms, AnEmptyImageOrColourMapNameNamesNothing) {
    struct Kind {
        const char* what;
        std::function<bool(const String&)> namesSomething;
        const char* realName;
    };
    const Kind kinds[] = {
        {"texture", imageNamesATexture, "data/texturer/wood.rgb"},
        {"colour map", surfaceNamesAColourMap, "paint"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        EXPECT_TRUE(kind.namesSomething(String(kind.realName)));
        EXPECT_FALSE(kind.namesSomething(String())) << "null text";
        EXPECT_FALSE(kind.namesSomething(String(""))) << "\"\"";
    }
}
