// The player program itself, started as run.sh starts it: the whole sample
// demo plays headless (SDL's dummy display) to its end, timed by the wall
// clock, while the soundtrack plays on the music thread into ALSA's "file"
// device. The program's "default" sound device is routed there by an ALSA
// configuration in a home folder of the test's own, so the program runs
// exactly as it is shipped. In the sanitizer build a leak or a memory fault
// of the whole run shows as a report and a failed exit status. Run in an
// empty folder, the player has nothing to play and waits for the user.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SampleDemo.h"
#include "SoundTest.h"
#include "assets/SgiImageWriter.h"
#include "support/FolderSnapshot.h"

extern char** environ;

namespace {

// The show lasts some twenty seconds; a run far beyond that has hung.
const std::chrono::seconds hangLimit(300);

struct ProgramRun {
    bool ended = false;
    int status = 0;
};

// The times of a running process: processor time (user and system) in
// seconds, from /proc/<pid>/stat, and the wall clock when it was read.
struct TimesReading {
    bool valid = false;
    double processorSeconds = 0.0;
    std::chrono::steady_clock::time_point wall;
};

TimesReading timesOf(pid_t process) {
    TimesReading reading;
    reading.wall = std::chrono::steady_clock::now();
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return reading;
    // The fields after the command name (which may hold blanks) start with
    // the state, field 3; user and system time are fields 14 and 15.
    size_t close = line.rfind(')');
    if (close == std::string::npos) return reading;
    std::istringstream fields(line.substr(close + 1));
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    if (words.size() < 13) return reading;
    double ticks = static_cast<double>(std::stoll(words[11]) + std::stoll(words[12]));
    reading.processorSeconds = ticks / sysconf(_SC_CLK_TCK);
    reading.valid = true;
    return reading;
}

class DemoProgramTest : public TempDirTest {
protected:

    // The player's environment: ours, with the dummy display and the home
    // folder that holds the sound configuration.
    std::vector<std::string> programEnvironment(const std::string& home) {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (strncmp(*variable, "HOME=", 5) == 0 || strncmp(*variable, "SDL_VIDEODRIVER=", 16) == 0) continue;
            variables.push_back(*variable);
        }
        variables.push_back("HOME=" + home);
        variables.push_back("SDL_VIDEODRIVER=dummy");
        return variables;
    }

    // Starts the player in folder with its output in out.txt and err.txt of
    // the test's folder; -1 when it cannot be started. It starts with the
    // default reaction to SIGINT and SIGTERM and no signal blocked, as from a
    // shell, so the display turns either signal into a quit request.
    pid_t startProgram(const std::string& folder, const std::string& home, rlim_t fileSizeLimit = RLIM_INFINITY) {
        std::vector<std::string> variables = programEnvironment(home);
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program = DEMOPLAYER_PROGRAM;
        char* argv[] = {program.data(), nullptr};
        std::string out = path("out.txt");
        std::string err = path("err.txt");

        pid_t child = fork();
        if (child != 0) return child;
        int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFile < 0 || errFile < 0 || chdir(folder.c_str()) != 0) _exit(126);
        dup2(outFile, STDOUT_FILENO);
        dup2(errFile, STDERR_FILENO);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {fileSizeLimit, fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }

