#pragma once

#include <stdint.h>

#include "SDL.h"
#include "foundation/FloatElement.h"
#include "foundation/IntLinkedList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"
#include "foundation/StringLinkedList.h"

// The program: it reads the two options, the scene list and the
// configuration folder, loads every scene into the engine, opens the
// 640x480 display, starts the soundtrack and shows the scenes one after
// another, each for one pass of its animation, timed by the clock.
//
//     motorMain(argc, argv)   the whole run; main() only calls it
//       readOptions, createSceneLists, the music thread, the engine,
//       readSceneList, readSceneTimes, loadScenes, readSceneOptions,
//       init, the start signal, mainloop, exitprogram, the music stop
//
// A scene list without scenes leaves nothing to play: the player says so on
// the error stream and keeps its empty window until the user ends the show.
//
// Everything the player shows is decided by the files under "data/" of the
// working directory. The engine of the run is the global engine3d
// (engine/Engine3d.h).
//
// The members live in two source files: motor.cpp (the run, the display,
// the main loop) and motorConfig.cpp (options, scene list, configuration
// files).

// The configuration folder of this platform.
extern const char* const configFolder;  // "data/LinuxConfig/"

// ---- Options and per-scene lists ----

extern char fullScreen;  // 1 when an argument holds "-full"
extern int fpsOption;    // 1 when an argument holds "-fps"
// Scene names of "data/scene.txt" in play order.
extern StringLinkedList* sceneNameList;
// Per position: 0 until the main loop has started that scene, then 1.
extern IntLinkedList* sceneIndexList;
// Per position, keyed by scene name: milliseconds per animation frame (50
// unless the time-sync file says otherwise).
extern ObjectLinkedList<FloatElement>* sceneTimeSyncList;
// The same form from "scenetime.txt"; kept, never used.
extern ObjectLinkedList<FloatElement>* sceneTimeList;

// ---- Display and main loop ----

extern SDL_Surface* sdlScreen;
extern unsigned char video_bpp;
extern unsigned int videoflags;
extern int fullScreenWidth;   // 640
extern int fullScreenHeight;  // 480
extern SDL_Event event;
extern int exitflag;    // non-zero ends the main loop
extern int sceneIndex;  // position of the scene being shown
extern int mTime;       // milliseconds since the frame rate was last counted
extern int fps;         // passes of the main loop since then

// The clock the main loop times its passes with: milliseconds on a
// wrapping 32-bit count, so only differences of two readings mean
// anything. It reads the wall clock; a test may put a clock of its own here
// to drive the loop with chosen frame times.
extern uint32_t (*frameClock)();
uint32_t wallClockMilliseconds();

// The program's entry: the whole show; 0 at its end. When the display
// cannot be opened the process ends in init with status 1 or 2. The
// file-size signal is ignored from the start: a write past the limit is a
// write error like any other.
int motorMain(int argc, char** argv);

// ---- Start-up steps (motorConfig.cpp) ----

// fullScreen and fpsOption from the arguments after the program name: an
// argument holding "-full" or "-fps" anywhere switches that option on.
void readOptions(int argc, char** argv);
// The four per-scene lists, empty.
void createSceneLists();
// "data/scene.txt": every word followed by at least one more character is
// a scene name, with the time sync 50 (and the time 50). A last word with
// nothing after it is no scene; it is kept in uncountedSceneName (the null
// text when the file ends in white space), so that a list whose only name
// lacks its line end can be told from an empty one. A word that opens a
// double quote never closed runs to the end of the file, its line end
// with it, so it is such a last word too; uncountedSceneNameOpensQuote
// says so.
void readSceneList();
extern String uncountedSceneName;
extern bool uncountedSceneNameOpensQuote;
// "scenetime.txt", then "scenetimesync.txt" in full screen or
// "scenetimesyncWindow.txt" in a window.
void readSceneTimes();
// Every listed scene through the engine, name and file alike. A scene file
// that cannot be read ("cannot read data/Scene/<name>.lws") is named once on
// the error stream; its scene plays all the same.
void loadScenes();
// The eight configuration files after the timing files, in their order:
// scale size, default light option, light option per scene and per object,
// precision, transparency, fire and background. The fire records' warm-up
// rounds, run before the window opens, are held together to about a second
// of start-up by the work they do (a round of a large texture fire does
// far more than one of a screen fire); a count cut to fit is named on the
// error stream with the file.
void readSceneOptions();

// ---- Display and main loop (motor.cpp) ----

// Opens the 640x480x32 display; ends the process with status 1 when SDL
// cannot start and 2 when the mode cannot be set.
bool init();
// Shows the scenes until exitflag is raised: by Escape released, by a quit
// request, or after the last scene has played through once. While there is
// no scene to draw each pass first waits for an event of the window, so a
// show with nothing to play keeps its window without spinning.
void mainloop();
// The current scene's frame to the display, scaled when the scene renders
// at another size, then presented.
void swapscreens();
// Takes every pending event; Escape released or a quit request raise
// exitflag.
void checkinput();
// Deletes the engine and the four lists and shuts the display down.
void exitprogram();

// The frame copy behind swapscreens: a frame of frameWidth x frameHeight
// pixels (0x00RRGGBB, rows from the top) into a 640x480 picture of 32-bit
// pixels whose rows lie pitch bytes apart. A 640x480 frame is copied as it
// is; any other size is sampled at the nearest pixel (no filtering). Reads
// stay inside the frame; an empty frame copies nothing.
void copyFrame(const int* frame, int frameWidth, int frameHeight, void* pixels, int pitch);
