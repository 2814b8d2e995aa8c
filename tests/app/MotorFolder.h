#pragma once

// A working folder for the program's tests: the program reads "data/" of
// the working directory, so every test runs in a fresh folder of its own
// (see engine/EngineFolder.h) with the files it writes there. The display
// is SDL's dummy driver; the main loop's clock is a scripted one that
// hands out chosen frame times.

#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AudioDevice.h"
#include "app/motor.h"
#include "engine/EngineFolder.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

// The main loop reads this clock twice per pass: before the scene runs and
// after its frame is on the display. Each pass lasts the next of
// frameTimes (the last one repeats), or what nextFrameTime says when it is
// set; afterPresent runs at the second reading, when the pass's frame is on
// the display. pass counts the passes finished.
struct ScriptedClock {
    static inline uint32_t now = 0;
    static inline long reads = 0;
    static inline std::vector<int> frameTimes;
    static inline int pass = 0;
    static inline std::function<void()> beforeRun;
    static inline std::function<void()> afterPresent;
    static inline std::function<int()> nextFrameTime;

    static void reset(std::vector<int> times) {
        now = 0xFFFFF000u;  // close to the wrap of the 32-bit count
        reads = 0;
        frameTimes = std::move(times);
        pass = 0;
        beforeRun = nullptr;
        afterPresent = nullptr;
        nextFrameTime = nullptr;
    }

    static uint32_t read() {
        bool first = reads++ % 2 == 0;
        if (first) {
            if (beforeRun) beforeRun();
            return now;
        }
        if (afterPresent) afterPresent();
        int index = pass < static_cast<int>(frameTimes.size()) ? pass : static_cast<int>(frameTimes.size()) - 1;
        int frameTime = nextFrameTime ? nextFrameTime() : index >= 0 ? frameTimes[index] : 0;
        now += static_cast<uint32_t>(frameTime);
        pass++;
        return now;
    }
};

// Names the cases of a parameterised test after their name field.
struct CaseName {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return info.param.name;
    }
};

class MotorFolderTest : public EngineFolderTest {
protected:
    void SetUp() override {
        EngineFolderTest::SetUp();
        const char* driver = getenv("SDL_VIDEODRIVER");
        previousDriver = driver != nullptr ? driver : "";
        hadDriver = driver != nullptr;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ScriptedClock::reset({50});
        frameClock = ScriptedClock::read;
        exitflag = 0;
        sceneIndex = 0;
        mTime = 0;
        fps = 0;
    }

    void TearDown() override {
        // exitprogram also deletes engine3d and shuts SDL down (harmless
        // when it was never started).
        exitprogram();
        frameClock = wallClockMilliseconds;
        ScriptedClock::reset({});
        if (hadDriver) {
            setenv("SDL_VIDEODRIVER", previousDriver.c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        EngineFolderTest::TearDown();
    }

    // The start-up of the program up to the display, without the music:
    // options, lists, engine, scene list, timing, scenes, scene options.
    void startUp(std::vector<std::string> arguments = {}) {
        std::vector<char*> argv;
        std::string program = "demoplayer";
        argv.push_back(program.data());
        for (std::string& argument : arguments) argv.push_back(argument.data());
        readOptions(static_cast<int>(argv.size()), argv.data());
        createSceneLists();
        makeEngine();
        readSceneList();
        readSceneTimes();
        loadScenes();
        readSceneOptions();
    }

    void writeConfig(const std::string& file, const std::string& text) {
        write(std::string(configFolder) + file, text);
    }

    // data/Scene/<name>.lws, format "1": preview frames 0 to last (the scene
    // wraps once its time reaches last - 1), one null object per name (its
    // group and its item bear the name) and a camera, so its time runs.
    void writeScene(const std::string& name, int last, const std::vector<std::string>& nullObjects = {}) {
        std::string text = "LWSC\n1\n\nFirstFrame 1\nLastFrame " + std::to_string(last) +
                           "\nFrameStep 1\nPreviewFirstFrame 0\nPreviewLastFrame " + std::to_string(last) +
                           "\nPreviewFrameStep 1\n\n";
        for (const std::string& object : nullObjects) {
            text += "AddNullObject " + object +
                    "\nObjectMotion (unnamed)\n  9\n  1\n  0 0 0 0 0 0 1 1 1\n  0 1 0 0 0\nEndBehavior 1\n\n";
        }
        text += "ShowCamera 1 2\nCameraMotion (unnamed)\n  9\n  1\n  0 0 -20 0 0 0 1 1 1\n  0 1 0 0 0\n"
                "EndBehavior 1\nZoomFactor 3.2\n";
        write("data/Scene/" + name + ".lws", text);
    }

    static std::vector<std::string> sceneNames() {
        std::vector<std::string> names;
        for (int i = 0; i < sceneNameList->count; ++i) names.push_back(text(sceneNameList->getString(i)));
        return names;
    }

    static std::vector<float> timeSyncs() {
        std::vector<float> values;
        for (int i = 0; i < sceneTimeSyncList->count; ++i) values.push_back(sceneTimeSyncList->getObject(i)->value);
        return values;
    }

    static Scene3d* scene(const std::string& name) { return engine3d->getScene(String(name.c_str())); }

    // The item of that name in the group of that name.
    static EngineObject3d* item(const std::string& sceneName, const std::string& group) {
        Scene3d* found = scene(sceneName);
        if (found == nullptr || found->objectList == nullptr) return nullptr;
        Object3d* object = found->objectList->getObject(String(group.c_str()));
        if (object == nullptr) return nullptr;
        String name(group.c_str());
        return object->getObject3dChildByName(name);
    }

    std::string previousDriver;
    bool hadDriver = false;
};

// Whole runs of the program in the test's folder (motorMain, under the
// scripted clock), the soundtrack played into ALSA's null device.
class MotorPlayTest : public MotorFolderTest {
protected:
    void SetUp() override {
        MotorFolderTest::SetUp();
        AudioDevice::setOutputName("null");
    }

    void TearDown() override {
        AudioDevice::setOutputName(nullptr);
        MotorFolderTest::TearDown();
    }

    int play(std::vector<std::string> arguments = {}) {
        std::vector<char*> argv;
        std::string program = "demoplayer";
        argv.push_back(program.data());
        for (std::string& argument : arguments) argv.push_back(argument.data());
        return motorMain(static_cast<int>(argv.size()), argv.data());
    }

    // The display's pixel at (x, y) as 0x00RRGGBB.
    static uint32_t displayPixel(int x, int y) {
        const unsigned char* row = static_cast<const unsigned char*>(sdlScreen->pixels) + y * sdlScreen->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFFu;
    }
};
