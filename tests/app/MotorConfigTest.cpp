// The program's start-up files over generated data folders: the options,
// the scene list, the timing files and the configuration files that set the
// scenes up, with files that are missing, short, or hold words that are not
// numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorFolder.h"
#include "app/FireWarmUpBudget.h"
#include "assets/SGI.h"
#include "foundation/StringInput.h"
#include "render/Fire.h"

namespace {

struct OptionCase {
    std::vector<std::string> arguments;
    char fullScreen;
    int fpsOption;
};

class MotorOptionTest : public MotorFolderTest, public ::testing::WithParamInterface<OptionCase> {};

// Options are found anywhere inside any argument; the display mode picks
// the time-sync file.
TEST_P(MotorOptionTest, OptionsAndTheirTimeSyncFile) {
    const OptionCase& c = GetParam();
    write("data/scene.txt", "a\n");
    writeConfig("scenetimesync.txt", "a 40\n");
    writeConfig("scenetimesyncWindow.txt", "a 45\n");
    startUp(c.arguments);
    EXPECT_EQ(fullScreen, c.fullScreen);
    EXPECT_EQ(fpsOption, c.fpsOption);
    EXPECT_EQ(timeSyncs(), std::vector<float>{c.fullScreen == 1 ? 40.0f : 45.0f});
}

INSTANTIATE_TEST_SUITE_P(Arguments, MotorOptionTest,
                         ::testing::Values(OptionCase{{}, 0, 0}, OptionCase{{"-full"}, 1, 0},
                                           OptionCase{{"x-fullscreen"}, 1, 0}, OptionCase{{"-fps"}, 0, 1},
                                           OptionCase{{"-full-fps"}, 1, 1}, OptionCase{{"-fps", "-full"}, 1, 1},
                                           OptionCase{{"-FULL", "fps"}, 0, 0}));

struct ListCase {
    const char* name;
    const char* sceneList;  // null: no file
    const char* timeSync;   // null: no file
    std::vector<std::string> names;
    std::vector<float> syncs;
    std::string uncounted = "";  // the last word, left out for want of white space after it
    bool opensQuote = false;     // that word opens a quote never closed
};

class MotorSceneListTest : public MotorFolderTest, public ::testing::WithParamInterface<ListCase> {};

// Records are words, not lines; the last one counts only when white space
// follows it, and is kept aside for the "nothing to play" message, with
// whether it opens a quote never closed (which takes in the rest of the
// file, its line ends too). Time
// syncs are set by name (the first position of that name) and only to
// values above 0.
TEST_P(MotorSceneListTest, NamesAndTimeSyncs) {
    const ListCase& c = GetParam();
    if (c.sceneList != nullptr) write("data/scene.txt", c.sceneList);
    if (c.timeSync != nullptr) writeConfig("scenetimesyncWindow.txt", c.timeSync);
    startUp();
    EXPECT_EQ(sceneNames(), c.names);
    EXPECT_EQ(timeSyncs(), c.syncs);
    EXPECT_EQ(sceneIndexList->count, static_cast<int>(c.names.size()));
    EXPECT_EQ(sceneTimeList->count, static_cast<int>(c.names.size()));
    EXPECT_EQ(text(uncountedSceneName), c.uncounted);
    EXPECT_EQ(uncountedSceneNameOpensQuote, c.opensQuote);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MotorSceneListTest,
    ::testing::Values(
        ListCase{"NoFiles", nullptr, nullptr, {}, {}},
        ListCase{"OneNamePerLine", "intro\nmachine\n", "intro 40\nmachine 33.334\n", {"intro", "machine"},
                 {40.0f, 33.334f}},
        ListCase{"TwoNamesOnALine", "intro machine\r\n", "intro 40 machine 25\n", {"intro", "machine"},
                 {40.0f, 25.0f}},
        ListCase{"LastWordWithoutLineEnd", "intro\nmachine", "intro 40\nmachine 25", {"intro"}, {40.0f}, "machine"},
        ListCase{"OnlyNameWithoutLineEnd", "  mine", nullptr, {}, {}, "mine"},
        ListCase{"QuotedNameWithoutLineEnd", "\"my scene\"", nullptr, {}, {}, "my scene"},
        ListCase{"QuoteNeverClosed", "\"mine\n", nullptr, {}, {}, "mine\n", true},
        ListCase{"QuoteNeverClosedWithoutLineEnd", "\"mine", nullptr, {}, {}, "mine", true},
        ListCase{"QuoteNeverClosedAfterAName", "intro\n  \"my scene\r\nmachine\n", "intro 40\n", {"intro"},
                 {40.0f}, "my scene\r\nmachine\n", true},
        ListCase{"OnlyWhiteSpace", " \n\t\n", "\n", {}, {}},
        ListCase{"QuotedName", "\"two words\"\n", "\"two words\" 20\n", {"two words"}, {20.0f}},
        ListCase{"DuplicateKeepsDefaultAtSecondPosition", "a\na\n", "a 40\n", {"a", "a"}, {40.0f, 50.0f}},
        ListCase{"UnknownSceneChangesNothing", "a\n", "b 40\n", {"a"}, {50.0f}},
        ListCase{"ShortFile", "a\nb\n", "a\n", {"a", "b"}, {50.0f, 50.0f}},
        ListCase{"MissingWordShiftsLaterRecords", "a\nb\n", "40\nb 30\n", {"a", "b"}, {50.0f, 50.0f}},
        ListCase{"ZeroNegativeAndExponentRefused", "a\nb\nc\n", "a 0\nb -5\nc 1e3\n", {"a", "b", "c"},
                 {50.0f, 50.0f, 50.0f}},
        ListCase{"FractionKept", "a\n", "a 12.5\n", {"a"}, {12.5f}}),
    CaseName());

// The per-scene and per-object settings over two scenes with null objects.
class MotorSceneOptionTest : public MotorFolderTest {
protected:
    void SetUp() override {
        MotorFolderTest::SetUp();
        write("data/scene.txt", "a\nb\n");
        writeScene("a", 20, {"logo", "glass", "hidden"});
        writeScene("b", 20, {"logo"});
    }
};

// With no configuration folder every scene keeps what it was loaded with.
TEST_F(MotorSceneOptionTest, MissingFolderLeavesTheScenesAsLoaded) {
    startUp();
    ASSERT_NE(scene("a"), nullptr);
    ASSERT_NE(scene("b"), nullptr);
    EXPECT_EQ(timeSyncs(), (std::vector<float>{50.0f, 50.0f}));
    for (const char* name : {"a", "b"}) {
        EXPECT_EQ(scene(name)->sceneScaleWidth, -1);
        EXPECT_EQ(scene(name)->sceneScaleHeight, -1);
        EXPECT_FALSE(scene(name)->clearBackBufferWithColour);
        EXPECT_FALSE(scene(name)->fireOn);
    }
    ASSERT_NE(item("a", "logo"), nullptr);
    EXPECT_EQ(item("a", "glass")->transparent, 0);
}

// The default light option goes to every scene, the per-scene file
// overrides it, the per-object file overrides both for one group.
TEST_F(MotorSceneOptionTest, LightOptionsOverrideInOrder) {
    writeConfig("sceneDefaultLightOptionType.txt", "default 1\n");
    writeConfig("sceneLightOptionType.txt", "b 2\n");
    writeConfig("sceneObjectLightOptionType.txt", "a glass 0\nb logo 0 a hidden\n");
    startUp();
    ASSERT_NE(item("a", "hidden"), nullptr);
    EXPECT_EQ(item("a", "logo")->lightOptionType, 1);
    EXPECT_EQ(item("a", "glass")->lightOptionType, 0);
    EXPECT_EQ(item("b", "logo")->lightOptionType, 0);
    EXPECT_EQ(item("a", "hidden")->lightOptionType, 1);  // its record is short
}

struct DefaultLightCase {
    const char* name;
    const char* text;
    int expected;  // light option of every item; -1: as loaded
};

class MotorDefaultLightTest : public MotorSceneOptionTest, public ::testing::WithParamInterface<DefaultLightCase> {};

// Only the first two words of the default light file are read.
TEST_P(MotorDefaultLightTest, FirstTwoWordsOnly) {
    const DefaultLightCase& c = GetParam();
    startUp();
    int loaded = item("a", "logo")->lightOptionType;
    exitprogram();
    writeConfig("sceneDefaultLightOptionType.txt", c.text);
    startUp();
    int expected = c.expected >= 0 ? c.expected : loaded;
    EXPECT_EQ(item("a", "logo")->lightOptionType, expected);
    EXPECT_EQ(item("b", "logo")->lightOptionType, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, MotorDefaultLightTest,
                         ::testing::Values(DefaultLightCase{"Plain", "default 2\n", 2},
                                           DefaultLightCase{"ExtraWordsIgnored", "x 2 y 0 z\n", 2},
                                           DefaultLightCase{"TypeAtEndOfFile", "default 2", -1},
                                           DefaultLightCase{"LabelOnly", "default\n", -1},
                                           DefaultLightCase{"NotANumberReadsZero", "default two\n", 0},
                                           DefaultLightCase{"LeadingZeroReadsZero", "default 02\n", 0}),
                         CaseName());

// Precision, transparency and scale sizes; short final records are dropped.
TEST_F(MotorSceneOptionTest, PrecisionTransparencyAndScale) {
    writeConfig("scenePrecision.txt", "a logo 1\na glass 0\na hidden 7\nb logo 1");
    writeConfig("scenetransparent.txt", "a glass\nb\n");
    writeConfig("sceneScaleResolution.txt", "b 320 240\na 320\n");
    startUp();
    EXPECT_EQ(item("a", "logo")->precisionTMap, 1);
    EXPECT_EQ(item("a", "glass")->precisionTMap, 0);
    EXPECT_EQ(item("a", "hidden")->precisionTMap, 7);
    EXPECT_NE(item("b", "logo")->precisionTMap, 1);  // no white space after it
    EXPECT_NE(item("a", "glass")->transparent, 0);
    EXPECT_EQ(item("a", "logo")->transparent, 0);
    EXPECT_EQ(scene("b")->sceneScaleWidth, 320);
    EXPECT_EQ(scene("b")->sceneScaleHeight, 240);
    EXPECT_EQ(scene("a")->sceneScaleWidth, -1);
}

struct BackgroundCase {
    const char* name;
    const char* text;
    int red, green, blue;
    bool cleared;
};

class MotorBackgroundTest : public MotorSceneOptionTest, public ::testing::WithParamInterface<BackgroundCase> {};

// Colour words are masked to a byte; words that are no numbers read 0.
TEST_P(MotorBackgroundTest, ColourAndClearing) {
    const BackgroundCase& c = GetParam();
    writeConfig("scenebackground.txt", c.text);
    startUp();
    Scene3d* a = scene("a");
    EXPECT_EQ(a->backgroundRed, c.red);
    EXPECT_EQ(a->backgroundGreen, c.green);
    EXPECT_EQ(a->backgroundBlue, c.blue);
    EXPECT_EQ(a->clearBackBufferWithColour, c.cleared);
    EXPECT_FALSE(scene("b")->clearBackBufferWithColour);
}

INSTANTIATE_TEST_SUITE_P(Files, MotorBackgroundTest,
                         ::testing::Values(BackgroundCase{"Plain", "a 40 48 72\n", 40, 48, 72, true},
                                           BackgroundCase{"Masked", "a 256 300 -1\n", 0, 44, 255, true},
                                           BackgroundCase{"NotNumbers", "a red +5 050\n", 0, 0, 0, true},
                                           BackgroundCase{"TooManyDigits", "a 1234567890 7 8\n", 0, 7, 8, true},
                                           BackgroundCase{"Short", "a 1 2\n", 0, 0, 0, false},
                                           BackgroundCase{"NoLineEnd", "a 1 2 3", 0, 0, 0, false}),
                         CaseName());

// "none" (exactly) switches the screen fire on; any other word names a
// texture, and one no model uses changes nothing.
TEST_F(MotorSceneOptionTest, FireRecords) {
    writeConfig("scenefiretexture.txt", "a none 1 0 380 12 20 1.0 0\nb None 1 0 380 12 20 1.0 0\n");
    startUp();
    EXPECT_TRUE(scene("a")->fireOn);
    EXPECT_EQ(scene("a")->fireMode, 1);
    EXPECT_EQ(scene("a")->fireHeat1, 380);
    EXPECT_EQ(scene("a")->fireRowDivisor, 12);
    EXPECT_FALSE(scene("b")->fireOn);
    EXPECT_EQ(scene("b")->fireTextureList == nullptr ? 0 : scene("b")->fireTextureList->count, 0);
}

struct WarmUpCase {
    const char* name;
    std::string records;
    int warmUpA, warmUpB;  // the rounds each scene's screen fire was given
    std::string said;
};

class MotorFireWarmUpTest : public MotorSceneOptionTest, public ::testing::WithParamInterface<WarmUpCase> {};

// The work of a warm-up round of the shell's 640x480 screen fire, and the
// rounds of it that fit in the budget's work left.
long long screenRound(int rowDivisor) { return Fire::warmUpRoundWork(640, 480, rowDivisor); }
int roundsFitting(long long work, int rowDivisor) { return static_cast<int>(work / screenRound(rowDivisor)); }

std::string cutSaid(int rounds, int cut) {
    return "data/LinuxConfig/scenefiretexture.txt: fire warm-up of " + std::to_string(rounds) + " rounds cut to " +
           std::to_string(cut) + "\n";
}

const long long kBudget = FireWarmUpBudget::totalWork;

// The warm-up runs before the window opens: the work of all records'
// rounds together is held to about a second of start-up, and a count cut to
// fit is named once with its file. The sample's counts run whole; a record
// that makes no fire (no such scene, a texture no model loaded) takes
// nothing from the budget.
TEST_P(MotorFireWarmUpTest, RoundsAreHeldToABudget) {
    const WarmUpCase& c = GetParam();
    writeConfig("scenefiretexture.txt", c.records);
    testing::internal::CaptureStderr();
    startUp();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(scene("a")->fireWarmUp, c.warmUpA);
    EXPECT_EQ(scene("b")->fireWarmUp, c.warmUpB);
    EXPECT_LE(scene("a")->fire != nullptr ? scene("a")->fire->warmUpRounds : 0, 0);  // the rounds given all ran
}

INSTANTIATE_TEST_SUITE_P(
    Records, MotorFireWarmUpTest,
    ::testing::Values(
        WarmUpCase{"SampleCounts", "a none 1 0 380 12 20 1.0 0\nb none 0 0 380 4 20 1.0 0\n", 20, 20, ""},
        WarmUpCase{"LargestCount", "a none 1 0 380 1 99999999 1.0 0\n", roundsFitting(kBudget, 1), 1,
                   cutSaid(99999999, roundsFitting(kBudget, 1))},
        WarmUpCase{"RecordsShareTheBudget", "a none 1 0 380 1 1000 1.0 0\nb none 1 0 380 1 1000 1.0 0\n", 1000,
                   roundsFitting(kBudget - 1000 * screenRound(1), 1),
                   cutSaid(1000, roundsFitting(kBudget - 1000 * screenRound(1), 1))},
        WarmUpCase{"WholeBudget", "a none 1 0 380 1 " + std::to_string(roundsFitting(kBudget, 1)) + " 1.0 0\n",
                   roundsFitting(kBudget, 1), 1, ""},
        WarmUpCase{"RecordsWithoutFireTakeNothing",
                   "zz none 1 0 380 1 99999999 1.0 0\nb lava 0 0 380 1 99999999 1.0 0\na none 1 0 380 240 20 1.0 0\n",
                   20, 1, ""},
        WarmUpCase{"NegativeRunsNoRounds", "a none 1 0 380 240 -7 1.0 0\n", -7, 1, ""}),
    CaseName());

// A texture's fire steps a grid of the texture's size, so its rounds are
// counted at that size (the quad's texture is made 512 x 512 here), and the
// screen fire after it gets what is left.
TEST_F(MotorFolderTest, TextureFireRoundsCountAtTheTexturesSize) {
    write("data/scene.txt", "quad\n");
    placeQuadScene();
    writeImage("data/texturer/quarters.rgb", 512, 512,
               std::vector<sgitest::Rgba>(512 * 512, sgitest::Rgba{40, 40, 40, 255}));
    writeConfig("scenefiretexture.txt",
                "quad quarters 0 0 380 1 99999999 1.0 0\nquad none 1 0 380 1 99999999 1.0 0\n");
    testing::internal::CaptureStderr();
    startUp();
    std::string said = testing::internal::GetCapturedStderr();
    long long textureRound = Fire::warmUpRoundWork(512, 512, 1);
    int textureRounds = static_cast<int>(kBudget / textureRound);
    EXPECT_EQ(said, cutSaid(99999999, textureRounds) +
                        cutSaid(99999999, roundsFitting(kBudget - textureRounds * textureRound, 1)));
    SGI* texture = scene("quad")->findFireTexture(String("quarters"));
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->fire, nullptr);
    EXPECT_EQ(texture->fire->width, 512);
    EXPECT_EQ(texture->fire->warmUpRounds, 0);  // every round granted ran
}

// Fire values that are not numbers read 0 (a row divisor of 0 too), heats
// lie outside the palette, and the screen fire of 640x480 goes to a scene
// drawn at 320x240: the scene still runs its fire without harm (the
// sanitizer build checks the writes).
TEST_F(MotorSceneOptionTest, FireWithBadValuesOnAScaledSceneRunsSafely) {
    writeConfig("scenefiretexture.txt", "a none x 9999 -5 0 -3 y 0\nb none 1 0 599 4 2 1.0 0\n");
    writeConfig("sceneScaleResolution.txt", "a 320 240\nb 320 240\n");
    startUp();
    for (const char* name : {"a", "b"}) {
        ASSERT_TRUE(scene(name)->fireOn) << name;
        engine3d->setViewPort(String(name), 0, 0, 640, 480);
        engine3d->setScene(String(name));
        for (int i = 0; i < 5; ++i) engine3d->run(1.0f);
        EXPECT_EQ(scene(name)->bufferWidth, 320);
    }
}

}  // namespace
