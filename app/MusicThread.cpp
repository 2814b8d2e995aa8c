#include "app/MusicThread.h"

#include <pthread.h>
#include <stdlib.h>

#include "app/MpegDecoder.h"
#include "app/main.h"
#include "foundation/String.h"

std::atomic<unsigned char> quit2(0);

namespace {

pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t cond = PTHREAD_COND_INITIALIZER;
bool startFlag = false;
pthread_t thread1;
bool threadStarted = false;

// Waits for the start signal. A stop given instead ends the wait too, so a
// program that stops without ever starting the music cannot hang.
void waitForStartSignal() {
    pthread_mutex_lock(&mutex);
    while (!startFlag && quit2 == 0) pthread_cond_wait(&cond, &mutex);
    pthread_mutex_unlock(&mutex);
}

void playUntilStopped() {
    while (quit2 == 0) {
        if (decodeMPEGLoop() == -1) {
            quit2 = 1;
            break;
        }
    }
}

}  // namespace

void* interruptDecodeMPEGLoop(void* argument) {
    String* path = static_cast<String*>(argument);
    char** argv = static_cast<char**>(malloc(2 * sizeof(char*)));
    if (argv != nullptr) {
        argv[0] = nullptr;
        argv[1] = path != nullptr ? path->data : nullptr;
        main2(2, argv);
    }
    // Without an open stream there is nothing to decode: the thread only
    // waits for the signal and closes what main2 opened.
    bool streamOpen = in_file != nullptr;
    if (streamOpen) decodeMPEGLoop();
    waitForStartSignal();
    if (streamOpen) playUntilStopped();
    free(argv);
    if (streamOpen) playExit();
    main2Exit();
    delete path;
    return nullptr;
}

int startMusicThread(const char* path) {
    if (threadStarted) return 1;
    quit2 = 0;
    String* threadPath = new String(path);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    threadStarted = pthread_create(&thread1, &attr, interruptDecodeMPEGLoop, threadPath) == 0;
    pthread_attr_destroy(&attr);
    if (!threadStarted) delete threadPath;
    return threadStarted ? 1 : 0;
}

void giveMusicStartSignal() {
    pthread_mutex_lock(&mutex);
    startFlag = true;
    pthread_cond_broadcast(&cond);
    pthread_mutex_unlock(&mutex);
}

void stopMusicThread() {
    pthread_mutex_lock(&mutex);
    quit2 = 1;
    pthread_cond_broadcast(&cond);
    pthread_mutex_unlock(&mutex);
    if (threadStarted) pthread_join(thread1, nullptr);
    threadStarted = false;
    pthread_mutex_lock(&mutex);
    startFlag = false;
    pthread_mutex_unlock(&mutex);
}

void startmusicfunction() {}
