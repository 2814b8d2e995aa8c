#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SoundTest.h"

namespace {

const long framesPerBuffer = playBufferSize / 4;  // stereo

// The sound output on its own: the device and buffers as main2 sets them up,
// fed block by block as the decoder would.
class SoundOutputTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        ASSERT_EQ(InitAHIDevice(0, 4), 1);
        useAHIRequests();
        ASSERT_EQ(allocatePlayBuffers(), 1);
        resetPlayBuffers();
        PlayFreq = 44100;
    }

    // Hands over count blocks of channels each, numbered from first: every
    // sample of block b is b, so the order shows in what was played.
    void feedBlocks(int first, int count, int channels) {
        nch = channels;
        for (int b = first; b < first + count; b++) {
            for (int i = 0; i < samplesPerBlock * channels; i++) sample_buffer[i] = static_cast<short>(b);
            printout();
        }
    }

    static std::vector<short> blocks(int first, int count, int channels) {
        std::vector<short> samples;
        for (int b = first; b < first + count; b++) samples.insert(samples.end(), samplesPerBlock * channels, short(b));
        return samples;
    }
};

void expectRequest(const AudioRequest* request, unsigned char* data, unsigned long type,
                   const AudioRequest* link) {
    EXPECT_EQ(request->command, 3);
    EXPECT_EQ(request->data, data);
    EXPECT_EQ(request->length, 0x24000u);
    EXPECT_EQ(request->offset, 0u);
    EXPECT_EQ(request->type, type);
    EXPECT_EQ(request->frequency, 44100u);
    EXPECT_EQ(request->volume, 0x10000);
    EXPECT_EQ(request->position, 0x8000);
    EXPECT_EQ(request->link, link);
}

// The first full buffer is handed over without waiting; the second handover
// returns only once the first buffer has been played, and the device plays
// the blocks in the order they came.
TEST_F(SoundOutputTest, SecondHandoverWaitsUntilTheFirstBufferHasPlayed) {
    sink.setBudget(0);
    feedBlocks(0, 64, 2);
    EXPECT_EQ(PlayCnt, 1);
    EXPECT_EQ(sink.playedFrames(), 0);
    expectRequest(AHIReqs[0], PlayBuffer[0], 3, nullptr);
    EXPECT_EQ(Buffer, 1);
    EXPECT_EQ(BufferFill, 0);

    feedBlocks(64, 63, 2);
    EXPECT_EQ(PlayCnt, 1);
    std::atomic<bool> returned(false);
    std::atomic<long> playedAtReturn(-1);
    std::thread music([&] {
        feedBlocks(127, 1, 2);
        playedAtReturn = sink.playedFrames();
        returned = true;
    });
    sink.grant(framesPerBuffer - 1);
    ASSERT_TRUE(sink.waitPlayed(framesPerBuffer - 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(returned) << "the second handover did not wait for the first buffer";
    sink.grant(1);
    music.join();
    EXPECT_GE(playedAtReturn, framesPerBuffer);
    EXPECT_EQ(PlayCnt, 2);
    EXPECT_LE(AHIDevice->outstanding(), 2);
    expectRequest(AHIReqs[1], PlayBuffer[1], 3, AHIReqs[0]);

    sink.setBudget(FakeSink::unlimited);
    AHIDevice->wait(AHIReqs[1]);
    EXPECT_TRUE(sink.samples() == blocks(0, 128, 2));
    EXPECT_EQ(sink.channels, 2);
    EXPECT_EQ(sink.rate, 44100);
}

// Mono buffers hold 128 blocks; the blocks of a buffer that never fills are
// never played.
TEST_F(SoundOutputTest, MonoBufferHolds128BlocksAndAPartialBufferStaysSilent) {
    feedBlocks(0, 127, 1);
    EXPECT_EQ(PlayCnt, 0);
    feedBlocks(127, 1, 1);
    EXPECT_EQ(PlayCnt, 1);
    expectRequest(AHIReqs[0], PlayBuffer[0], 1, nullptr);
    feedBlocks(128, 127, 1);
    EXPECT_EQ(PlayCnt, 1);
    AHIDevice->wait(AHIReqs[0]);
    main2Exit();
    EXPECT_TRUE(sink.samples() == blocks(0, 128, 1));
    EXPECT_EQ(sink.channels, 1);
}

// At shutdown the buffer still with the device is discarded, and main2Exit
// returns although the device would never play it.
TEST_F(SoundOutputTest, ShutdownDiscardsWhatTheDeviceStillHolds) {
    sink.setBudget(framesPerBuffer);
    feedBlocks(0, 128, 2);
    EXPECT_EQ(PlayCnt, 2);
    EXPECT_EQ(sink.playedFrames(), framesPerBuffer);
    main2Exit();
    EXPECT_EQ(sink.playedFrames(), framesPerBuffer);
    EXPECT_EQ(sink.closes, 1);
    EXPECT_EQ(AHIDevice, nullptr);
}

// A buffer the device has begun to play is dropped from the output.
TEST_F(SoundOutputTest, ShutdownStopsTheBufferBeingPlayed) {
    sink.setBudget(0);
    feedBlocks(0, 64, 2);
    ASSERT_TRUE(sink.waitWriting());
    main2Exit();
    EXPECT_EQ(sink.playedFrames(), 0);
    EXPECT_EQ(sink.drops, 1);
    EXPECT_EQ(sink.closes, 1);
}

// Many buffers in a row: each one is played whole, in order, with the
// device never holding more than two.
TEST_F(SoundOutputTest, LongRunPlaysEveryBufferInOrder) {
    nch = 2;
    for (int b = 0; b < 64 * 6; b++) {
        for (int i = 0; i < samplesPerBlock * 2; i++) sample_buffer[i] = static_cast<short>(b);
        printout();
        ASSERT_LE(AHIDevice->outstanding(), 2);
    }
    AHIDevice->wait(AHIReqs[Buffer ^ 1]);
    EXPECT_EQ(PlayCnt, 6);
    EXPECT_TRUE(sink.samples() == blocks(0, 64 * 6, 2));
}

}  // namespace
