#pragma once

#include <functional>

class AtomicFileWriter;
class LwoLoader;
class String;

// The converter program lwoconvert: reads a LightWave object file (LWO2 or
// LWOB) and writes the full text model cache that the player loads for it.
//
//   lwoconvert <object file> <model path>
//
// The model path is the path the player loads the model by, <dir>/<name>.lwo
// or <dir>/<name> (for a scene's object, data/object/<name>.lwo); the cache
// goes to <dir>/vertexe/<name>.vertexe, the folders made when missing (and
// removed again, while empty, when nothing is written); a model path
// without a folder is one of the working directory. A cache that
// already loads for the model path with triangles is never overwritten (the
// check only reads), nor is a cache file that cannot be read to tell (no
// memory to hold it, no descriptor, no permission). The new cache is
// written beside its place, then the cache path is looked at again: a cache
// that another program put there while the conversion ran is left as well
// (status 4); one that comes in the moment between that look and the rename
// is replaced and said to be. Anything else there is replaced, and the
// converter says what it replaced. Where the file system cannot trade
// places, what the cache path holds is taken aside for the placing: a file
// taken that cannot go back (another program's file has the name by then,
// or the put-back fails) stays under a hidden name beside the cache, which
// the converter names with how to rename it back. The object file is only
// read.
class LwoConvert {
public:
    // Exit statuses of the program.
    static constexpr int converted = 0;
    static constexpr int usage = 1;         // also a model path that gives no model name
    // The object file cannot be read, or the memory to read or import all of
    // it is not there.
    static constexpr int unreadable = 2;
    static constexpr int notAnObject = 3;   // not a LightWave object file
    static constexpr int cacheExists = 4;   // a cache of the model path loads already
    // The cache file cannot be written (also for want of memory to make its
    // text), or a cache file of the model path cannot be read to tell
    // whether it loads.
    static constexpr int notWritten = 5;
    static constexpr int noPolygons = 6;    // the object holds no polygon to convert
    // The cache is written, but something of the object is left out (said
    // on standard error): the end of a file cut short, a polygon that runs
    // past the end of its chunk, triangles whose corners name no point, the
    // polygons of layers before the last, a texture whose name holds a
    // double quote (its polygons are drawn in their surface colour).
    static constexpr int convertedInPart = 7;

    // The program: checks its two arguments, converts, prints what it did (or
    // why it did not) and returns the exit status.
    static int run(int argc, char** argv);

    // Converts the object file into the cache of the model path; returns one
    // of the statuses above.
    static int convert(const String& objectPath, const String& modelPath);

    // Seams for tests, empty in the program: placeCache calls
    // newCacheWritten once the new cache is written beside its place, before
    // it looks at the cache path, and cacheLookedAt after each look that
    // does not refuse, just before the placing; a test runs another writer
    // of the cache path there.
    static std::function<void()> newCacheWritten;
    static std::function<void()> cacheLookedAt;

private:
    // Writes the imported model's cache beside the model's cache path, then
    // puts it in place of what a look finds there (see the source); returns
    // converted, cacheExists or notWritten, having said why.
    static int placeCache(LwoLoader& imported, const LwoLoader& model, const String& givenModelPath);
    // The looks at the cache path and the placings in place of what they
    // found, a few times while other files keep coming; the status.
    static int placeAfterLooks(AtomicFileWriter& cache, const LwoLoader& model, const String& givenModelPath);
};
