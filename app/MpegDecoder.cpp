#include "app/MpegDecoder.h"

#include <mpg123.h>
#include <string.h>

#include "app/main.h"

AUDIO_HEADER header;
int t_sampling_frequency[6] = {22050, 24000, 16000, 44100, 48000, 32000};
FILE* in_file = nullptr;
FILE* out_file = nullptr;
int nch = 0;
short sample_buffer[2 * samplesPerBlock];

int A_SET_VOLUME = -1, A_WRITE_TO_FILE = 0, A_DOWNMIX = 0, A_DUMP_BINARY = 0, A_QUIET = 0,
    A_FORMAT_WAVE = 0, A_SHOW_CNT = 0, A_SHOW_TIME = 0, A_AUDIO_PLAY = 0, A_MSG_STDOUT = 0;

namespace {

MpegDecoder* mpegDecoder = nullptr;

// The 4-byte header, most significant byte first, split into its fields.
void splitHeader(unsigned long word, AUDIO_HEADER* h) {
    h->ID = (word >> 19) & 1;
    h->layer = (word >> 17) & 3;
    h->protection_bit = (word >> 16) & 1;
    h->bitrate_index = (word >> 12) & 15;
    h->sampling_frequency = (word >> 10) & 3;
    h->padding_bit = (word >> 9) & 1;
    h->private_bit = (word >> 8) & 1;
    h->mode = (word >> 6) & 3;
    h->mode_extension = (word >> 4) & 3;
    h->copyright = (word >> 3) & 1;
    h->original = (word >> 2) & 1;
    h->emphasis = word & 3;
}

// MPEG 2.5 streams clear the lowest sync bit.
bool isMpeg25(unsigned long word) {
    return ((word >> 20) & 1) == 0;
}

}  // namespace

int gethdr(AUDIO_HEADER* h) {
    return MpegDecoder::getInstance()->readHeader(h);
}

void getcrc() {}

int layer2_frame(AUDIO_HEADER*, int) {
    return MpegDecoder::getInstance()->decodeFrame();
}

int layer3_frame(AUDIO_HEADER*, int) {
    return MpegDecoder::getInstance()->decodeFrame();
}

void premultiply() {}
void imdct_init() {}
void calculate_t43() {}

MpegDecoder* MpegDecoder::getInstance() {
    if (mpegDecoder == nullptr) mpegDecoder = new MpegDecoder();
    return mpegDecoder;
}

MpegDecoder::MpegDecoder() : handle(nullptr), inputOpen(false), frameChannels(0), outputChannels(0), blockFill(0) {
    mpg123_init();
}

void MpegDecoder::restart() {
    release();
    frameChannels = 0;
    outputChannels = 0;
    blockFill = 0;
}

void MpegDecoder::release() {
    if (handle != nullptr && inputOpen) mpg123_close(handle);
    inputOpen = false;
}

// Opens libmpg123 on in_file's descriptor. The handle is made once, quiet,
// without gapless trimming (so every frame gives its full count of samples)
// and with 16-bit output at the stream's own rate and channel count; it is
// kept for the next stream.
bool MpegDecoder::openInput() {
    if (handle == nullptr && !createHandle()) return false;
    inputOpen = mpg123_open_fd(handle, fileno(in_file)) == MPG123_OK;
    return inputOpen;
}

bool MpegDecoder::createHandle() {
    int error = MPG123_OK;
    handle = mpg123_new(nullptr, &error);
    if (handle == nullptr) return false;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; i++) {
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    return true;
}

int MpegDecoder::readHeader(AUDIO_HEADER* h) {
    if (in_file == nullptr || h == nullptr) return headerReadError;
    if (!inputOpen && !openInput()) return headerReadError;
    int result = mpg123_framebyframe_next(handle);
    if (result == MPG123_DONE) return headerEndOfInput;
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) return headerReadError;
    // A stream in the format of the one before reports no new format.
    if (result == MPG123_NEW_FORMAT || frameChannels == 0) noteFrameFormat();
    unsigned long word = 0;
    if (mpg123_framedata(handle, &word, nullptr, nullptr) != MPG123_OK) return headerReadError;
    splitHeader(word, h);
    if (isMpeg25(word)) return headerMpeg25;
    if (h->layer == 3) return headerLayer1;
    if (h->bitrate_index == 0) return headerFreeFormat;
    if (h->sampling_frequency == 3 || h->layer == 0 || frameChannels == 0) return headerReadError;
    if (outputChannels == 0) outputChannels = (A_DOWNMIX || h->mode == 3) ? 1 : 2;
    nch = outputChannels;
    return 0;
}

void MpegDecoder::noteFrameFormat() {
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) channels = 0;
    frameChannels = (channels == 1 || channels == 2) ? channels : 0;
}

int MpegDecoder::decodeFrame() {
    if (!inputOpen || outputChannels == 0) return 1;
    off_t frameNumber = 0;
    unsigned char* audio = nullptr;
    size_t bytes = 0;
    int result = mpg123_framebyframe_decode(handle, &frameNumber, &audio, &bytes);
    if (result == MPG123_NEW_FORMAT) noteFrameFormat();
    else if (result != MPG123_OK) return 1;
    if (frameChannels == 0) return 1;
    if (audio != nullptr) {
        takeSamples(reinterpret_cast<const short*>(audio), static_cast<long>(bytes / (2 * frameChannels)));
    }
    return 0;
}

// Converts each sample frame to the output channel count and collects whole
// blocks in sample_buffer, handing each full block to printout. What is left
// over waits for the next frame's samples.
void MpegDecoder::takeSamples(const short* samples, long frames) {
    const int blockSize = samplesPerBlock * outputChannels;
    for (long i = 0; i < frames; i++) {
        const short* frame = samples + i * frameChannels;
        if (outputChannels == frameChannels) {
            for (int c = 0; c < frameChannels; c++) sample_buffer[blockFill++] = frame[c];
        } else if (outputChannels == 1) {
            sample_buffer[blockFill++] = static_cast<short>((frame[0] + frame[1]) / 2);
        } else {
            sample_buffer[blockFill++] = frame[0];
            sample_buffer[blockFill++] = frame[0];
        }
        if (blockFill == blockSize) {
            blockFill = 0;
            printout();
        }
    }
}
