#include <gtest/gtest.h>

#include "SoundTest.h"

namespace {

// The sound output on real ALSA devices that need no sound card: "null"
// swallows the samples, "file" writes them to a file as they are played.
class AlsaOutputTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        AudioDevice::setSink(nullptr);
    }
};

// Every whole buffer reaches the device byte for byte, in order; the part of
// the last buffer that never filled is not played.
TEST_F(AlsaOutputTest, FileDeviceCapturesTheWholeBuffersOfTheStream) {
    std::string capture = path("capture.raw");
    std::string device = "file:FILE=" + capture + ",FORMAT=raw";
    AudioDevice::setOutputName(device.c_str());
    std::string mp3 = mp3Fixture("l3_44k_stereo.mp3");
    ASSERT_EQ(startPlaying(mp3), 0);
    decodeToEnd();
    ASSERT_EQ(PlayCnt, 2);
    waitForLastBuffer();
    playExit();
    main2Exit();

    ReferenceDecode reference = referenceDecode(mp3);
    std::string expected(reinterpret_cast<const char*>(reference.samples.data()), 2 * playBufferSize);
    std::string captured = contents(capture);
    EXPECT_EQ(captured.size(), size_t(2 * playBufferSize));
    EXPECT_TRUE(captured == expected);
}

TEST_F(AlsaOutputTest, NullDevicePlaysAStreamToItsEnd) {
    AudioDevice::setOutputName("null");
    std::string mp3 = mp3Fixture("l3_44k_stereo.mp3");
    testing::internal::CaptureStderr();
    ASSERT_EQ(startPlaying(mp3), 0);
    EXPECT_EQ(decodeToEnd(), 77);
    EXPECT_EQ(PlayCnt, 2);
    playExit();
    main2Exit();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n");
}

// Without the device the front end says so in its own words only.
TEST_F(AlsaOutputTest, MissingDeviceIsReportedOnce) {
    AudioDevice::setOutputName("no_such_device");
    testing::internal::CaptureStderr();
    EXPECT_EQ(startPlaying(mp3Fixture("l3_22k_mono.mp3")), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nError: Can't open AHI V4\n\n");
    EXPECT_EQ(AHIDevice, nullptr);
}

}  // namespace
