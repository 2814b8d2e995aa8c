#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/PcmSink.h"

// A sound output for tests that plays only as many sample frames as the test
// grants: the frames played so far are its clock. It keeps every sample it
// played, in order, and counts how the device used it.
class FakeSink {
public:
    static const long unlimited = -1;
    // How long a test waits for the device before it gives up: only a hang
    // takes that long, however loaded the machine.
    static constexpr std::chrono::seconds patience{120};

    PcmSink table() {
        return PcmSink{this, open, configure, write, drop, close};
    }

    void grant(long frames) {
        std::lock_guard<std::mutex> hold(lock);
        if (budget != unlimited) budget += frames;
        changed.notify_all();
    }
    void setBudget(long frames) {
        std::lock_guard<std::mutex> hold(lock);
        budget = frames;
        changed.notify_all();
    }
    long playedFrames() {
        std::lock_guard<std::mutex> hold(lock);
        return played;
    }
    // Blocks until at least frames have been played (false when that takes
    // longer than patience).
    bool waitPlayed(long frames) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, patience, [&] { return played >= frames; });
    }
    // Blocks until the device has tried to write at least once.
    bool waitWriting() {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, patience, [&] { return writeCalls > 0; });
    }
    std::vector<short> samples() {
        std::lock_guard<std::mutex> hold(lock);
        return captured;
    }

    bool failOpen = false;
    int opens = 0;
    int closes = 0;
    int drops = 0;
    int channels = 0;
    int rate = 0;

private:
    static FakeSink* self(void* context) { return static_cast<FakeSink*>(context); }

    static bool open(void* context, const char*) {
        FakeSink* sink = self(context);
        std::lock_guard<std::mutex> hold(sink->lock);
        sink->opens++;
        return !sink->failOpen;
    }
    static bool configure(void* context, int channels, int rate) {
        FakeSink* sink = self(context);
        std::lock_guard<std::mutex> hold(sink->lock);
        sink->channels = channels;
        sink->rate = rate;
        return true;
    }
    static long write(void* context, const short* samples, long frames) {
        FakeSink* sink = self(context);
        std::unique_lock<std::mutex> hold(sink->lock);
        sink->writeCalls++;
        sink->changed.notify_all();
        if (sink->budget == 0) {
            sink->changed.wait_for(hold, std::chrono::milliseconds(5));
            return 0;
        }
        long take = sink->budget == unlimited || sink->budget > frames ? frames : sink->budget;
        if (sink->budget != unlimited) sink->budget -= take;
        sink->captured.insert(sink->captured.end(), samples, samples + take * sink->channels);
        sink->played += take;
        sink->changed.notify_all();
        return take;
    }
    static void drop(void* context) {
        FakeSink* sink = self(context);
        std::lock_guard<std::mutex> hold(sink->lock);
        sink->drops++;
    }
    static void close(void* context) {
        FakeSink* sink = self(context);
        std::lock_guard<std::mutex> hold(sink->lock);
        sink->closes++;
    }

    std::mutex lock;
    std::condition_variable changed;
    long budget = unlimited;
    long played = 0;
    long writeCalls = 0;
    std::vector<short> captured;
};
