#pragma once

// A scene for the item draw tests: one item showing a one-triangle model
// ten units in front of a camera at the origin, one distant light shining
// straight at it, the clipper and every mapper pointed at a small frame and
// depth buffer, as a scene's run prepares them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "assets/LwoLoader.h"
#include "assets/ModelFixture.h"
#include "assets/SGI.h"
#include "foundation/ObjectLinkedList.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SceneItems.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Clipping3d.h"
#include "render/MapperFixtures.h"
#include "render/TColourMapareFLow.h"
#include "render/TColourMapareFMedium.h"
#include "render/TGMapareFLow.h"
#include "render/TGMapareFMedium.h"
#include "render/TGRGBMapareFLow.h"
#include "render/TGRGBMapareFMedium.h"
#include "render/TMapare.h"
#include "render/TMapareFLow.h"
#include "render/TMapareFMedium.h"
#include "render/TTMapareFMedium.h"
#include "render/TTransparentMapare.h"
#include "render/TUVGMapareFLow.h"
#include "render/TUVGMapareFMedium.h"
#include "render/TUVGRGBMapareFLow.h"
#include "render/TUVGRGBMapareFMedium.h"
#include "scenes/LightObject.h"

namespace drawtest {

const unsigned int kPolygonColour = 0x123456;  // red 18, green 52, blue 86
const unsigned int kTexel = 0xABCDEF;

// The clipper sized to the buffers (near 0, far 1060) and all fifteen
// mappers pointed at them.
inline void attachRenderer(MapperBuffers& b) {
    Clipping3d::getInstance()->init(b.width, b.height, 0.0f, 1060.0f);
    b.attach(*TMapare::getInstance());
    b.attach(*TMapareFLow::getInstance());
    b.attach(*TMapareFMedium::getInstance());
    b.attach(*TTMapareFMedium::getInstance());
    b.attach(*TTransparentMapare::getInstance());
    b.attach(*TGRGBMapareFMedium::getInstance());
    b.attach(*TGMapareFMedium::getInstance());
    b.attach(*TColourMapareFMedium::getInstance());
    b.attach(*TUVGMapareFMedium::getInstance());
    b.attach(*TUVGRGBMapareFMedium::getInstance());
    b.attach(*TGRGBMapareFLow::getInstance());
    b.attach(*TGMapareFLow::getInstance());
    b.attach(*TColourMapareFLow::getInstance());
    b.attach(*TUVGMapareFLow::getInstance());
    b.attach(*TUVGRGBMapareFLow::getInstance());
}

// A texture of width x height texels of one colour, owning its pixels.
inline SGI* solidTexture(int width, int height, unsigned int colour) {
    SGI* texture = new SGI(nullptr, width, height, 0);
    texture->pixels = static_cast<unsigned int*>(malloc(sizeof(unsigned int) * width * height));
    for (int i = 0; i < width * height; ++i) texture->pixels[i] = colour;
    return texture;
}

inline EngineObject3d* newItem(int kind) {
    return new EngineObject3d(kind, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr);
}

// The largest difference between the red, green and blue channels of two
// pixels: the shading mappers may round a full light down by one step.
inline int channelDistance(unsigned int a, unsigned int b) {
    int largest = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xffu) - static_cast<int>((b >> shift) & 0xffu);
        if (d < 0) d = -d;
        if (d > largest) largest = d;
    }
    return largest;
}

// The largest distance of a vertex from the model's origin.
inline float radiusOf(LwoLoader& model) {
    float largest = 0.0f;
    for (int i = 0; i < model.vertexX->size; ++i) {
        const float x = model.vertexX->data[i], y = model.vertexY->data[i], z = model.vertexZ->data[i];
        largest = std::max(largest, std::sqrt(x * x + y * y + z * z));
    }
    return largest;
}

// Draws a loaded model into buffers once for every transparency, light
// option and precision: scaled to a radius of 5, turned, 16 units in front
// of a camera, lit by one light. check(transparent, option, precision) runs
// after each draw, inside a trace that names the setting.
template <typename Check>
void drawAtEverySetting(LwoLoader& model, MapperBuffers& buffers, Check check) {
    std::unique_ptr<EngineObject3d> light(newItem(itemtest::kLight));
    light->setDiffuseColour(1.0f, 0.8f, 0.6f);
    light->setAmbientColour(0.2f, 0.2f, 0.2f);
    ObjectLinkedList<LightObject> lights;
    lights.addLast(new LightObject(light.get()));
    std::unique_ptr<EngineObject3d> camera(newItem(itemtest::kCamera));
    std::unique_ptr<EngineObject3d> item(newItem(itemtest::kObject));
    item->lwoLoad(&model);
    const float scale = 5.0f / std::max(radiusOf(model), 0.001f);
    const itemtest::Pose pose = itemtest::scaled(itemtest::turned(itemtest::at(0, 0, 16), 30, 20, 10), scale);
    itemtest::giveMotion(item.get(), itemtest::standingMotion(pose));

    for (int transparent = 0; transparent <= 1; ++transparent) {
        for (int option = 0; option <= 2; ++option) {
            for (int precision = 0; precision <= 1; ++precision) {
                SCOPED_TRACE(testing::Message() << "transparent " << transparent << " light " << option
                                                << " precision " << precision);
                buffers.clear(0);
                attachRenderer(buffers);
                item->transparent = static_cast<unsigned char>(transparent);
                item->lightOptionType = option;
                item->precisionTMap = precision;
                item->startSplineOrLinearHandler();
                item->mulTheMatrisTogetherForObjectAndBones();
                item->addCamera(camera.get());
                item->draw3dAcc(&lights, 0.0f, 0.0f, 0.0f);
                check(transparent, option, precision);
            }
        }
    }
}