    // Waits for the player to end; kills it when it outlives hangLimit.
    ProgramRun waitForEnd(pid_t child) {
        ProgramRun run;
        if (child < 0) return run;
        auto deadline = std::chrono::steady_clock::now() + hangLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            pid_t done = waitpid(child, &run.status, WNOHANG);
            if (done == child) {
                run.ended = true;
                return run;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(child, SIGKILL);
        waitpid(child, &run.status, 0);
        return run;
    }

    ProgramRun runProgram(const std::string& folder, const std::string& home, rlim_t fileSizeLimit = RLIM_INFINITY) {
        return waitForEnd(startProgram(folder, home, fileSizeLimit));
    }

    // Waits until file holds text while the player still runs (hangLimit at
    // most); false when the player ended or hung first.
    bool waitForOutput(pid_t child, const std::string& file, const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + hangLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (contents(file).find(text) != std::string::npos) return true;
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // "default" becomes the file device writing the raw samples to capture,
    // played at the pace of the null device behind it.
    void writeSoundConfiguration(const std::string& home, const std::string& capture) {
        write(home + "/.asoundrc", "pcm.!default {\n    type file\n    slave.pcm \"null\"\n    file \"" + capture +
                                       "\"\n    format \"raw\"\n}\n");
    }
};

// The show plays both scenes and ends by itself with status 0 and nothing
// more on the error stream than the front end's blank line (no sound
// failure, no sanitizer report). The soundtrack
// reached the device as the decoder makes it, in order and with nothing
// lost, for most of the show's twenty seconds: the music played beside the
// pictures until it ended or the program stopped it at the end. Which of the
// two comes first depends on how promptly the music thread ran (the track
// is a little longer than the show), and a stop can cut the buffer being
// played anywhere, so where the capture ends is not checked.
TEST_F(DemoProgramTest, WholeDemoPlaysWithItsSoundtrackAndEnds) {
    std::string folder = path("show");
    copySampleDemo(folder);
    std::string capture = path("capture.raw");
    writeSoundConfiguration("home", capture);

    ProgramRun run = runProgram(folder, path("home"));
    ASSERT_TRUE(run.ended) << "the show did not end";
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(contents(path("err.txt")), "\n");  // the MP3 front end's one blank line
    // The music thread prints the soundtrack's path while the main thread
    // prints a line of stars per scene, in either order: the path is there
    // once, whole, and apart from it standard output holds the star lines.
    std::string out = contents(path("out.txt"));
    const std::string soundtrackLine = "data/MP3/wintrack.mp3\n";
    size_t at = out.find(soundtrackLine);
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find("data/MP3/wintrack.mp3", at + 1), std::string::npos) << out;
    EXPECT_EQ(std::string(out).erase(at, soundtrackLine.size()), "*\n**\n") << out;

    ReferenceDecode reference = referenceDecode(folder + "/data/MP3/wintrack.mp3");
    ASSERT_EQ(reference.channels, 1);
    std::string captured = contents(capture);
    const size_t secondBytes = 2 * static_cast<size_t>(reference.rate);
    EXPECT_GE(captured.size(), 12 * secondBytes);
    ASSERT_LE(captured.size(), reference.samples.size() * 2);
    EXPECT_TRUE(memcmp(captured.data(), reference.samples.data(), captured.size()) == 0);
}

// In an empty folder there is nothing to play: the player says so in one
// line on the error stream (and nothing else there), keeps its window and
// waits for the window's events instead of spinning, so over two seconds it
// uses far less processor time than a busy loop's whole core. SIGTERM comes
// to the player as a quit request: the show ends with status 0.
TEST_F(DemoProgramTest, EmptyFolderSaysNothingToPlayAndWaitsForTheUser) {
    const std::string line = "nothing to play: no scene listed in data/scene.txt (read from the working directory)";
    std::string folder = path("empty");
    std::filesystem::create_directories(folder);
    writeSoundConfiguration("home", path("capture.raw"));

    pid_t child = startProgram(folder, path("home"));
    ASSERT_GT(child, 0);
    bool said = waitForOutput(child, path("err.txt"), line);
    TimesReading before = timesOf(child);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    TimesReading after = timesOf(child);
    kill(child, SIGTERM);
    ProgramRun run = waitForEnd(child);

    ASSERT_TRUE(said) << contents(path("err.txt"));
    ASSERT_TRUE(run.ended) << "the player did not end on SIGTERM";
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(contents(path("err.txt")), line + "\n");

    ASSERT_TRUE(before.valid && after.valid);
    double wallSeconds = std::chrono::duration<double>(after.wall - before.wall).count();
    double processorSeconds = after.processorSeconds - before.processorSeconds;
    EXPECT_LT(processorSeconds, 0.25 * wallSeconds) << processorSeconds << " s of processor time in " << wallSeconds
                                                    << " s";
}

// A list whose only name has no line end after it (printf 'mine' >
// data/scene.txt) has nothing to play either, but the line says why: the
// name needs a line end after it, or, when it opens a quote that is never
// closed, that quote (which took the line end in). The name comes from the
// file, so a terminal's control bytes in it are printed escaped.
TEST_F(DemoProgramTest, AListWhoseOnlyNameLacksItsLineEndSaysWhyNothingPlays) {
    const std::string needsLineEnd = "needs a line end after it to count";
    const std::string openQuote = "opens a quote that is never closed";
    const struct {
        const char* what;
        std::string list;  // data/scene.txt
        std::string name;  // as the line gives it
        std::string why;
    } cases[] = {
        {"a name without its line end", "mine", "mine", needsLineEnd},
        {"a quote never closed, and a line end", "\"mine\n", "mine", openQuote},
        {"a quote never closed that takes in the next line", "\"my scene\nintro\r\n", "my scene\\nintro", openQuote},
        {"a title change and colours in the name", "\x1b]0;T\x07\x1b[31mred\x1b[0m",
         "\\e]0;T\\x07\\e[31mred\\e[0m", needsLineEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string line = "nothing to play: the name \"" + c.name + "\" in data/scene.txt " + c.why +
                                 " (read from the working directory)";
        // No line of the case before may be taken for this one's.
        std::string folder = path("show");
        std::filesystem::remove_all(folder);
        std::filesystem::remove(path("err.txt"));
        write("show/data/scene.txt", c.list);
        writeSoundConfiguration("home", path("capture.raw"));

        pid_t child = startProgram(folder, path("home"));
        ASSERT_GT(child, 0);
        bool said = waitForOutput(child, path("err.txt"), "(read from the working directory)\n");
        kill(child, SIGTERM);
        ProgramRun run = waitForEnd(child);

        ASSERT_TRUE(said) << contents(path("err.txt"));
        ASSERT_TRUE(run.ended) << "the player did not end on SIGTERM";
        EXPECT_EQ(contents(path("err.txt")), line + "\n");
    }
}

// A scene name of data/scene.txt that holds a terminal's control bytes (a
// title change, colours, a carriage return that would write the rest of
// the line over its start) is printed with them escaped where the player
// names a scene file it cannot read.
TEST_F(DemoProgramTest, ASceneFileItCannotReadIsNamedWithItsControlBytesEscaped) {
    std::string folder = path("show");
    write("show/data/scene.txt", "\x1b]0;T\x07\x1b[31mred\x1b[0m\n\"over\rX\"\n");
    writeSoundConfiguration("home", path("capture.raw"));

    ProgramRun run = runProgram(folder, path("home"));
    ASSERT_TRUE(run.ended) << "the show did not end";
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(contents(path("err.txt")),
              "cannot read data/Scene/\\e]0;T\\x07\\e[31mred\\e[0m.lws\ncannot read data/Scene/over\\rX.lws\n");
}

// A fifo (no writer) in place of a listed scene file reads as a missing
// scene file: the player names it where it names any scene it cannot read,
// plays the next scene and ends by itself. Fifos in place of the next
// scene's copy and of the soundtrack hold nothing up either: the copy is
// written over the fifo, and the show plays without music.
TEST_F(DemoProgramTest, AFifoInPlaceOfASceneFileIsNamedAndTheShowGoesOn) {
    std::string folder = path("show");
    write("show/data/scene.txt", "fifo real\n");
    write("show/data/Scene/real.lws",
          "LWSC\n1\n\nFirstFrame 1\nLastFrame 10\nFrameStep 1\nPreviewFirstFrame 0\nPreviewLastFrame 10\n"
          "PreviewFrameStep 1\n\nShowCamera 1 2\nCameraMotion (unnamed)\n  9\n  1\n  0 0 -20 0 0 0 1 1 1\n"
          "  0 1 0 0 0\nEndBehavior 1\nZoomFactor 3.2\n");
    std::filesystem::create_directories(folder + "/data/MP3");
    for (const char* fifo : {"data/Scene/fifo.lws", "data/Scene/real.ch", "data/MP3/wintrack.mp3"}) {
        ASSERT_EQ(mkfifo((folder + "/" + fifo).c_str(), 0600), 0) << fifo;
    }
    writeSoundConfiguration("home", path("capture.raw"));

    ProgramRun run = runProgram(folder, path("home"));
    ASSERT_TRUE(run.ended) << "the show did not end";
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    const std::string named = "cannot read data/Scene/fifo.lws\n";
    std::string err = contents(path("err.txt"));
    size_t at = err.find(named);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(named, at + 1), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/data/Scene/real.ch"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/data/Scene/fifo.ch"));
}

