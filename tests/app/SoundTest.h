#pragma once

#include <mpg123.h>

#include <cmath>
#include <string>
#include <vector>

#include "FakeSink.h"
#include "app/MpegDecoder.h"
#include "app/PlatformShim.h"
#include "app/main.h"
#include "support/TempDirTest.h"

inline std::string mp3Fixture(const std::string& name) {
    return std::string(DEMOPLAYER_FIXTURES) + "/mp3/" + name;
}

// What libmpg123's ordinary reading interface makes of a file: 16-bit
// samples at the stream's own rate and channel count, without gapless
// trimming, as the player decodes it.
struct ReferenceDecode {
    std::vector<short> samples;
    long rate = 0;     // of the first format
    int channels = 0;
    std::vector<size_t> formatChanges;  // sample counts at which the format changed
};

inline ReferenceDecode referenceDecode(const std::string& path) {
    ReferenceDecode result;
    mpg123_init();
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; i++) {
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open(handle, path.c_str()) == MPG123_OK) {
        unsigned char buffer[16384];
        for (;;) {
            size_t done = 0;
            int status = mpg123_read(handle, buffer, sizeof(buffer), &done);
            const short* samples = reinterpret_cast<const short*>(buffer);
            result.samples.insert(result.samples.end(), samples, samples + done / 2);
            if (status == MPG123_NEW_FORMAT) {
                result.formatChanges.push_back(result.samples.size());
                if (result.channels != 0) continue;
                int encoding = 0;
                mpg123_getformat(handle, &result.rate, &result.channels, &encoding);
            } else if (status != MPG123_OK) {
                break;
            }
        }
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return result;
}

// One channel of interleaved samples.
inline std::vector<short> channelOf(const std::vector<short>& samples, int channels, int channel) {
    std::vector<short> one;
    for (size_t i = channel; i < samples.size(); i += channels) one.push_back(samples[i]);
    return one;
}

// The tone's frequency from its rising zero crossings, leaving out a tenth
// of a second at either end (encoder delay and fade).
inline double toneFrequency(const std::vector<short>& samples, int rate) {
    size_t margin = rate / 10;
    if (samples.size() < 3 * margin) return 0.0;
    int crossings = 0;
    for (size_t i = margin + 1; i < samples.size() - margin; i++) {
        if (samples[i - 1] < 0 && samples[i] >= 0) crossings++;
    }
    return crossings * static_cast<double>(rate) / (samples.size() - 2 * margin);
}

inline double rootMeanSquare(const std::vector<short>& samples, int rate) {
    size_t margin = rate / 10;
    if (samples.size() < 3 * margin) return 0.0;
    double sum = 0.0;
    for (size_t i = margin; i < samples.size() - margin; i++) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / (samples.size() - 2 * margin));
}

// Tests of the MP3 front end and the sound output. The device plays into a
// FakeSink unless a test chooses an ALSA device; every test ends with the
// front end closed and the platform switches back at their defaults.
class SoundTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        sinkTable = sink.table();
        AudioDevice::setSink(&sinkTable);
    }

    void TearDown() override {
        if (in_file != nullptr) playExit();
        main2Exit();
        AudioDevice::setSink(nullptr);
        AudioDevice::setOutputName(nullptr);
        openLibraryFailures = 0;
        allocVecFailAfter = -1;
        output = 1;
        TempDirTest::TearDown();
    }

    // main2 on one file, as the music thread calls it.
    int startPlaying(const std::string& path) {
        std::vector<char> text(path.begin(), path.end());
        text.push_back('\0');
        char* argv[] = {nullptr, text.data()};
        return main2(2, argv);
    }

    // Decodes until the stream ends; the number of further frames decoded.
    int decodeToEnd() {
        int frames = 0;
        while (frames < 100000 && decodeMPEGLoop() == 0) frames++;
        return frames;
    }

    // Waits until the device has played (or dropped) the last buffer handed over.
    void waitForLastBuffer() {
        if (AHIDevice != nullptr && PlayCnt > 0) AHIDevice->wait(AHIReqs[Buffer ^ 1]);
    }

    // Every sample handed to printout: what the device played in whole
    // buffers, then the part of the buffer still being filled.
    std::vector<short> decodedSamples() {
        waitForLastBuffer();
        std::vector<short> all = sink.samples();
        const short* rest = reinterpret_cast<const short*>(PlayBuffer[Buffer]);
        all.insert(all.end(), rest, rest + BufferFill / 2);
        return all;
    }

    FakeSink sink;
    PcmSink sinkTable;
};
