#pragma once

// The scene the command tests drive: "cmd", read through the engine from a
// version-3 scene file of the fixtures (commands.lws). Its groups, in order:
//   1 "tri"  an object whose model is one big red triangle in the plane
//            z = 0, corners (-10, -10), (0, 10), (10, -10); its x is keyed 0
//            at frame 0 and 30 at frame 30 (repeated before the first key);
//   2 "Null" a null object at y = 2;
//   3 "Sun"  a light at z = -10;
//   4 "Cam"  the camera at z = -5, looking at the triangle (the scene's
//            first camera); its bank is keyed 0 at frames 0 and 60.
// The scene runs from frame 0 to 60 and renders at 32 x 24, cleared to
// black before every frame. Other fixture files are put in place on demand:
// jump.lws (the object with a motion of x = 100), cam2.lws (a camera "Cam2"
// at x = 100, which sees no triangle), marker models, and tri.vertex (the
// triangle's geometry-only cache, which keeps collision geometry).

#include <cmath>
#include <sstream>
#include <string>

#include "EngineFolder.h"
#include "assets/LwoLoader.h"
#include "items/CollisionObject.h"
#include "items/CollisionObjectObject.h"
#include "items/Engine3dTask.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinear.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/Scene3d.h"

class CommandSceneTest : public EngineFolderTest {
protected:
    void SetUp() override {
        EngineFolderTest::SetUp();
        write("data/Scene/cmd.lws", contents(fixture("commands.lws")));
        write("data/object/vertexe/tri.vertexe", contents(fixture("tri.vertexe")));
        makeEngine();
        beforeLoad();
        engine3d->addSceneSoftware(String("cmd"), String("cmd"));
        scene = engine3d->getScene(String("cmd"));
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->objectList->size, 4);
        engine3d->setViewPort(String("cmd"), 0, 0, 32, 24);
        engine3d->setClearBackBufferWithColour(String("cmd"), true);
    }

    // Runs after the engine is made and before the scene is read.
    virtual void beforeLoad() {}

    // The scene file name (without folder and extension) under data/Scene/.
    void placeSceneFile(const char* name) {
        write(std::string("data/Scene/") + name + ".lws", contents(fixture(std::string(name) + ".lws")));
    }

    // A small marker model as the model cache of data/object/<name>.lwo.
    void placeMarkerModel(const char* name) {
        write(std::string("data/object/vertexe/") + name + ".vertexe", contents(fixture("marker.vertexe")));
    }

    Object3d* group(const char* name) {
        String key(name);
        return scene->getObject3d(key);
    }

    // The first item of that name in the group of that name; null.
    EngineObject3d* item(const char* groupName, const char* itemName) {
        Object3d* found = group(groupName);
        if (found == nullptr) return nullptr;
        String key(itemName);
        return found->getObject3dChildByName(key);
    }

    EngineObject3d* root(const char* groupName) {
        Object3d* found = group(groupName);
        return found != nullptr ? found->root : nullptr;
    }

    LwoLoader* model(const char* name) { return engine3d->lwoList->getObject(String(name)); }

    // A line group named name (through the engine), with further line items
    // of the given names in it; its root is the item named name.
    Object3d* addLineGroup(const char* name, std::initializer_list<const char*> more = {}) {
        Object3d* line = engine3d->addLineToScene(String("cmd"), String(name), 0, 0, 0, 1, 1, 1);
        if (line == nullptr) return nullptr;
        for (const char* extra : more) {
            String key(extra);
            line->addLine(key, 0, 0, 0, 1, 1, 1, line);
        }
        return line;
    }

    // A group without any item (so without a root) at the end of the scene.
    Object3d* addBareGroup(const char* name) {
        Object3d* bare = new Object3d(scene->textureList, scene->secondTextureList, scene->screenHandler,
                                      scene->lwoList, scene->objectList);
        scene->objectList->addLast(bare, String(name));
        scene->resizeTreeSort();
        return bare;
    }

    int pixel(int x, int y) { return scene->frameBuffer[y * scene->renderWidth + x]; }
    int centrePixel() { return pixel(scene->renderWidth / 2, scene->renderHeight / 2); }

    // The value of channel c of the item's current motion as last evaluated.
    static float channelValue(EngineObject3d* item, int c) {
        return item->currentMotion != nullptr ? item->currentMotion->getChannelValue(c) : NAN;
    }

    // Everything the commands of this family can change in a scene, as one
    // text: the scene's fields and lists, and per group and item the flags,
    // models, offsets, motions with their keys, collision lists and links.
    std::string snapshot(Scene3d* s) {
        std::ostringstream out;
        out << "groups " << s->objectList->size << " camera " << s->currentCamera << " time " << s->sceneTime
            << " keyboard " << s->keyBoardCamera << " reset " << s->resetWhenFinished << " tasks "
            << s->taskList->count << " roots " << s->anotherRootList->count << " check " << s->checkObject
            << " direction " << s->directionObject << " models " << engine3d->lwoList->count << "\n";
        for (int g = 0; g < s->objectList->size; ++g) {
            Object3d* grp = s->objectList->getObject(g);
            out << text(*s->objectList->elements[g]->name) << " root " << grp->root << " speed " << grp->animSpeed
                << " time " << grp->time << " children " << grp->children->size << "\n";
            for (int c = 0; c < grp->children->size; ++c) describeItem(out, grp->children->getObject(c));
        }
        return out.str();
    }

    static void describeItem(std::ostringstream& out, EngineObject3d* i) {
        out << "  " << text(i->name) << " visible " << int(i->visible) << " null " << int(i->nullObject) << " model "
            << i->model << " lighting " << int(i->lighting) << " z " << int(i->zBuffer) << " default "
            << i->defaultPositionX << " " << i->defaultPositionY << " " << i->defaultPositionZ << " "
            << i->defaultHeading << " " << i->defaultPitch << " " << i->defaultBank << " motion " << i->currentMotion
            << " motions " << (i->motionList != nullptr ? i->motionList->count : -1) << " lists "
            << i->collisionList->size << " " << i->visibilityCheckList->size << " " << i->collisionBackList->size
            << " selected " << i->selectedCollisionObject << " start " << i->startItem << " " << i->endItem << " "
            << i->startToEndDuration << " parentCamera " << i->parentCamera << " positionOnly "
            << int(i->positionOnly) << " rotationOnly " << int(i->parentRotationOnly) << " another "
            << i->anotherRoot << " direction " << int(i->directionMovement) << " "
            << int(i->directionMovementKeyBoard) << "\n";
        SplineOrLinearHandler* m = i->currentMotion;
        if (m == nullptr) return;
        out << "   parents " << m->parentIndex << " " << m->parentGroupIndex << " " << m->parentGroupChildIndex;
        for (int c = 0; c < 9; ++c) {
            SplineOrLinear* channel = m->getSplineOrLinear(c);
            if (channel == nullptr || channel->values == nullptr) continue;
            out << " [" << channel->time;
            for (int k = 0; k < channel->values->size; ++k) out << " " << channel->values->data[k];
            out << "]";
        }
        out << "\n";
    }

    std::string snapshot() { return snapshot(scene); }

    Scene3d* scene = nullptr;
};
