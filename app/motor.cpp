// The run of the program: start-up in order, the display, the main loop
// with its timing and scene switching, the frame copy, input and shutdown.
#include "app/motor.h"

#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "app/MusicThread.h"
#include "engine/Engine3d.h"
#include "foundation/MilliSeconds.h"
#include "foundation/Parse.h"
#include "foundation/PrintableText.h"
#include "scenes/Scene3d.h"

char fullScreen = 0;
int fpsOption = 0;
StringLinkedList* sceneNameList = nullptr;
IntLinkedList* sceneIndexList = nullptr;
ObjectLinkedList<FloatElement>* sceneTimeSyncList = nullptr;
ObjectLinkedList<FloatElement>* sceneTimeList = nullptr;

SDL_Surface* sdlScreen = nullptr;
unsigned char video_bpp = 0;
unsigned int videoflags = 0;
int fullScreenWidth = 640;
int fullScreenHeight = 480;
SDL_Event event;
int exitflag = 0;
int sceneIndex = 0;
int mTime = 0;
int fps = 0;

uint32_t (*frameClock)() = wallClockMilliseconds;

namespace {

const int displayWidth = 640;
const int displayHeight = 480;
const int bytesPerPixel = 4;
const int frameRateWindow = 999;  // milliseconds

// The loop state of a run starts afresh, so a second run in one process
// (as in the tests) begins like the first.
void resetLoopState() {
    sdlScreen = nullptr;
    exitflag = 0;
    sceneIndex = 0;
    mTime = 0;
    fps = 0;
}

// The scene's name goes first: the engine and the display find the scene by
// it. A position outside the list gives the list's "0".
String currentSceneName() { return sceneNameList != nullptr ? sceneNameList->getString(sceneIndex) : String("0"); }

// Before its first pass a scene gets the whole display as its view port
// (it renders at 640x480 or at its scale size) and becomes the only active
// scene, restarted.
void startSceneIfNew(const String& name) {
    if (sceneIndexList->getInt(sceneIndex) != 0) return;
    engine3d->setViewPort(name, 0, 0, displayWidth, displayHeight);
    engine3d->setScene(name);
    sceneIndexList->setInt(1, sceneIndex);
}

// The difference of two readings on the wrapping count. A wall clock set
// back between them would give a negative time and run the scene
// backwards: such a pass counts as 0 ms.
int frameTimeBetween(uint32_t before, uint32_t after) {
    int32_t difference = static_cast<int32_t>(after - before);
    return difference > 0 ? difference : 0;
}

void countFrame(int frameTime) {
    mTime = mTime > INT_MAX - frameTime ? INT_MAX : mTime + frameTime;
    fps += 1;
}

// With -fps the count of the window just closed becomes the scene's text.
void showFrameRate(const String& name) {
    Scene3d* scene = engine3d->getScene(name);
    if (scene == nullptr || fpsOption != 1) return;
    Parse parse;
    int length = 0;
    char* digits = parse.intToString(fps, &length);
    scene->initFrontText(String(digits));
    free(digits);
}

// Animation frames for the next pass: the frame time over the time sync of
// the scene at sceneIndex (by position), or the frame time itself when
// there is no such scene.
float nextStep(int frameTime) {
    FloatElement* sync = sceneTimeSyncList->getObject(sceneIndex);
    if (sync == nullptr) return static_cast<float>(frameTime);
    return static_cast<float>(frameTime) / sync->value;
}

// Per position of the scene list: whether no later position names the same
// scene. Names are equal as the registry finds scenes (the two empty forms
// are one name).
std::vector<bool> lastPlaces;

void findLastPlaces() {
    lastPlaces.clear();
    if (sceneNameList == nullptr) return;
    std::unordered_map<std::string, int> lastPosition;
    StringElement* node = sceneNameList->head;
    for (int i = 0; i < sceneNameList->count && node != nullptr; ++i, node = node->next) {
        const char* text = node->value != nullptr && node->value->data != nullptr ? node->value->data : "";
        lastPosition[text] = i;
    }
    lastPlaces.assign(sceneNameList->count, false);
    for (const auto& entry : lastPosition) lastPlaces[entry.second] = true;
}

// The show plays its list once, so a scene whose last place has played
// through is never shown again: its frame and depth buffers and its screen
// fire (2.4 MB each at 640x480) go now, not with the engine at the end. A
// scene listed again later keeps them, since its next showing draws over
// its last frame while clearing is off, and its fire burns on from where it
// was.
void releaseAfterLastPlace(const String& name) {
    if (sceneIndex < 0 || sceneIndex >= static_cast<int>(lastPlaces.size()) || !lastPlaces[sceneIndex]) return;
    Scene3d* scene = engine3d->getScene(name);
    if (scene == nullptr) return;
    scene->releaseBuffers();
    scene->releaseFire();
}

// After a scene's time has wrapped once it has played through: the next
// scene follows, and after the last one the show ends.
void moveOnWhenPlayedThrough(const String& name) {
    if (engine3d->getSceneTurnCounter(name) <= 0) return;
    releaseAfterLastPlace(name);
    if (sceneIndex + 1 == sceneNameList->count) {
        exitflag += 1;
    } else {
        sceneIndex += 1;
    }
}

bool isWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// The uncounted name, escaped, without the white space that a quote never
// closed took in at the end of the file (its line end): the user sees
// none there. What such a quote took in of later lines is shown.
std::string uncountedNameShown() {
    int length = uncountedSceneName.length;
    while (length > 0 && isWhiteSpace(uncountedSceneName.data[length - 1])) --length;
    return PrintableText::of(uncountedSceneName.data, static_cast<size_t>(length));
}

// Said once the window is open, beside the empty window the user sees; the
// line says where the list was looked for. A list whose only name has no
// line end after it, or opens a quote it never closes, names a scene to the
// eye, so the line says why it counts for nothing.
void reportNothingToPlay() {
    if (uncountedSceneName.length > 0) {
        const char* why = uncountedSceneNameOpensQuote ? "opens a quote that is never closed"
                                                       : "needs a line end after it to count";
        fprintf(stderr, "nothing to play: the name \"%s\" in data/scene.txt %s (read from the working directory)\n",
                uncountedNameShown().c_str(), why);
        return;
    }
    fprintf(stderr, "nothing to play: no scene listed in data/scene.txt (read from the working directory)\n");
}

// No registered scene at the current position (the list is empty, or the
// name has no scene): a pass would draw nothing and present nothing.
bool nothingToDraw() { return engine3d == nullptr || engine3d->getScene(currentSceneName()) == nullptr; }

void handleEvent(const SDL_Event& happened) {
    bool escapeReleased = happened.type == SDL_KEYUP && happened.key.keysym.sym == SDLK_ESCAPE;
    if (escapeReleased || happened.type == SDL_QUIT) exitflag += 1;
}

// A pass with nothing to draw would only spin: it waits for the window's
// next event, and handles it, before the pending ones are taken.
void waitForEventWhileNothingToDraw() {
    if (exitflag != 0 || !nothingToDraw()) return;
    if (SDL_WaitEvent(&event) == 1) handleEvent(event);
}

// Source positions of nearest-pixel sampling: a running sum from 0 that
// grows by size / displaySize per step, truncated, in extended precision.
void sampleIndices(int* indices, int count, int size) {
    long double position = 0.0L;
    long double increment = static_cast<long double>(size) / count;
    for (int i = 0; i < count; ++i) {
        int index = static_cast<int>(position);
        indices[i] = index < size ? index : size - 1;
        position += increment;
    }
}

}  // namespace

