#pragma once

// The fields of one MPEG audio frame header, as the stream stores them.
struct AUDIO_HEADER {
    int ID;                  // 1 MPEG-1, 0 MPEG-2
    int layer;               // the stored code: 1 Layer III, 2 Layer II, 3 Layer I
    int protection_bit;      // 0 when a CRC follows the header
    int bitrate_index;       // 0 free format
    int sampling_frequency;  // 0 to 2; with ID it picks the rate
    int padding_bit;
    int private_bit;
    int mode;                // 3 single channel
    int mode_extension;
    int copyright;
    int original;
    int emphasis;
};
