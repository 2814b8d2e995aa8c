#include <gtest/gtest.h>

#include <string>

#include "SoundTest.h"

namespace {

// Frames of zero bytes behind a hand-written header: enough for the library
// to find the stream, which the player then refuses.
std::string framesOf(const std::string& header, size_t frameSize, int count) {
    std::string frame = header + std::string(frameSize - header.size(), '\0');
    std::string frames;
    for (int i = 0; i < count; i++) frames += frame;
    return frames;
}

const char* const mpeg25Message =
    "this is a file in MPEG 2.5 format, which is not defined\n"
    "by ISO/MPEG. It is \"a special Fraunhofer format\".\n"
    "amp does not support this format. sorry.\n";

struct HeaderCase {
    const char* name;
    std::string bytes;  // the file, or empty to use fixture
    const char* fixture;
    const char* message;
};

class HeaderErrorTest : public SoundTest, public ::testing::WithParamInterface<HeaderCase> {
protected:
    std::string streamPath() {
        const HeaderCase& c = GetParam();
        return c.fixture != nullptr ? mp3Fixture(c.fixture) : write("stream.mp3", c.bytes);
    }
};

// The first frame's header is refused with its message; every later call
// reads the next header, refuses it again and ends the stream, and from then
// on returns -1 at once without a word.
TEST_P(HeaderErrorTest, RefusedStreamReportsItsCodeAndEnds) {
    std::string path = streamPath();
    testing::internal::CaptureStderr();
    EXPECT_EQ(startPlaying(path), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().message);
    ASSERT_NE(in_file, nullptr);
    EXPECT_EQ(snd_eof, 0);

    testing::internal::CaptureStderr();
    EXPECT_EQ(decodeMPEGLoop(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().message);
    EXPECT_EQ(snd_eof, 1);

    testing::internal::CaptureStderr();
    EXPECT_EQ(decodeMPEGLoop(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// With messages off the same stream is refused in silence.
TEST_P(HeaderErrorTest, QuietFrontEndRefusesWithoutAWord) {
    std::string path = streamPath();
    ASSERT_EQ(startPlaying(path), 0);
    playExit();
    output = 0;
    testing::internal::CaptureStderr();
    play(path.c_str(), nullptr);
    EXPECT_EQ(decodeMPEGLoop(), -1);
    playExit();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

const HeaderCase headerCases[] = {
    {"Mpeg25", "", "l3_8k_mono_mpeg25.mp3", mpeg25Message},
    // MPEG-1 Layer I, 32 kbit/s, 32 kHz, mono: 48-byte frames.
    {"LayerOne", framesOf("\xFF\xFF\x18\xC0", 48, 6), nullptr,
     "ISO/MPEG layer 1 is not supported by amp (yet).\n"},
    // MPEG-1 Layer III, 44.1 kHz, mono, bit-rate index 0: free format.
    {"FreeFormat", framesOf(std::string("\xFF\xFB\x00\xC0", 4), 400, 6), nullptr,
     "free format bitstreams are not supported. sorry.\n"},
    // The end of the input is the silent code 48.
    {"EmptyFile", "", nullptr, ""},
    {"NoMpegData", std::string(3000, 'x'), nullptr, ""},
};

INSTANTIATE_TEST_SUITE_P(Headers, HeaderErrorTest, ::testing::ValuesIn(headerCases),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

using FrontEndTest = SoundTest;

TEST_F(FrontEndTest, PlayableFileNamesItselfAndDecodesItsFirstFrame) {
    std::string path = mp3Fixture("l3_22k_mono.mp3");
    int before = FindTask(nullptr)->priority;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(startPlaying(path), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), path + "\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(in_file, nullptr);
    EXPECT_EQ(PlayFreq, 22050);
    // One MPEG-2 Layer III frame is one block of 576 mono samples.
    EXPECT_EQ(BufferFill, 1152);
    EXPECT_EQ(PlayCnt, 0);
    EXPECT_EQ(FindTask(nullptr)->priority, 5);

    testing::internal::CaptureStderr();
    decodeToEnd();
    playExit();
    main2Exit();
    // The end of the stream is silent; playExit ends the line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n");
    EXPECT_EQ(in_file, nullptr);
    EXPECT_EQ(FindTask(nullptr)->priority, before);
    EXPECT_EQ(sink.opens, 1);
    EXPECT_EQ(sink.closes, 1);
}

TEST_F(FrontEndTest, MissingFileIsReportedAndNothingIsOpened) {
    std::string path = this->path("none.mp3");
    testing::internal::CaptureStdout();
    EXPECT_EQ(startPlaying(path), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), path + "\nCould not open file " + path + "!\n");
    EXPECT_EQ(in_file, nullptr);
}

// A path longer than the front end's path buffer is not cut down to another
// path: it is reported as a file that cannot be opened.
TEST_F(FrontEndTest, OverlongPathIsReportedWhole) {
    std::string path = dir + "/" + std::string(1500, 'a') + ".mp3";
    testing::internal::CaptureStdout();
    EXPECT_EQ(startPlaying(path), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), path + "\nCould not open file " + path + "!\n");
    EXPECT_EQ(in_file, nullptr);
}

TEST_F(FrontEndTest, ArgumentsThatPrintAsFormatsArePrintedAsText) {
    std::string path = this->path("%s%n%d.mp3");
    testing::internal::CaptureStdout();
    EXPECT_EQ(startPlaying(path), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), path + "\nCould not open file " + path + "!\n");
}

// The requester and play-list modes need a file requester, which is not
// there: they say so and play nothing.
TEST_F(FrontEndTest, RequesterModesAreNotAvailable) {
    const char* const arguments[][3] = {{nullptr, "-quiet", nullptr},
                                        {nullptr, "-program", nullptr},
                                        {nullptr, "-program", "list.prg"}};
    for (const auto& words : arguments) {
        char* argv[3] = {nullptr, const_cast<char*>(words[1]), const_cast<char*>(words[2])};
        int argc = words[2] != nullptr ? 3 : 2;
        testing::internal::CaptureStdout();
        EXPECT_EQ(main2(argc, argv), 0) << words[1];
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string(words[1]) + "\nCould not allocate File-Requester!\n");
        EXPECT_EQ(in_file, nullptr);
        main2Exit();
    }
    EXPECT_EQ(useprog, 2);
    EXPECT_STREQ(prog, "list.prg");
}

TEST_F(FrontEndTest, DecodingWithoutAStreamIsAReadError) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(decodeMPEGLoop(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error reading mpeg bitstream. exiting.\n");
    EXPECT_EQ(snd_eof, 1);
}

struct Failure {
    const char* name;
    int libraryFailures;
    bool deviceFails;
    int allocationsBeforeFailure;
    int result;
    const char* out;
    const char* err;
};

class FrontEndFailureTest : public SoundTest, public ::testing::WithParamInterface<Failure> {};

// Each failure of main2 leaves a state that main2Exit closes once: the
// device is closed as often as it was opened, no buffer is freed twice, the
// task priority is left alone, and a second main2Exit changes nothing.
TEST_P(FrontEndFailureTest, Main2ExitClosesWhatWasOpenedOnce) {
    const Failure& failure = GetParam();
    openLibraryFailures = failure.libraryFailures;
    sink.failOpen = failure.deviceFails;
    allocVecFailAfter = failure.allocationsBeforeFailure;
    int before = FindTask(nullptr)->priority;
    std::string path = mp3Fixture("l3_44k_mono.mp3");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(startPlaying(path), failure.result);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), path + "\n" + failure.out);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), failure.err);
    EXPECT_EQ(in_file, nullptr);
    EXPECT_EQ(PlayBuffer[0], nullptr);
    EXPECT_EQ(PlayBuffer[1], nullptr);

    main2Exit();
    main2Exit();
    EXPECT_EQ(sink.closes, failure.deviceFails ? 0 : sink.opens);
    EXPECT_EQ(AHIDevice, nullptr);
    EXPECT_EQ(FindTask(nullptr)->priority, before);
}

const Failure failures[] = {
    {"RequesterLibrary", 1, false, -1, 1, "Could not open asl.library!\n", ""},
    {"AudioDevice", 0, true, -1, 1, "", "\nError: Can't open AHI V4\n\n"},
    {"FirstPlayBuffer", 0, false, 0, 5, "", "\nError: Out of memory for playback buffers\n\n"},
    {"SecondPlayBuffer", 0, false, 1, 5, "", "\nError: Out of memory for playback buffers\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Steps, FrontEndFailureTest, ::testing::ValuesIn(failures),
                         [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

}  // namespace