uint32_t wallClockMilliseconds() {
    MilliSeconds reading;
    return static_cast<uint32_t>(reading.milliseconds);
}

int motorMain(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) then fails as a write
    // error, and the cache it was for is skipped as on a read-only folder,
    // instead of the signal killing the player with its new file left over.
    signal(SIGXFSZ, SIG_IGN);
    resetLoopState();
    readOptions(argc, argv);
    createSceneLists();
    startMusicThread();
    engine3d = new Engine3d(displayWidth, displayHeight, false);
    readSceneList();
    readSceneTimes();
    loadScenes();
    readSceneOptions();
    init();
    if (sceneNameList->count == 0) reportNothingToPlay();
    giveMusicStartSignal();
    mainloop();
    exitprogram();
    stopMusicThread();
    return 0;
}

bool init() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        exit(1);
    }
    videoflags = SDL_HWSURFACE;
    video_bpp = 32;
    if (fullScreen == 1) {
        videoflags = SDL_FULLSCREEN | SDL_HWSURFACE;
        SDL_ShowCursor(SDL_DISABLE);
    }
    sdlScreen = SDL_SetVideoMode(fullScreenWidth, fullScreenHeight, video_bpp, videoflags);
    if (sdlScreen == nullptr) {
        fprintf(stderr, "Couldn't set 640x480x%d video mode: %s\n", video_bpp, SDL_GetError());
        exit(2);
    }
    return true;
}

