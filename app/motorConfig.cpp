// The program's start-up: options, the scene list, the timing files, the
// scene loading and the configuration files that set each scene up.
//
// Every file is a plain sequence of records of a fixed number of words
// (line ends mean nothing). A record counts only when at least one
// character follows its last word, so a file ends with white space after its
// last record. A missing file has no records.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "app/FireWarmUpBudget.h"
#include "app/motor.h"
#include "assets/SGI.h"
#include "engine/Engine3d.h"
#include "foundation/Parse.h"
#include "foundation/PrintableText.h"
#include "foundation/StringInput.h"
#include "render/Fire.h"
#include "scenes/Scene3d.h"

const char* const configFolder = "data/LinuxConfig/";

namespace {

const float defaultTimeSync = 50.0f;
const int maxRecordWords = 9;  // the fire records
const int fireSize[2] = {640, 480};

// The work the fire records' warm-up rounds may still do, shared by the
// records of one reading of the fire file.
FireWarmUpBudget fireWarmUpBudget;

// What one record of a file does; words[0 .. n-1] are the record's words.
typedef void (*RecordAction)(String* words);

// The record of a file that the file's end cut short: its first word (the
// null text when there is none), and whether its last word opens a quote
// that is never closed.
struct CutShortRecord {
    String firstWord;
    bool unclosedQuote = false;
};

bool isWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// Whether the word that a forward scan from position from finds begins with
// a double quote that nothing closes: that word runs to the end of the
// text, line ends and all.
bool opensUnclosedQuote(const StringInput& input, int from) {
    if (!input.quoteMode || input.start == nullptr || from < 0) return false;
    int at = from;
    while (at < input.end && isWhiteSpace(input.start[at])) ++at;
    if (at >= input.end || input.start[at] != '"') return false;
    return memchr(input.start + at + 1, '"', static_cast<size_t>(input.end - at - 1)) == nullptr;
}

// Reads the file as records of n words and applies every whole record. The
// first word of a record that the file's end cuts short (no white space
// after its last word, or a quote never closed) is returned; the null text
// when there is none.
CutShortRecord readRecords(const String& path, int n, RecordAction apply) {
    StringInput input;
    input.readFile(path);
    String words[maxRecordWords];
    CutShortRecord cutShort;
    while (input.getScanWordStatus() != 0) {
        const int firstWordFrom = input.cursor;
        words[0] = String(input.scanWord());
        int lastWordFrom = firstWordFrom;
        bool whole = true;
        for (int k = 1; k < n && whole; ++k) {
            whole = input.getScanWordStatus() != 0;
            if (whole) {
                lastWordFrom = input.cursor;
                words[k] = String(input.scanWord());
            }
        }
        if (whole && input.getScanWordStatus() != 0) {
            apply(words);
        } else if (words[0].data != nullptr) {
            cutShort.firstWord = words[0];
            cutShort.unclosedQuote = opensUnclosedQuote(input, lastWordFrom);
        }
    }
    return cutShort;
}

String configPath(const char* file) { return String(configFolder) + file; }

int intOf(const String& word) {
    Parse parse;
    return parse.stringToInt(word.data);
}

float floatOf(const String& word) {
    Parse parse;
    return parse.stringToFloat(word.data);
}

unsigned char colourOf(const String& word) { return static_cast<unsigned char>(intOf(word) & 0xFF); }

// ---- The records ----

void addSceneName(String* words) {
    sceneNameList->addLast(words[0]);
    sceneTimeSyncList->addLast(new FloatElement(defaultTimeSync), words[0]);
    sceneTimeList->addLast(new FloatElement(defaultTimeSync), words[0]);
}

void setSceneTime(String* words) {
    FloatElement* time = sceneTimeList->getObject(words[0]);
    if (time != nullptr) time->value = floatOf(words[1]);
}

// Milliseconds per animation frame divide every frame time, so only a
// finite value above 0 is taken: 0 would make the step infinite (or
// undefined for a pass of 0 ms) and a negative one would run the scene
// backwards for ever. The scene then keeps the time sync it had.
void setSceneTimeSync(String* words) {
    FloatElement* sync = sceneTimeSyncList->getObject(words[0]);
    float value = floatOf(words[1]);
    if (sync != nullptr && value > 0.0f && isfinite(value)) sync->value = value;
}

void setScaleResolution(String* words) {
    engine3d->setSceneScaleResolution(words[0], intOf(words[1]), intOf(words[2]));
}

void setSceneLightOption(String* words) { engine3d->setSceneLightOptionType(words[0], intOf(words[1])); }

void setObjectLightOption(String* words) {
    engine3d->setLightOptionType(words[0], words[1], intOf(words[2]));
}

void setPrecision(String* words) { engine3d->setPrecisionTMap(words[0], words[1], intOf(words[2])); }

// A whole-scene load names each group after its model, and the group's first
// item bears the same name: the object word serves as both.
void setTransparentObject(String* words) { engine3d->setTransparent(words[0], words[1], words[1], true); }

bool namesTheScreenFire(const String& texture) { return texture.length == 4 && strcmp(texture.data, "none") == 0; }

// The work of one warm-up round of the screen fire the record makes: none
// when the scene has one already (it keeps it), only the bottom row's draws
// when the scene's file was missing (it makes no fire, see
// Scene3d::setFire), else the whole fire's.
long long screenFireRoundWork(const Scene3d* scene, int rowDivisor) {
    if (scene->fire != nullptr || scene->unpaintedFireWidth >= 0) return 0;
    if (scene->sceneFileMissing) return Fire::warmUpRoundWork(fireSize[0], 0, rowDivisor);
    return Fire::warmUpRoundWork(fireSize[0], fireSize[1], rowDivisor);
}

// The same for a texture's fire, at the texture's size: none when the scene
// finds no such texture, or one without pixels or with a fire already.
long long textureFireRoundWork(Scene3d* scene, const String& name, int rowDivisor) {
    SGI* texture = scene->findFireTexture(name);
    if (texture == nullptr || texture->pixels == nullptr || texture->fire != nullptr) return 0;
    return Fire::warmUpRoundWork(texture->width, texture->height, rowDivisor);
}

// No scene of that name: the record makes nothing.
long long fireRoundWork(String* words, int rowDivisor) {
    Scene3d* scene = engine3d->getScene(words[0]);
    if (scene == nullptr) return 0;
    if (namesTheScreenFire(words[1])) return screenFireRoundWork(scene, rowDivisor);
    return textureFireRoundWork(scene, words[1], rowDivisor);
}

// A count beyond what is left of the budget is cut to what fits, and the
// cut is said.
int warmUpWithinBudget(int rounds, long long workPerRound) {
    int granted = fireWarmUpBudget.take(rounds, workPerRound);
    if (granted != rounds) {
        fprintf(stderr, "%sscenefiretexture.txt: fire warm-up of %d rounds cut to %d\n", configFolder, rounds,
                granted);
    }
    return granted;
}

// "none" (exactly) is the screen fire; any other word names a texture of
// the scene's models. The ninth word is read and not used.
void setFireRecord(String* words) {
    int mode = intOf(words[2]);
    int heat0 = intOf(words[3]);
    int heat1 = intOf(words[4]);
    int rowDivisor = intOf(words[5]);
    int warmUp = warmUpWithinBudget(intOf(words[6]), fireRoundWork(words, rowDivisor));
    float interval = floatOf(words[7]);
    if (namesTheScreenFire(words[1])) {
        engine3d->setFire(words[0], mode, heat0, heat1, rowDivisor, warmUp, interval, fireSize[0], fireSize[1]);
    } else {
        engine3d->setFireTexture(words[0], words[1], mode, heat0, heat1, rowDivisor, warmUp, interval);
    }
}

void setBackground(String* words) {
    engine3d->setBackGroundColour(words[0], colourOf(words[1]), colourOf(words[2]), colourOf(words[3]));
    engine3d->setClearBackBufferWithColour(words[0], true);
}

// Only the first two words of the file count: a label, then the light
// option of every scene.
void readDefaultLightOption() {
    StringInput input;
    input.readFile(configPath("sceneDefaultLightOptionType.txt"));
    input.scanWord();
    if (input.getScanWordStatus() == 0) return;
    String type(input.scanWord());
    if (input.getScanWordStatus() == 0 || sceneNameList->count == 0) return;
    int value = intOf(type);
    for (int i = 0; i < sceneNameList->count; ++i) {
        engine3d->setSceneLightOptionType(sceneNameList->getString(i), value);
    }
}

// A scene whose file cannot be read still plays (it ends after its first
// frame), so the user learns here why it shows nothing. A name listed twice
// is loaded, and named, once.
void reportUnreadableScene(const String& name) {
    if (Engine3d::canReadSceneFile(name)) return;
    fprintf(stderr, "cannot read %s\n", PrintableText::of(Engine3d::sceneFilePath(name)).c_str());
}

}  // namespace