// Under a file-size limit smaller than the font's texture cache, the write
// of that cache fails as on a read-only folder: the player skips it and
// plays the show to its end (status 0, the scene's line of stars), writes
// what fits under the limit (the scene's copy), and leaves no new file of
// its own behind.
TEST_F(DemoProgramTest, AFileSizeLimitSkipsTheCachesPastItAndTheShowPlays) {
    const std::string folder = path("show");
    const std::string font = "data/texturerbin/tahoma3.rgb";
    write("show/data/scene.txt", "real\n");
    write("show/data/Scene/real.lws",
          "LWSC\n1\n\nFirstFrame 1\nLastFrame 10\nFrameStep 1\nPreviewFirstFrame 0\nPreviewLastFrame 10\n"
          "PreviewFrameStep 1\n\nShowCamera 1 2\nCameraMotion (unnamed)\n  9\n  1\n  0 0 -20 0 0 0 1 1 1\n"
          "  0 1 0 0 0\nEndBehavior 1\nZoomFactor 3.2\n");
    std::filesystem::create_directories(folder + "/data/texturerbin");
    std::filesystem::copy_file(std::string(DEMOPLAYER_SAMPLE_DATA) + "/texturerbin/tahoma3.rgb", folder + "/" + font);
    ASSERT_GT(std::filesystem::file_size(folder + "/" + font), 65536u);
    write("home/.asoundrc", "pcm.!default { type null }\n");

    ProgramRun run = runProgram(folder, path("home"), 16384);
    ASSERT_TRUE(run.ended) << "the show did not end";
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_NE(contents(path("out.txt")).find("*\n"), std::string::npos) << contents(path("out.txt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/data/Scene/real.ch"));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder));
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, std::vector<std::string>({"data/Scene/real.ch", "data/Scene/real.lws", "data/scene.txt", font}));
}

