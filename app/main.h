#pragma once

#include <stdio.h>

#include "app/AudioDevice.h"
#include "app/AudioHeader.h"
#include "app/AudioRequest.h"
#include "app/PlatformShim.h"

// VELTO, the MP3 player built into the demo player. main2 sets playback up
// for one file and decodes its first frame; decodeMPEGLoop decodes one more
// frame per call; playExit and main2Exit close everything again. The music
// thread drives it. Every decoded block goes to printout, which fills two
// alternating play buffers and hands each full one to the audio device.
//
// The requester and play-list modes need a file requester, which this
// platform does not have: they report "Could not allocate File-Requester!"
// and play nothing.

const int pathSize = 1024;

extern const char veltoVersionTag[];

extern int output;    // messages on; 0 after "-quiet"
extern int noout;     // 1 while no output file of play's own is open
extern int filespec;  // 1 when argv[1] names the file to play
extern int useprog;   // play-list mode: 1 list from the requester, 2 list path given
extern int repeat;    // a play-list line said "repeat"
extern int quit;      // ends the list modes
extern char infile[pathSize];
extern char prog[pathSize];
extern char fname[pathSize];
extern FILE* fp;   // test handle of a file about to be played
extern FILE* fil;  // the open play-list file
extern void* smr;  // the file requester
extern TaskRecord* ThisTask;
extern signed char OldPri;
extern void* AslBase;
extern void* IAsl;
extern short snd_eof;  // end of stream: decodeMPEGLoop returns -1 until main2Exit
extern int PlayFreq;   // sample rate of the stream's first frame

// 0 on success (also after "Could not open file %s!", so a caller checks
// in_file to learn whether a stream is open); 1 when the requester library
// or the audio device cannot be opened; 5 without memory for the buffers.
int main2(int argc, char** argv);
// 0 when a frame was decoded (or skipped for its layer), -1 at the end of
// the stream, on a header error or when a frame fails.
int decodeMPEGLoop();
int decodeMPEG();
void play(const char* in, const char* out);
void playExit();
void main2Exit();
void report_header_error(int code);
void statusDisplay(AUDIO_HEADER* h, int frame);
void initialise_globals();
void initialise_decoder();
void die(const char* text, ...);

// The sound output.
const int playBufferSize = 0x24000;

extern AudioDevice* AHIDevice;  // null while closed
extern AudioRequest* AHIReq;    // carries buffer 0
extern AudioRequest* AHIReq2;   // carries buffer 1
extern AudioRequest* AHIReqs[2];
extern unsigned char* PlayBuffer[2];
extern int Buffer;                     // index of the buffer being filled
extern unsigned char* BufferPointer;   // next free byte of that buffer
extern int BufferFill;                 // bytes in that buffer
extern int PlayCnt;                    // buffers handed to the device

// 1 when the device is open, 0 with nothing left open.
int InitAHIDevice(unsigned long unit, unsigned long version);
// Closes the device and deletes its requests; safe when called again.
void CloseAHIDevice();
// Takes the block in sample_buffer (nch channels). A full buffer goes to
// the device; from the second on, printout returns only when the buffer
// handed over before it has been played.
void printout();

// The steps of main2 and main2Exit that belong to the sound output.
void useAHIRequests();       // the device's requests carry the buffers; no link yet
int allocatePlayBuffers();   // 1, or 0 with neither buffer kept
void resetPlayBuffers();     // filling starts at buffer 0
void stopPlayback();         // aborts and waits for what the device still holds
void freePlayBuffers();
