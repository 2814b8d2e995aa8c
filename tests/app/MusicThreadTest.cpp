#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SoundTest.h"
#include "app/MusicThread.h"

namespace {

const long framesPerBuffer = playBufferSize / 4;  // stereo

class MusicThreadTest : public SoundTest {
protected:
    void TearDown() override {
        stopMusicThread();
        SoundTest::TearDown();
    }

    // At the end of the stream the buffer the device still holds is stopped,
    // so of the two whole buffers of the stream the first surely played and
    // the second may have.
    void expectStreamPlayed(const std::string& mp3) {
        long played = sink.playedFrames();
        EXPECT_GE(played, framesPerBuffer);
        EXPECT_LE(played, 2 * framesPerBuffer);
        std::vector<short> expected = referenceDecode(mp3).samples;
        expected.resize(played * 2);
        EXPECT_TRUE(sink.samples() == expected);
    }

    // Waits until done holds; false only when the thread hangs.
    template <typename Condition>
    static bool waitUntil(Condition done) {
        auto deadline = std::chrono::steady_clock::now() + FakeSink::patience;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // Waits until the thread has set quit2 itself (the stream ended).
    static bool waitForStreamEnd() {
        return waitUntil([] { return quit2 != 0; });
    }
};

// A start signal given before the thread waits for it still starts the
// music: the soundtrack plays to its end and the thread stops by itself.
TEST_F(MusicThreadTest, EarlyStartSignalIsNotLost) {
    std::string mp3 = mp3Fixture("l3_44k_stereo.mp3");
    testing::internal::CaptureStdout();
    giveMusicStartSignal();
    ASSERT_EQ(startMusicThread(mp3.c_str()), 1);
    ASSERT_TRUE(waitForStreamEnd());
    stopMusicThread();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), mp3 + "\n");
    expectStreamPlayed(mp3);
    EXPECT_EQ(sink.closes, 1);
}

// No sound reaches the device before the start signal.
TEST_F(MusicThreadTest, NothingPlaysBeforeTheStartSignal) {
    std::string mp3 = mp3Fixture("l3_44k_stereo.mp3");
    ASSERT_EQ(startMusicThread(mp3.c_str()), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(sink.playedFrames(), 0);
    EXPECT_EQ(quit2, 0);
    giveMusicStartSignal();
    ASSERT_TRUE(waitForStreamEnd());
    stopMusicThread();
    expectStreamPlayed(mp3);
}

// The stop flag set while the thread waits for the device to play a buffer:
// once that buffer has played the thread stops before its next frame,
// discards the buffer it queued and closes the device once.
TEST_F(MusicThreadTest, StopWhileWaitingForTheDeviceEndsAfterOneBuffer) {
    sink.setBudget(0);
    ASSERT_EQ(startMusicThread(mp3Fixture("l3_44k_stereo.mp3").c_str()), 1);
    giveMusicStartSignal();
    // The device writing shows the first buffer was handed over; once the
    // second is queued too, the thread waits for the first to play.
    ASSERT_TRUE(sink.waitWriting());
    ASSERT_TRUE(waitUntil([] { return AHIDevice->outstanding() == 2; }));
    quit2 = 1;
    sink.grant(framesPerBuffer);
    stopMusicThread();
    EXPECT_EQ(sink.playedFrames(), framesPerBuffer);
    EXPECT_EQ(sink.closes, 1);
}

TEST_F(MusicThreadTest, MissingSoundtrackLeavesTheShowSilent) {
    std::string mp3 = path("missing.mp3");
    testing::internal::CaptureStdout();
    ASSERT_EQ(startMusicThread(mp3.c_str()), 1);
    giveMusicStartSignal();
    stopMusicThread();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), mp3 + "\nCould not open file " + mp3 + "!\n");
    EXPECT_EQ(sink.playedFrames(), 0);
    EXPECT_EQ(sink.opens, 1);
    EXPECT_EQ(sink.closes, 1);
}

TEST_F(MusicThreadTest, MissingSoundDeviceLeavesTheShowSilent) {
    sink.failOpen = true;
    testing::internal::CaptureStderr();
    ASSERT_EQ(startMusicThread(mp3Fixture("l3_44k_stereo.mp3").c_str()), 1);
    giveMusicStartSignal();
    stopMusicThread();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nError: Can't open AHI V4\n\n");
    EXPECT_EQ(sink.closes, 0);
}

// A program that stops without ever giving the start signal is not held up.
TEST_F(MusicThreadTest, StopWithoutStartSignalDoesNotHang) {
    ASSERT_EQ(startMusicThread(mp3Fixture("l3_44k_stereo.mp3").c_str()), 1);
    stopMusicThread();
    EXPECT_EQ(sink.playedFrames(), 0);
    EXPECT_EQ(sink.closes, 1);
}

TEST_F(MusicThreadTest, StopWithoutThreadReturns) {
    stopMusicThread();
    stopMusicThread();
}

}  // namespace