// Scene list names and a model cache's texture names that point outside the
// run's folder, absolute or climbing out with "..": each such scene is named
// once on the error stream, as a missing one is, and plays as one (it ends
// after its first frame). The show goes on to its end, the scenes named
// inside the folder play, and nothing outside the run's folder is created or
// changed: no scrambled copy beside an outside scene or any other file, no
// texture cache beside an outside image, no model cache.
TEST_F(DemoProgramTest, NamesReachingOutsideTheRunFolderReadAsMissing) {
    // A short scene with a camera, after the given object entries.
    auto sceneLoading = [](const std::string& objects) {
        return "LWSC\n1\n\nPreviewFirstFrame 0\nPreviewLastFrame 2\n\n" + objects +
               "ShowCamera 1 2\nCameraMotion (unnamed)\n  9\n  1\n  0 0 -5 0 0 0 1 1 1\n  0 1 0 0 0\nEndBehavior 1\n";
    };
    const std::string outside = path("outside");
    write("outside/v.lws", sceneLoading(""));
    write("outside/secret", "not a scene\n");
    write("outside/texturer/logo.rgb", "");
    ASSERT_TRUE(sgitest::writeSgiImage(outside + "/texturer/logo.rgb", 2, 2,
                                       std::vector<sgitest::Rgba>(4, sgitest::Rgba{1, 2, 3, 255})));
    const std::string triangle =
        "VertexList\nNumberOfPolygons: 1\nNumberOfVertices: 3\nPoints1\nPoint1: 0 Point2: 1 Point3: 2\n"
        "Vertex1\nX: 0.0 Y: 0.0 Z: 0.0\nVertex2\nX: 1.0 Y: 0.0 Z: 0.0\nVertex3\nX: 0.0 Y: 1.0 Z: 0.0\n";
    write("outside/object/vertexe/box.vertexe",
          triangle + "TextureSize 0\nPolygon1\nU1: 0 V1: 0 U2: 0 V2: 0 U3: 0 V3: 0 Colour: 255 Texture: -1\n");
    for (const char* folder : {"outside/texturerbin", "outside/object/vertbin", "run/a", "run/data/object/vertbin"}) {
        std::filesystem::create_directories(path(folder));
    }

    // The model of the scene "textured" names the outside image both ways;
    // its other entry names the outside model, of which only the file name
    // counts (data/object/box.lwo, missing in the run's folder).
    write("run/data/object/vertexe/m.vertexe",
          triangle + "TextureSize 2\nTextureName1 \"" + outside + "/texturer/logo.rgb\"\n" +
              "TextureName2 a/../../outside/texturer/logo.rgb\n" +
              "Polygon1\nU1: 0 V1: 0 U2: 1 V2: 0 U3: 0 V3: 1 Colour: 255 Texture: 1\n");
    write("run/data/Scene/textured.lws",
          sceneLoading("LoadObject Objects\\m.lwo\nShowObject 7\nLoadObject " + outside + "/object/box.lwo\n"
                       "ShowObject 7\n\n"));
    write("run/sub/inside.lws", sceneLoading(""));
    write("run/data/scene.txt", outside + "/v.lws\n" + outside + "/secret\n\\outside\\v\nC:\\v\nC:/v.lws\n"
                                "..\\outside\\v\na/../../outside/v.lws\ntextured\nsub/inside.lws\n");
    FolderSnapshot before = snapshotOfFolder(outside);
    writeSoundConfiguration("home", path("capture.raw"));

    ProgramRun run = runProgram(path("run"), path("home"));
    ASSERT_TRUE(run.ended) << "the show did not end";
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(contents(path("err.txt")), "cannot read " + outside + "/v.lws\ncannot read " + outside +
                                             "/secret\ncannot read data/Scene/\\outside\\v.lws\n"
                                             "cannot read data/Scene/C:\\v.lws\ncannot read C:/v.lws\n"
                                             "cannot read data/Scene/..\\outside\\v.lws\n"
                                             "cannot read a/../../outside/v.lws\n");
    EXPECT_EQ(changedEntries(before, snapshotOfFolder(outside)), std::vector<std::string>{});
    // The scenes inside the folder were read (each leaves its scrambled copy).
    EXPECT_TRUE(std::filesystem::exists(path("run/data/Scene/textured.ch")));
    EXPECT_TRUE(std::filesystem::exists(path("run/sub/inside.ch")));
}

}  // namespace