void readOptions(int argc, char** argv) {
    fullScreen = 0;
    fpsOption = 0;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        if (strstr(argv[i], "-full") != nullptr) fullScreen = 1;
        if (strstr(argv[i], "-fps") != nullptr) fpsOption = 1;
    }
}

void createSceneLists() {
    sceneNameList = new StringLinkedList();
    sceneIndexList = new IntLinkedList();
    sceneTimeSyncList = new ObjectLinkedList<FloatElement>();
    sceneTimeList = new ObjectLinkedList<FloatElement>();
}

String uncountedSceneName;
bool uncountedSceneNameOpensQuote = false;

void readSceneList() {
    CutShortRecord uncounted = readRecords(String("data/scene.txt"), 1, addSceneName);
    uncountedSceneName = uncounted.firstWord;
    uncountedSceneNameOpensQuote = uncounted.unclosedQuote;
}

void readSceneTimes() {
    readRecords(configPath("scenetime.txt"), 2, setSceneTime);
    const char* syncFile = fullScreen == 1 ? "scenetimesync.txt" : "scenetimesyncWindow.txt";
    readRecords(configPath(syncFile), 2, setSceneTimeSync);
}

void loadScenes() {
    for (int i = 0; i < sceneNameList->count; ++i) {
        sceneIndexList->addLast(0);
        String name = sceneNameList->getString(i);
        bool firstLoad = engine3d->getScene(name) == nullptr;
        engine3d->addSceneSoftware(name, name);
        if (firstLoad) reportUnreadableScene(name);
    }
}

void readSceneOptions() {
    readRecords(configPath("sceneScaleResolution.txt"), 3, setScaleResolution);
    readDefaultLightOption();
    readRecords(configPath("sceneLightOptionType.txt"), 2, setSceneLightOption);
    readRecords(configPath("sceneObjectLightOptionType.txt"), 3, setObjectLightOption);
    readRecords(configPath("scenePrecision.txt"), 3, setPrecision);
    readRecords(configPath("scenetransparent.txt"), 2, setTransparentObject);
    fireWarmUpBudget = FireWarmUpBudget();
    readRecords(configPath("scenefiretexture.txt"), 9, setFireRecord);
    readRecords(configPath("scenebackground.txt"), 4, setBackground);
}
