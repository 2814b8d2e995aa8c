#pragma once

#include <stdio.h>

#include "app/AudioHeader.h"

struct mpg123_handle_struct;

// The MPEG audio decoder as the player's front end calls it: read the next
// frame header of in_file, decode that frame, and hand every decoded block of
// 576 samples per channel to the front end's printout. libmpg123 does the
// decoding. Streams that libmpg123 plays but the player refuses (MPEG 2.5,
// Layer I, free format) are reported by their header codes.
//
// The output format is fixed by a stream's first frame: later frames are
// converted to its channel count and played at its rate, so a stream that
// switches between mono and stereo still fills the play buffers with blocks
// of one size.

// Results of gethdr besides 0.
const int headerReadError = 1;
const int headerMpeg25 = 2;
const int headerLayer1 = 4;
const int headerFreeFormat = 16;
const int headerOutOfSync = 32;
const int headerEndOfInput = 48;

const int samplesPerBlock = 576;  // per channel

extern AUDIO_HEADER header;
// Indexed by ID * 3 + sampling-frequency index.
extern int t_sampling_frequency[6];
extern FILE* in_file;
extern FILE* out_file;
extern int nch;  // channels of every block handed over: 1 or 2
extern short sample_buffer[2 * samplesPerBlock];  // one block, channels interleaved, left first

// Options the front end sets. A_DOWNMIX 1 hands over mono blocks.
extern int A_SET_VOLUME, A_WRITE_TO_FILE, A_DOWNMIX, A_DUMP_BINARY, A_QUIET, A_FORMAT_WAVE,
    A_SHOW_CNT, A_SHOW_TIME, A_AUDIO_PLAY, A_MSG_STDOUT;

// Reads the next frame header into h; 0 or one of the header codes.
int gethdr(AUDIO_HEADER* h);
// libmpg123 checks the CRC itself: nothing to read here.
void getcrc();
// Decode the frame whose header gethdr read; 0 on success.
int layer2_frame(AUDIO_HEADER* h, int cnt);
int layer3_frame(AUDIO_HEADER* h, int cnt);
// libmpg123 builds its own tables: nothing to do.
void premultiply();
void imdct_init();
void calculate_t43();

// The libmpg123 side of the decoder (getInstance): one stream at a time,
// read from in_file's descriptor.
class MpegDecoder {
public:
    static MpegDecoder* getInstance();

    // Starts over with the stream now in in_file: the format and the
    // samples of an unfinished block are forgotten.
    void restart();
    // Stops reading in_file; call before in_file is closed.
    void release();

    int readHeader(AUDIO_HEADER* h);
    int decodeFrame();

private:
    MpegDecoder();

    bool openInput();
    bool createHandle();
    void noteFrameFormat();
    void takeSamples(const short* samples, long frames);

    mpg123_handle_struct* handle;
    bool inputOpen;
    int frameChannels;   // channels of what libmpg123 decodes now
    int outputChannels;  // channels of the blocks handed over; 0 until the first frame
    int blockFill;       // samples of sample_buffer already filled
};
