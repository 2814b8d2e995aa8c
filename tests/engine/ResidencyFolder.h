#pragma once

// Engine tests on the shared models and textures: textures put straight
// into textureList, small models loaded from their text cache files through
// the engine, references from a model to its textures, and scenes whose
// groups show those models.

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFolder.h"
#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

class ResidencyFolderTest : public EngineFolderTest {
protected:
    void SetUp() override {
        EngineFolderTest::SetUp();
        std::error_code ignored;
        std::filesystem::create_directories(path("data"), ignored);
    }

    // A texture record without pixels, appended to textureList under its path.
    SGI* addTexture(const std::string& key) {
        String name(key.c_str());
        return engine3d->textureList->addLast(new SGI(name, engine3d->screenHandler, 0), name);
    }

    // The text cache file of the model "data/object/" + name + ".lwo": one
    // triangle, or with four vertices two triangles of a square.
    void placeModel(const std::string& name, bool square = false) {
        std::string text = "VertexList\n";
        text += square ? "NumberOfPolygons: 2\nNumberOfVertices: 4\n" : "NumberOfPolygons: 1\nNumberOfVertices: 3\n";
        text += "Points1\nPoint1: 0 Point2: 1 Point3: 2\n";
        if (square) text += "Points2\nPoint1: 0 Point2: 2 Point3: 3\n";
        text += "Vertex1\nX: -1.000000 Y: -1.000000 Z: 0.000000\n";
        text += "Vertex2\nX: -1.000000 Y: 1.000000 Z: 0.000000\n";
        text += "Vertex3\nX: 1.000000 Y: 1.000000 Z: 0.000000\n";
        if (square) text += "Vertex4\nX: 1.000000 Y: -1.000000 Z: 0.000000\n";
        text += "TextureSize 0\n";
        const char* uv = "U1: 0.000000 V1: 0.000000 U2: 0.000000 V2: 0.000000 U3: 0.000000 V3: 0.000000 ";
        text += std::string("Polygon1\n") + uv + "Colour: 16711680 Texture: -1\n";
        if (square) text += std::string("Polygon2\n") + uv + "Colour: 255 Texture: -1\n";
        write("data/object/vertexe/" + name + ".vertexe", text);
    }

    // Places and loads the model; the engine's model of that name.
    LwoLoader* loadModel(const std::string& name, bool square = false) {
        placeModel(name, square);
        engine3d->lwoLoad(String(name.c_str()));
        return engine3d->lwoList->getObject(String(name.c_str()));
    }

    // Gives the model references to the textures, as an imported model has.
    static void refer(LwoLoader* model, const std::vector<SGI*>& textures) {
        if (model->modelTextures == nullptr) model->modelTextures = new ObjectLinkedList<SGIObject>();
        for (SGI* texture : textures) model->modelTextures->addLast(new SGIObject(texture), texture->path);
    }

    // A software scene on the engine's lists, registered under name.
    Scene3d* addScene(const std::string& name) {
        Engine3d* e = engine3d;
        Scene3d* scene = new Scene3d(e->textureList, e->secondTextureList, e->backgroundPictureList,
                                     e->fontImageList, e->screenHandler, e->lwoList, true);
        return e->sceneList->addLast(scene, String(name.c_str()));
    }

    // A group of the scene named group, holding one object item per model
    // name (models taken from the engine's list).
    static Object3d* addGroup(Scene3d* scene, const std::string& group, const std::vector<std::string>& models) {
        Object3d* tree = new Object3d(scene->textureList, scene->secondTextureList, scene->screenHandler,
                                      scene->lwoList, scene->objectList);
        scene->objectList->addLast(tree, String(group.c_str()));
        for (const std::string& model : models) {
            String modelPath(("data/object/" + model + ".lwo").c_str());
            String groupName(group.c_str());
            tree->addLwoObject(modelPath, groupName, tree);
        }
        return tree;
    }

    // The whole file under the working folder.
    std::string listing(const std::string& name) { return contents(path(name)); }
};
