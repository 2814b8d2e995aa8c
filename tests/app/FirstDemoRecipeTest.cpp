// The README's recipe for a first demo, done as a demo maker does it: every
// shell command of its "step by step" section, taken from README.md itself,
// runs as written in a fresh folder that holds the maker's own files, stood
// in for by a small textured LWO2 object, a picture and an MP3 of the test's
// own. Only the checkout's place is filled in (/path/to/demoplayer, with
// build/play standing for this build). The last command plays the demo with
// the built player, headless; the demo it made is then played once more in
// this process under a scripted clock, to look at a frame and at the time
// its scene takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "MotorFolder.h"
#include "importer/LwoWriter.h"

namespace {

using lwotest::Lwo;

const std::string recipeHeading = "## A first demo of your own, step by step";
const std::string soundHeading = "## Sound";

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The fenced "sh" blocks of the README's section under heading, in order,
// each without the indentation of its fence.
std::vector<std::string> shellBlocksUnder(const std::string& readme, const std::string& heading) {
    std::vector<std::string> blocks;
    std::istringstream lines(readme);
    std::string line;
    bool inSection = false;
    bool inBlock = false;
    size_t indent = 0;
    std::string block;
    while (std::getline(lines, line)) {
        if (!inBlock && line.rfind("#", 0) == 0) {
            if (inSection) break;
            inSection = line == heading;
            continue;
        }
        if (!inSection) continue;
        size_t text = line.find_first_not_of(' ');
        if (!inBlock && text != std::string::npos && line.compare(text, 5, "```sh") == 0) {
            inBlock = true;
            indent = text;
            block.clear();
        } else if (inBlock && text != std::string::npos && line.compare(text, 3, "```") == 0) {
            inBlock = false;
            blocks.push_back(block);
        } else if (inBlock) {
            block += (line.size() >= indent ? line.substr(indent) : std::string()) + "\n";
        }
    }
    return blocks;
}

// The README names the checkout /path/to/demoplayer and the build run.sh
// makes build/play; here they are this source tree and this build.
std::string inThisCheckout(std::string command) {
    replaceAll(command, "/path/to/demoplayer/build/play/", std::string(DEMOPLAYER_BUILD_DIR) + "/");
    replaceAll(command, "/path/to/demoplayer/", std::string(DEMOPLAYER_SOURCE_DIR) + "/");
    return command;
}

// A cube of side 2 around its origin, one surface textured by a cubic
// projection with the picture "Images/mypicture.png", as a modeller saves
// it.
std::vector<unsigned char> texturedCube() {
    Lwo surface;
    surface.name("Box").name("").sub("COLR", lwotest::lwo2Colour(1, 1, 1));
    surface.sub("BLOK", lwotest::placedImageBlock(3, 1, 1, 2));
    Lwo chunks;
    chunks.chunk("TAGS", lwotest::names({"Box"}));
    chunks.chunk("LAYR", Lwo().u2(0).u2(0).floats(0, 0, 0));
    chunks.chunk("PNTS", lwotest::points(lwotest::cubePoints()));
    chunks.chunk("POLS", lwotest::lwo2Polygons("FACE", lwotest::cubeQuads()));
    chunks.chunk("PTAG", lwotest::polygonTags("SURF", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    chunks.chunk("CLIP", Lwo().u4(1).sub("STIL", Lwo().name("Images/mypicture.png")));
    chunks.chunk("SURF", surface);
    return lwotest::form("LWO2", chunks);
}

// The picture's two colours, in four quarters of a 100 x 60 picture (a size
// the recipe must bring to powers of two).
const int redTexel[3] = {220, 60, 40};
const int yellowTexel[3] = {240, 220, 80};

std::string quartersPpm() {
    const int width = 100, height = 60;
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int* texel = (x < width / 2) != (y < height / 2) ? redTexel : yellowTexel;
            for (int c = 0; c < 3; ++c) ppm += static_cast<char>(texel[c]);
        }
    }
    return ppm;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct CommandRun {
    int status = -1;
    std::string out, err;
};

// The scene of the recipe, made at 30 frames a second: PreviewLastFrame 60,
// so one pass plays 59 animation frames.
const int sceneFrames = 59;
const double lightWaveFrameMs = 1000.0 / 30.0;

class FirstDemoRecipeTest : public MotorPlayTest {
protected:

    // The maker's own files, and a home whose ALSA "default" device is the
    // null device: the player then plays as with a sound card, so a
    // soundtrack it cannot find is reported.
    void placeOwnFiles() {
        std::vector<unsigned char> object = texturedCube();
        write("myobject.lwo", std::string(object.begin(), object.end()));
        write("work/quarters.ppm", quartersPpm());
        ASSERT_EQ(std::system(("convert '" + path("work/quarters.ppm") + "' '" + path("mypicture.png") + "'").c_str()),
                  0)
            << "ImageMagick's convert made no picture";
        write("mysong.mp3", contents(std::string(DEMOPLAYER_FIXTURES) + "/mp3/l3_44k_stereo.mp3"));
        write("work/home/.asoundrc", "pcm.!default { type null }\n");
    }

    std::string readme() { return contents(std::string(DEMOPLAYER_SOURCE_DIR) + "/README.md"); }

    // One command block, in the demo's folder, as a shell script that stops
    // at the first failing command; a run beyond two minutes has hung (the demo lasts two seconds).
    CommandRun runCommand(size_t step, const std::string& command) {
        std::string script = write("work/step" + std::to_string(step) + ".sh", command);
        std::string out = path("work/step" + std::to_string(step) + ".out");
        std::string err = path("work/step" + std::to_string(step) + ".err");
        std::string line = "cd '" + dir + "' && HOME='" + path("work/home") +
                           "' SDL_VIDEODRIVER=dummy timeout 120 bash -e '" + script + "' >'" + out + "' 2>'" + err +
                           "'";
        CommandRun run;
        int status = std::system(line.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = contents(out);
        run.err = contents(err);
        return run;
    }
};

// What the picture of the scene's first frames shows: the object's pixels
// (all that is not the black background), and among them the picture's
// red and yellow, each in several shades as the light falls on the faces,
// and how long the border between the two colours is: the number of
// neighbouring pixel pairs, across or down, one red and one yellow. A
// whole picture shows its four quarters on each face the camera sees, so
// the border is a few straight lines; a picture whose sides are not powers
// of two is read with the wrong stride and breaks up into stripes and
// specks, whose border is several times as long.
struct FrameLook {
    int objectPixels = 0;
    int redPixels = 0, yellowPixels = 0;
    int darkestRed = 255, brightestRed = 0;
    int colourBorder = 0;
};

const int frameWidth = 640, frameHeight = 480;

enum TexelColour : unsigned char { otherColour, redColour, yellowColour };

TexelColour colourOf(uint32_t pixel) {
    int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF;
    if (r > 40 && g * 2 < r) return redColour;
    if (r > 40 && g * 4 > r * 3) return yellowColour;
    return otherColour;
}

bool otherTexelColour(TexelColour a, TexelColour b) { return a != otherColour && b != otherColour && a != b; }

int colourBorderOf(const std::vector<TexelColour>& colours) {
    int border = 0;
    for (int y = 0; y + 1 < frameHeight; ++y) {
        for (int x = 0; x + 1 < frameWidth; ++x) {
            TexelColour here = colours[y * frameWidth + x];
            border += otherTexelColour(here, colours[y * frameWidth + x + 1]);
            border += otherTexelColour(here, colours[(y + 1) * frameWidth + x]);
        }
    }
    return border;
}

FrameLook lookAt(uint32_t (*displayPixel)(int, int)) {
    FrameLook look;
    std::vector<TexelColour> colours(frameWidth * frameHeight, otherColour);
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            uint32_t pixel = displayPixel(x, y);
            if (pixel == 0) continue;
            look.objectPixels++;
            TexelColour colour = colourOf(pixel);
            colours[y * frameWidth + x] = colour;
            if (colour == redColour) {
                int r = (pixel >> 16) & 0xFF;
                look.redPixels++;
                look.darkestRed = std::min(look.darkestRed, r);
                look.brightestRed = std::max(look.brightestRed, r);
            } else if (colour == yellowColour) {
                look.yellowPixels++;
            }
        }
    }
    look.colourBorder = colourBorderOf(colours);
    return look;
}

TEST_F(FirstDemoRecipeTest, ReadmeRecipeMakesADemoThatPlaysAtItsSpeedWithItsTextureAndLight) {
    std::vector<std::string> commands = shellBlocksUnder(readme(), recipeHeading);
    ASSERT_GE(commands.size(), 2u) << "README.md has no recipe under \"" << recipeHeading << "\"";
    placeOwnFiles();

    CommandRun last;
    for (size_t step = 0; step < commands.size(); ++step) {
        last = runCommand(step + 1, inThisCheckout(commands[step]));
        ASSERT_EQ(last.status, 0) << "recipe command " << step + 1 << " failed:\n"
                                  << commands[step] << "\nstandard output:\n"
                                  << last.out << "\nstandard error:\n"
                                  << last.err;
    }
    // The last command played the demo to its end: the soundtrack found,
    // the scene's star line, and every scene file read.
    // (the music thread prints the path beside the stars, in either order)
    std::vector<std::string> outLines = linesOf(last.out);
    EXPECT_EQ(std::count(outLines.begin(), outLines.end(), "data/MP3/wintrack.mp3"), 1) << last.out;
    EXPECT_EQ(std::count(outLines.begin(), outLines.end(), "*"), 1) << last.out;
    EXPECT_EQ(last.out.find("Could not open file"), std::string::npos) << last.out;
    EXPECT_EQ(last.err.find("cannot read"), std::string::npos) << last.err;

    // Played again here, a window and full screen, with passes of 20 ms on
    // the player's clock: the scene's 59 frames last as long as they do in
    // LightWave at 30 frames a second (1967 ms), give or take a pass, and
    // an early frame shows the object in its picture's colours, shaded.
    for (const char* option : {"", "-full"}) {
        SCOPED_TRACE(std::string("play ") + option);
        const int passMs = 20;
        ScriptedClock::reset({passMs});
        FrameLook look;
        ScriptedClock::afterPresent = [&]() {
            if (ScriptedClock::pass == 10) look = lookAt(displayPixel);
        };
        std::vector<std::string> arguments;
        if (*option != 0) arguments.push_back(option);
        ASSERT_EQ(play(arguments), 0);

        double showMs = static_cast<double>(ScriptedClock::pass) * passMs;
        EXPECT_NEAR(showMs, sceneFrames * lightWaveFrameMs, 2.0 * passMs);
        EXPECT_GT(look.objectPixels, 10000);
        EXPECT_GT(look.redPixels, 1000);
        EXPECT_GT(look.yellowPixels, 1000);
        EXPECT_GT(look.brightestRed - look.darkestRed, 40) << "every red pixel alike: the light shades nothing";
        // About 1,550 pairs for this frame of a whole picture; 3,700 to
        // 15,000 for the picture at 96 x 96, 100 x 128 or 100 x 60.
        EXPECT_LT(look.colourBorder, 2500)
            << "the picture's quarters are broken up: a texture size that is not a power of two?";
    }
}

// The README's fix for the soundtrack's end, from the maker's MP3: its
// commands run as written, and the track they place ends in 2.5 s of
// silence after the song.
TEST_F(FirstDemoRecipeTest, ReadmeSoundtrackPaddingRunsAsWrittenAndEndsTheTrackInSilence) {
    std::vector<std::string> commands = shellBlocksUnder(readme(), soundHeading);
    ASSERT_EQ(commands.size(), 1u) << "README.md has no padding commands under \"" << soundHeading << "\"";
    write("mysong.mp3", contents(std::string(DEMOPLAYER_FIXTURES) + "/mp3/l3_44k_stereo.mp3"));
    std::filesystem::create_directories(path("data/MP3"));
    CommandRun padding = runCommand(1, commands[0]);
    ASSERT_EQ(padding.status, 0) << commands[0] << "\nstandard error:\n" << padding.err;

    // Seconds of the song and of the placed track, and the loudest sample
    // of the track's last 2.3 s.
    CommandRun measure = runCommand(2,
                                    "lame --quiet --decode data/MP3/wintrack.mp3 work/placed.wav\n"
                                    "soxi -D mysong.wav work/placed.wav\n"
                                    "sox work/placed.wav -n trim -2.3 stat 2>&1 | grep 'Maximum amplitude'\n");
    ASSERT_EQ(measure.status, 0) << measure.err;
    std::istringstream numbers(measure.out);
    double songSeconds = 0, trackSeconds = 0, loudestAtTheEnd = 1;
    std::string maximum, amplitude;
    numbers >> songSeconds >> trackSeconds >> maximum >> amplitude >> loudestAtTheEnd;
    ASSERT_TRUE(numbers) << measure.out;
    EXPECT_GT(songSeconds, 1.0);
    EXPECT_NEAR(trackSeconds - songSeconds, 2.5, 0.1);
    EXPECT_LT(loudestAtTheEnd, 0.001);
}

}  // namespace