void mainloop() {
    float step = 1.0f;
    findLastPlaces();
    while (exitflag == 0) {
        uint32_t before = frameClock();
        String name = currentSceneName();
        startSceneIfNew(name);
        engine3d->run(step);
        swapscreens();
        int frameTime = frameTimeBetween(before, frameClock());
        countFrame(frameTime);
        if (mTime > frameRateWindow) {
            showFrameRate(name);
            mTime = 0;
            fps = 0;
        }
        step = nextStep(frameTime);
        moveOnWhenPlayedThrough(name);
        waitForEventWhileNothingToDraw();
        checkinput();
    }
}

void swapscreens() {
    if (engine3d == nullptr || sdlScreen == nullptr) return;
    Scene3d* scene = engine3d->getScene(currentSceneName());
    if (scene == nullptr || scene->frameBuffer == nullptr) return;
    if (SDL_LockSurface(sdlScreen) < 0) {
        fprintf(stderr, "Couldn't lock the display surface: %s\n", SDL_GetError());
    } else if (sdlScreen->w >= displayWidth && sdlScreen->h >= displayHeight &&
               sdlScreen->format->BytesPerPixel == bytesPerPixel) {
        // The frame's own size, not the scale size asked for, bounds the
        // reads: the buffers hold exactly the size the scene renders at.
        copyFrame(scene->frameBuffer, scene->bufferWidth, scene->bufferHeight, sdlScreen->pixels, sdlScreen->pitch);
    }
    SDL_UnlockSurface(sdlScreen);
    SDL_UpdateRect(sdlScreen, 0, 0, 0, 0);
}

void checkinput() {
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void exitprogram() {
    delete engine3d;
    engine3d = nullptr;
    delete sceneNameList;
    sceneNameList = nullptr;
    delete sceneIndexList;
    sceneIndexList = nullptr;
    delete sceneTimeSyncList;
    sceneTimeSyncList = nullptr;
    delete sceneTimeList;
    sceneTimeList = nullptr;
    SDL_Quit();
    sdlScreen = nullptr;
}

void copyFrame(const int* frame, int frameWidth, int frameHeight, void* pixels, int pitch) {
    if (frame == nullptr || pixels == nullptr || frameWidth <= 0 || frameHeight <= 0) return;
    unsigned char* target = static_cast<unsigned char*>(pixels);
    if (frameWidth == displayWidth && frameHeight == displayHeight) {
        for (int y = 0; y < displayHeight; ++y) {
            memcpy(target + static_cast<long>(y) * pitch, frame + y * displayWidth, displayWidth * bytesPerPixel);
        }
        return;
    }
    int columns[displayWidth];
    int rows[displayHeight];
    sampleIndices(columns, displayWidth, frameWidth);
    sampleIndices(rows, displayHeight, frameHeight);
    for (int y = 0; y < displayHeight; ++y) {
        const int* source = frame + static_cast<long>(rows[y]) * frameWidth;
        int* row = reinterpret_cast<int*>(target + static_cast<long>(y) * pitch);
        for (int x = 0; x < displayWidth; ++x) row[x] = source[columns[x]];
    }
}
