#pragma once

#include <atomic>

// The soundtrack's thread. The program entry starts it before loading the
// scenes, gives it the start signal once the display is open, and stops it
// at exit:
//
//     startMusicThread();        // opens the soundtrack, decodes two frames, waits
//     ...load scenes, open the display...
//     giveMusicStartSignal();    // the music starts
//     ...main loop, shutdown...
//     stopMusicThread();         // sets quit2 and waits until the thread has ended
//
// A missing soundtrack, a missing sound device or a thread that could not be
// started leave the show silent; none of these calls then blocks for long.

const char* const soundtrackPath = "data/MP3/wintrack.mp3";

// Stop flag: set by the main thread at exit and by the music thread when the
// soundtrack has ended. Cleared only when a thread is started.
extern std::atomic<unsigned char> quit2;

// Starts the thread on the given MP3 file; 1 when the thread runs, 0 when it
// could not be created (the show then runs in silence).
int startMusicThread(const char* path = soundtrackPath);
// Lets the music begin; reaches the thread also when given before it waits.
void giveMusicStartSignal();
// Sets quit2 and waits until the thread has ended: at most about one play
// buffer's playing time. Safe without a thread and when called again. The
// start signal is taken back afterwards, ready for another thread.
void stopMusicThread();

// The thread's body: plays the file through the MP3 player front end. Its
// argument is the file's path as a String made with new; the thread deletes it.
void* interruptDecodeMPEGLoop(void* path);
// Does nothing; kept for callers of the original interface.
void startmusicfunction();
