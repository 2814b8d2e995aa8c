#include <gtest/gtest.h>

#include <fstream>

#include "SoundTest.h"

namespace {

struct Stream {
    const char* file;
    int rate;
    int channels;
    int blocksPerFrame;
};

// Tones made by tools/make_test_mp3.sh: 440 Hz, and 880 Hz on the right of
// stereo files.
const Stream streams[] = {
    {"l3_44k_stereo.mp3", 44100, 2, 2},    // MPEG-1 Layer III
    {"l3_44k_mono.mp3", 44100, 1, 2},      // with lame's information frame
    {"l3_48k_mono_crc.mp3", 48000, 1, 2},  // CRC-protected frames
    {"l3_22k_mono.mp3", 22050, 1, 1},      // MPEG-2 Layer III
    {"l3_16k_stereo.mp3", 16000, 2, 1},
    {"l2_44k_stereo.mp2", 44100, 2, 2},    // MPEG-1 Layer II
};

class MpegDecoderTest : public SoundTest, public ::testing::WithParamInterface<Stream> {};

TEST_P(MpegDecoderTest, DecodesTheSamplesOfTheLibraryAndTheTone) {
    const Stream& stream = GetParam();
    std::string path = mp3Fixture(stream.file);
    ASSERT_EQ(startPlaying(path), 0);
    ASSERT_NE(in_file, nullptr);
    EXPECT_EQ(PlayFreq, stream.rate);
    EXPECT_EQ(nch, stream.channels);
    int frames = 1 + decodeToEnd();
    std::vector<short> decoded = decodedSamples();

    ReferenceDecode reference = referenceDecode(path);
    ASSERT_EQ(reference.rate, stream.rate);
    ASSERT_EQ(reference.channels, stream.channels);
    EXPECT_TRUE(decoded == reference.samples)
        << decoded.size() << " samples decoded, " << reference.samples.size() << " expected";

    // Whole blocks of 576 samples per channel, one or two per frame.
    EXPECT_EQ(decoded.size(), size_t(frames) * stream.blocksPerFrame * 576 * stream.channels);
    for (int channel = 0; channel < stream.channels; channel++) {
        std::vector<short> one = channelOf(decoded, stream.channels, channel);
        double expected = channel == 0 ? 440.0 : 880.0;
        EXPECT_NEAR(toneFrequency(one, stream.rate), expected, expected * 0.02) << "channel " << channel;
        // A sine at half of full scale.
        EXPECT_NEAR(rootMeanSquare(one, stream.rate), 16384 / std::sqrt(2.0), 2000.0);
    }
}

std::string streamName(const ::testing::TestParamInfo<Stream>& info) {
    std::string name = info.param.file;
    for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Streams, MpegDecoderTest, ::testing::ValuesIn(streams), streamName);

using MpegDecoderStreamTest = SoundTest;

// The first frame fixes the channel count: after the switch every frame
// still gives one mono block, so the play buffer fills in blocks of one size.
TEST_F(MpegDecoderStreamTest, StreamTurningStereoKeepsTheFirstFramesChannels) {
    std::string path = mp3Fixture("switch_mono_stereo.mp3");
    ASSERT_EQ(startPlaying(path), 0);
    int frames = 1 + decodeToEnd();
    EXPECT_EQ(nch, 1);
    std::vector<short> decoded = decodedSamples();
    EXPECT_EQ(decoded.size(), size_t(frames) * 576);

    // The library's own output turns stereo half way; up to there it is ours.
    ReferenceDecode reference = referenceDecode(path);
    ASSERT_EQ(reference.channels, 1);
    ASSERT_EQ(reference.formatChanges.size(), 2u);
    size_t monoSamples = reference.formatChanges[1];
    ASSERT_GT(monoSamples, 0u);
    ASSERT_LT(monoSamples, decoded.size());
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.begin() + monoSamples, reference.samples.begin()));
    // After it, each sample is the mean of the library's left and right.
    ASSERT_EQ(reference.samples.size() - monoSamples, 2 * (decoded.size() - monoSamples));
    size_t mismatches = 0;
    for (size_t i = monoSamples; i < decoded.size(); i++) {
        size_t pair = monoSamples + 2 * (i - monoSamples);
        int mean = (reference.samples[pair] + reference.samples[pair + 1]) / 2;
        if (decoded[i] != mean) mismatches++;
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST_F(MpegDecoderStreamTest, TruncatedStreamDecodesItsWholeFramesAndEndsQuietly) {
    std::ifstream in(mp3Fixture("l3_44k_stereo.mp3"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string path = write("cut.mp3", bytes.substr(0, 5000));
    testing::internal::CaptureStderr();
    ASSERT_EQ(startPlaying(path), 0);
    int frames = 1 + decodeToEnd();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 30);
    EXPECT_EQ(snd_eof, 1);
}

}  // namespace