// How many pixels of the buffers a draw has written (depth no longer clear).
inline int pixelsDrawn(MapperBuffers& buffers) {
    int drawn = 0;
    for (int i = 0; i < buffers.width * buffers.height; ++i) drawn += buffers.depth()[i] != MapperBuffers::kClear ? 1 : 0;
    return drawn;
}

class OneTriangle {
public:
    static const int kSize = 64;

    MapperBuffers buffers{kSize, kSize};
    ObjectLinkedList<SGI> textures;  // the model's second texture list
    LwoLoader model{nullptr, &textures, nullptr};
    ObjectLinkedList<LightObject> lights;  // entries point at light
    std::unique_ptr<EngineObject3d> camera{newItem(itemtest::kCamera)};
    std::unique_ptr<EngineObject3d> light{newItem(itemtest::kLight)};
    std::unique_ptr<EngineObject3d> ownedItem{newItem(itemtest::kObject)};
    EngineObject3d* item = ownedItem.get();  // stays valid when a group takes it over

    // The triangle's corners wind so that it faces the camera; textured with
    // a solid kTexel texture when textured. The item stands at (0, 0, z).
    explicit OneTriangle(bool textured = false, float scale = 1.0f, float z = 10.0f) {
        modeltest::makeDrawable(model, {{-3, -3, 0}, {0, 3, 0}, {3, -3, 0}}, {{0, 1, 2}});
        model.polygonColour->getObject(0)->data[0] = static_cast<int>(kPolygonColour);
        const float u[3] = {0.0f, 0.5f, 1.0f};
        const float v[3] = {0.0f, 1.0f, 0.0f};
        model.firstU1->data[0] = u[0];
        model.firstV1->data[0] = v[0];
        model.firstU2->data[0] = u[1];
        model.firstV2->data[0] = v[1];
        model.firstU3->data[0] = u[2];
        model.firstV3->data[0] = v[2];
        textures.addLast(solidTexture(4, 4, kTexel), String("texture"));
        if (textured) model.textureIndex->data[0] = 0;

        // A distant light along +z: full light on the triangle, and an
        // ambient share that keeps it at full light after rounding.
        light->setDiffuseColour(1.0f, 1.0f, 1.0f);
        light->setAmbientColour(0.5f, 0.5f, 0.5f);
        lights.addLast(new LightObject(light.get()));

        item->lwoLoad(&model);
        itemtest::giveMotion(item, itemtest::standingMotion(itemtest::scaled(itemtest::at(0, 0, z), scale)));
        attachRenderer(buffers);
    }

    // Points the renderer at this scene's buffers, evaluates the item, gives
    // it the camera and draws it.
    void draw(ObjectLinkedList<LightObject>* lightList) {
        attachRenderer(buffers);
        item->startSplineOrLinearHandler();
        item->mulTheMatrisTogetherForObjectAndBones();
        item->addCamera(camera.get());
        item->draw3dAcc(lightList, 0.0f, 0.0f, 0.0f);
    }
    void draw() { draw(&lights); }

    // Hands the item over to group, in a slot named name, as its root.
    void giveItemTo(Object3d& group, const char* name) {
        group.children->addLast(ownedItem.release(), String(name));
        group.root = item;
    }

    // A frame of the group the item was given to, as a scene runs it: the
    // picture cleared to black and the depths to the far limit, then the
    // group's evaluation, matrices, camera and drawing.
    void groupFrame(Object3d& group) {
        buffers.clear(0);
        attachRenderer(buffers);
        group.startSplineOrLinearHandler();
        group.mulTheMatrisTogether();
        group.addCamera(camera.get());
        group.draw3dAcc(&lights, 0.0f, 0.0f, 0.0f);
    }

    // The pixel and the depth at the middle of the picture (mapper row 32).
    unsigned int centre() { return buffers.pixel(kSize / 2, kSize - 1 - kSize / 2); }
    float centreDepth() { return buffers.depthAt(kSize / 2, kSize - 1 - kSize / 2); }

    // Picture pixels whose depth a mapper has written.
    int drawnPixels() {
        int n = 0;
        for (int i = 0; i < kSize * kSize; ++i) n += buffers.depth()[i] != MapperBuffers::kClear ? 1 : 0;
        return n;
    }
};

}  // namespace drawtest
