// The empty name in both of its forms (the null text and "") across the
// engine's registries: whatever form a scene, group, item or model was
// registered under, the other form finds it, and registering it again under
// the other form is the duplicate case.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFolder.h"
#include "assets/LwoLoader.h"
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

namespace {

const String kScene("s");
const String kGroup("g");

class EmptyNameFormsTest : public EngineFolderTest {
protected:
    // A new engine holding scene "s" with the line group "g".
    void freshEngine() {
        delete engine3d;
        makeEngine();
        engine3d->addEmptyScene(kScene);
        engine3d->addLineToScene(kScene, kGroup, 0, 0, 0, 1, 1, 1);
    }
};

Object3d* lineGroup() { return engine3d->getSceneObject(kScene, kGroup); }

struct Kind {
    const char* what;
    // Registers under the name through the engine's own operation and
    // returns the entry the name stands for afterwards.
    std::function<void*(const String&)> add;
    std::function<void*(const String&)> find;
    std::function<int()> count;
    // Entries two registrations under the empty name add: 1 where the second
    // is the duplicate; items need not have unique names.
    int addedByTwo;
};

TEST_F(EmptyNameFormsTest, EitherFormRegistersAndFindsTheSameEntry) {
    const Kind kinds[] = {
        {"scene",
         [](const String& name) -> void* {
             engine3d->addEmptyScene(name);
             return engine3d->getScene(engine3d->sceneList->count - 1);
         },
         [](const String& name) -> void* { return engine3d->getScene(name); },
         [] { return engine3d->sceneList->count; }, 1},
        {"group",
         [](const String& name) -> void* { return engine3d->addLineToScene(kScene, name, 0, 0, 0, 2, 2, 2); },
         [](const String& name) -> void* { return engine3d->getSceneObject(kScene, name); },
         [] { return engine3d->getScene(kScene)->objectList->size; }, 1},
        {"item",
         [](const String& name) -> void* {
             String itemName(name);
             return lineGroup()->addLine(itemName, 0, 0, 0, 3, 3, 3, lineGroup());
         },
         [](const String& name) -> void* { return engine3d->getObject3dChildByName(kScene, kGroup, name); },
         [] { return lineGroup()->children->size; }, 2},
        // No path names a model of no name (the path "data/object/.lwo" loads
        // nothing), so a model is put in the list under the name directly;
        // the list finds it by either form.
        {"model",
         [](const String& name) -> void* {
             LwoLoader* model =
                 new LwoLoader(engine3d->textureList, engine3d->secondTextureList, engine3d->screenHandler);
             engine3d->lwoList->addLast(model, name);
             return model;
         },
         [](const String& name) -> void* { return engine3d->lwoList->getObject(name); },
         [] { return engine3d->lwoList->count; }, 2},
    };
    const String forms[] = {String(), String("")};
    for (const Kind& kind : kinds) {
        for (const String& a : forms) {
            for (const String& b : forms) {
                SCOPED_TRACE(std::string(kind.what) + (a.data == nullptr ? " null" : " \"\"") +
                             (b.data == nullptr ? " then null" : " then \"\""));
                freshEngine();
                EXPECT_EQ(kind.find(b), nullptr);  // nothing is named by the empty name yet
                const int before = kind.count();
                void* first = kind.add(a);
                ASSERT_NE(first, nullptr);
                EXPECT_EQ(kind.find(a), first);
                EXPECT_EQ(kind.find(b), first);
                kind.add(b);
                EXPECT_EQ(kind.count() - before, kind.addedByTwo);
                EXPECT_EQ(kind.find(a), first);
                EXPECT_EQ(kind.find(b), first);
            }
        }
    }
}

}  // namespace
