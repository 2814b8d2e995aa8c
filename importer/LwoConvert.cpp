#include "importer/LwoConvert.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "foundation/AllocationFailures.h"
#include "foundation/AtomicFileWriter.h"
#include "foundation/BinaryInput.h"
#include "foundation/IntArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/PrintableText.h"
#include "foundation/String.h"
#include "foundation/StringLinkedList.h"
#include "importer/LwoChunkWalk.h"
#include "render/ScreenHandler.h"

namespace {

// The folder part of path (before its last "/"); empty when it has none.
String folderOf(const String& path) {
    String folder(path);
    folder.cutTheBegining('/');
    return folder;
}

// A model path without a folder names a file of the working directory; the
// model loader wants the folder written out ("./bare.lwo").
String withFolder(const String& modelPath) {
    if (modelPath.data == nullptr || strchr(modelPath.data, '/') != nullptr) return modelPath;
    String path("./");
    path += modelPath;
    return path;
}

bool exists(const String& path) {
    std::error_code error;
    return path.data != nullptr && std::filesystem::exists(path.data, error);
}

bool sameFile(const String& a, const String& b) {
    std::error_code error;
    return exists(a) && exists(b) && std::filesystem::equivalent(a.data, b.data, error);
}

bool isEmptyFile(const String& path) {
    std::error_code error;
    return path.data != nullptr && std::filesystem::is_regular_file(path.data, error) &&
           std::filesystem::file_size(path.data, error) == 0 && !error;
}

// The cache files of the model, in the order the player tries them.
std::array<const String*, 3> cacheFilesOf(const LwoLoader& model) {
    return {&model.vertexPath, &model.vertbinPath, &model.vertexePath};
}

int trianglesOf(const LwoLoader& model) {
    return model.corner1 != nullptr ? model.corner1->size : 0;
}

// "s" after a count of other than one.
const char* pluralOf(int count) {
    return count == 1 ? "" : "s";
}

void report(const char* text, const String& detail, const char* after = "") {
    fprintf(stderr, "lwoconvert: %s%s%s\n", text, detail.data != nullptr ? detail.data : "", after);
}

// Why a model path gives no model name: the file name after its last
// separator is empty or "..", or nothing comes before its last ".".
const char* whyNoModelName(const String& modelPath) {
    String name(modelPath);
    name.cutTheFolder();
    if (name.length == 0) return "it ends in a separator";
    if (name == "..") return "its file name is \"..\"";
    return "its file name has nothing before its last \".\"";
}

// What looks at the model's cache files found, in the order of
// cacheFilesOf: each file is read alone and let go before the next.
typedef std::array<LwoLoader::CacheFileLook, 3> CacheFilesLook;

// Looks at every cache file of the model; cacheLook, when given, is what a
// look at the .vertexe has just found, so that file is not read again.
CacheFilesLook lookAtCacheFiles(const LwoLoader& model, const LwoLoader::CacheFileLook* cacheLook = nullptr) {
    CacheFilesLook looks;
    const std::array<const String*, 3> files = cacheFilesOf(model);
    for (size_t i = 0; i < files.size(); ++i) {
        const bool taken = cacheLook != nullptr && files[i] == &model.vertexePath;
        looks[i] = taken ? *cacheLook : model.lookAtCacheFile(*files[i]);
    }
    return looks;
}

bool anyLoads(const CacheFilesLook& looks) {
    for (const LwoLoader::CacheFileLook& look : looks) {
        if (look.triangles > 0) return true;
    }
    return false;
}

// "cannot read <file> to tell whether it loads: <the system's reason>". A
// file that could not be read may be a cache that loads: it stays.
void reportUnread(const String& file, int error) {
    fprintf(stderr, "lwoconvert: cannot read %s to tell whether it loads: %s\n", file.data, strerror(error));
}

// Names the files that could not be read; status 5 when there was one,
// converted when every file was read.
int unreadFiles(const LwoLoader& model, const CacheFilesLook& looks) {
    int status = LwoConvert::converted;
    const std::array<const String*, 3> files = cacheFilesOf(model);
    for (size_t i = 0; i < files.size(); ++i) {
        if (looks[i].readError == 0) continue;
        reportUnread(*files[i], looks[i].readError);
        status = LwoConvert::notWritten;
    }
    return status;
}

// The refusal when a cache of the model path loads with triangles (why
// follows the first line), naming every file the looks found loading on
// its own: with all of them gone, the next conversion runs. Then each file
// that hides the first of them: one the player reads before it and takes,
// as it reads as a model, though of no triangles, so nothing of the model
// is drawn. The looks, not new reads, decide, so what loaded is named even
// when memory or descriptors would not allow another read.
int refuse(const LwoLoader& model, const CacheFilesLook& looks, const String& givenModelPath, const char* why) {
    report("not converted: a model cache already loads for ", givenModelPath, why);
    const std::array<const String*, 3> files = cacheFilesOf(model);
    size_t firstLoading = files.size();
    for (size_t i = 0; i < files.size(); ++i) {
        if (looks[i].triangles <= 0) continue;
        report("remove it to convert again: ", *files[i]);
        if (firstLoading == files.size()) firstLoading = i;
    }
    for (size_t i = 0; i < firstLoading; ++i) {
        if (looks[i].triangles != 0) continue;
        report("also remove ", *files[i],
               ": the player reads it before the cache that loads, and it holds no triangles, so the model is not "
               "drawn");
    }
    unreadFiles(model, looks);
    return LwoConvert::cacheExists;
}

// What the cache path holds at a look: the file and what it holds. The
// file is taken (and held open, see Identity) before it is read, so what
// was read is that file or one put there later, never an earlier one.
struct CacheLook {
    AtomicFileWriter::Identity file;
    LwoLoader::CacheFileLook content;
};

CacheLook lookAtCache(const LwoLoader& model) {
    CacheLook look;
    look.file = AtomicFileWriter::identityOf(model.vertexePath.data);
    if (look.file.present) look.content = model.lookAtCacheFile(model.vertexePath);
    return look;
}

// Says what the placing took from the cache path: nothing (no line), the
// file the look found, or one another program put there after the look.
// Not placed, it removed the file the look found only where another
// program's file filled the name while that file was aside.
void reportReplaced(const String& cache, const AtomicFileWriter::Identity& seen,
                    const AtomicFileWriter::Identity& replaced, bool placed) {
    if (!replaced.present) return;
    if (!placed) {
        report("removed the file that was at ", cache,
               ": it did not load as a model with triangles, and another program put a file there while it was "
               "aside");
    } else if (replaced.sameAs(seen)) {
        report("replaced ", cache, ": it did not load as a model with triangles");
    } else {
        report("replaced ", cache, ": another program put it there while this conversion ran");
    }
}

// "cannot read <object>", with the system's reason when it gave one
// (status 2).
int cannotRead(const String& objectPath, int error) {
    if (error == 0) {
        report("cannot read ", objectPath);
    } else {
        fprintf(stderr, "lwoconvert: cannot read %s: %s\n", objectPath.data, strerror(error));
    }
    return LwoConvert::unreadable;
}

// "cannot convert <object>: Cannot allocate memory" (status 2): the object
// was read, but the memory to import all of it was not there.
int cannotConvert(const String& objectPath) {
    fprintf(stderr, "lwoconvert: cannot convert %s: %s\n", objectPath.data, strerror(ENOMEM));
    return LwoConvert::unreadable;
}

// Makes folder and those of its parents that are missing, one by one;
// returns those this call made, the deepest last (one another program made
// meanwhile is not among them). One that cannot be made ends the making:
// the cache's writer then says why it cannot write.
std::vector<std::filesystem::path> makeMissingFolders(const String& folder) {
    std::vector<std::filesystem::path> missing;
    if (folder.length == 0) return missing;
    std::error_code error;
    for (std::filesystem::path p = folder.data; !p.empty(); p = p.parent_path()) {
        if (std::filesystem::symlink_status(p, error).type() != std::filesystem::file_type::not_found) break;
        missing.push_back(p);
    }
    std::vector<std::filesystem::path> made;
    for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
        const bool madeHere = std::filesystem::create_directory(*p, error);
        if (error) break;
        if (madeHere) made.push_back(*p);
    }
    return made;
}

// Removes the folders a conversion made when it wrote nothing, the deepest
// first, each only while it is empty (rmdir removes nothing else).
void removeIfEmpty(const std::vector<std::filesystem::path>& made) {
    for (auto p = made.rbegin(); p != made.rend(); ++p) {
        if (rmdir(p->c_str()) != 0) return;
    }
}

// Where the file system cannot trade places, says where a file the placing
// took from the cache path and could not put back now is, and how to put
// it back.
void reportLeftAside(const String& cache, const AtomicFileWriter& writer) {
    if (writer.leftAside().empty()) return;
    const char* aside = writer.leftAside().c_str();
    if (writer.whyLeftAside() == 0) {
        fprintf(stderr,
                "lwoconvert: the file that was at %s is now at %s: another program put a file at %s while it was "
                "aside; rename it back to %s to keep it instead\n",
                cache.data, aside, cache.data, cache.data);
    } else {
        fprintf(stderr,
                "lwoconvert: the file that was at %s is now at %s: it could not be put back: %s; rename it back to "
                "%s to restore it\n",
                cache.data, aside, strerror(writer.whyLeftAside()), cache.data);
    }
}

// "cannot write <cache>: <the system's reason>" (status 5).
int cannotWrite(const String& cache, int error) {
    fprintf(stderr, "lwoconvert: cannot write %s: %s\n", cache.data, strerror(error));
    return LwoConvert::notWritten;
}

// Names each texture file the model's polygons are drawn with, as the
// player looks for it: from the working folder, which holds the demo's
// data/. One that is not there, nor any file the player reads in its place
// (the texture's cache), is said to be not found: a textured polygon
// without its picture is not drawn. The names are the model's own, letter
// for letter, so this is where a picture named in other letters shows; they
// come from the object file, so their control bytes are printed escaped.
void reportTextures(LwoLoader& imported) {
    StringLinkedList files;
    imported.cacheTextureFiles(files);
    for (int i = 0; i < files.count; ++i) {
        String file = files.getString(i);
        SGI texture(file, nullptr, 0);
        const std::string name = PrintableText::of(file);
        if (texture.sourceFileIsThere()) {
            printf("lwoconvert: texture %s\n", name.c_str());
        } else {
            printf("lwoconvert: texture %s: not found from the working folder, so the polygons that use it are "
                   "not drawn\n",
                   name.c_str());
        }
    }
}

// Names each texture the cache cannot hold (a name with a double quote);
// true when there is one. The polygons drawn with it are written without
// it, in their surface's colour.
bool reportTexturesLeftOut(LwoLoader& imported, const String& objectPath) {
    StringLinkedList files;
    imported.cacheTexturesLeftOut(files);
    for (int i = 0; i < files.count; ++i) {
        fprintf(stderr,
                "lwoconvert: %s: left out the texture %s: a model cache cannot name a texture holding a double "
                "quote, so the polygons that use it are drawn in their surface colour\n",
                objectPath.data, PrintableText::of(files.getString(i)).c_str());
    }
    return files.count > 0;
}

// A few looks: each one that fails finds a file put there since the look
// before, so more would only follow another program's writes.
const int kPlacingAttempts = 3;

}  // namespace

std::function<void()> LwoConvert::newCacheWritten;
std::function<void()> LwoConvert::cacheLookedAt;

int LwoConvert::run(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) is then a write error the
    // converter reports (status 5), instead of a signal that kills it and
    // leaves its new file behind.
    signal(SIGXFSZ, SIG_IGN);
    if (argc != 3) {
        fprintf(stderr,
                "usage: lwoconvert <object file> <model path>\n"
                "Converts a LightWave object (LWO2 or LWOB) into the model cache the player\n"
                "loads for <model path>, <dir>/<name>.lwo or <dir>/<name>: <dir>/vertexe/<name>.vertexe\n");
        return usage;
    }
    return convert(String(argv[1]), String(argv[2]));
}

int LwoConvert::convert(const String& objectPath, const String& givenModelPath) {
    if (objectPath.length == 0) {
        fprintf(stderr, "lwoconvert: the object path is empty\n");
        return usage;
    }
    if (givenModelPath.length == 0) {
        fprintf(stderr, "lwoconvert: the model path is empty\n");
        return usage;
    }
    const String modelPath = withFolder(givenModelPath);
    // The textures the model names are records without pixels; the empty
    // texture "NULL" is there as in the engine's list.
    ObjectLinkedList<SGI> textures;
    textures.addLast(new SGI(), String("NULL"));
    ScreenHandler screen;
    // The model of the model path: its name and cache paths. Nothing is
    // loaded into it; the looks below read the cache files one by one.
    LwoLoader model(&textures, nullptr, &screen);

    model.takeCachePathsOf(modelPath);
    if (hasNoName(model.modelName)) {
        fprintf(stderr, "lwoconvert: the model path gives no model name (%s): %s\n", whyNoModelName(modelPath),
                givenModelPath.data != nullptr ? givenModelPath.data : "");
        return usage;
    }
    // A wrong argument whatever the cache holds: the advice to remove a
    // cache that loads would name the very object file given.
    for (const String* file : cacheFilesOf(model)) {
        if (sameFile(objectPath, *file)) {
            report("the object file is a cache file of the model path: ", objectPath);
            return usage;
        }
    }
    // Each cache file of the model path is read as the player reads it,
    // writing nothing. Only a cache with triangles is kept: anything else at
    // those paths (garbage, an empty or half-written file, an empty model)
    // is replaced. A file that cannot be read for want of memory, of a
    // descriptor or of permission may hold a cache that loads: it stays,
    // and nothing is written.
    const CacheFilesLook looks = lookAtCacheFiles(model);
    if (anyLoads(looks)) return refuse(model, looks, givenModelPath, "");
    if (unreadFiles(model, looks) != converted) return notWritten;

    // The model the object is imported into (no second texture list: the
    // import loads no image). An allocation that fails anywhere in the read
    // or the import ends the conversion: part of the object would be lost.
    // The foundation's lists and texts go on without the memory they could
    // not get and note it (AllocationFailures); a new that throws ends the
    // import at once. Such a throw may come between the release of one of
    // the model's lists and the making of the next, so the model is then
    // left as it is, never used or deleted: the program ends right after.
    // Everything else the import touched unwinds whole: its local lists and
    // texts never throw in the middle of a change (they allocate with malloc
    // and go on without), the texture list it adds to keeps what it held (an
    // addition that throws is left out, never freed twice), and the working
    // folder it may enter comes back.
    LwoLoader* importing = nullptr;
    LwoChunkWalk::Length length;
    int readError = 0;
    int read = 0;
    const unsigned long failedAllocations = AllocationFailures::count();
    try {
        importing = new LwoLoader(&textures, nullptr, &screen);
        read = LwoChunkWalk::importFile(*importing, objectPath, &length, &readError);
    } catch (const std::bad_alloc&) {
        return cannotConvert(objectPath);
    }
    std::unique_ptr<LwoLoader> importedModel(importing);
    LwoLoader& imported = *importedModel;
    if (read == 0) {
        if (imported.lwoInput == nullptr && !isEmptyFile(objectPath)) return cannotRead(objectPath, readError);
        report("not a LightWave object file (LWO2 or LWOB): ", objectPath);
        return notAnObject;
    }
    if (AllocationFailures::count() != failedAllocations) return cannotConvert(objectPath);
    const int triangles = imported.cacheTriangleCount();
    bool inPart = false;
    if (length.cutShort()) {
        fprintf(stderr, "lwoconvert: %s ends after %lld bytes, before its declared length of %lld bytes",
                objectPath.data, length.held, length.declared);
        if (triangles > 0) {
            fprintf(stderr, ": converted the %d triangle%s of what is whole", triangles, pluralOf(triangles));
        }
        fprintf(stderr, "\n");
        inPart = true;
    }
    // A polygon cut where its chunk ends inside the file (the import leaves
    // out of the count those the file's own end cuts: the line above says so).
    const int cutPolygons = imported.polygonsCutShort;
    if (cutPolygons > 0) {
        const bool one = cutPolygons == 1;
        fprintf(stderr, "lwoconvert: %s: left out %d polygon%s that run%s past the end of %s POLS chunk%s\n",
                objectPath.data, cutPolygons, pluralOf(cutPolygons), one ? "s" : "", one ? "its" : "their",
                pluralOf(cutPolygons));
        inPart = true;
    }
    const int unnamedCorners = trianglesOf(imported) - triangles;
    if (unnamedCorners > 0) {
        fprintf(stderr, "lwoconvert: %s: left out %d of its %d triangle%s: %s corners name points it does not hold\n",
                objectPath.data, unnamedCorners, trianglesOf(imported), pluralOf(trianglesOf(imported)),
                unnamedCorners == 1 ? "its" : "their");
        inPart = true;
    }
    const int earlierLayers = LwoChunkWalk::layersLeftOut(imported);
    if (earlierLayers > 0) {
        fprintf(stderr, "lwoconvert: %s: left out the polygons of %d layer%s: only its last layer is converted\n",
                objectPath.data, earlierLayers, pluralOf(earlierLayers));
        inPart = true;
    }
    if (reportTexturesLeftOut(imported, objectPath)) inPart = true;
    if (triangles == 0) {
        report("the object holds no polygons it can convert: ", objectPath, " (nothing written)");
        return noPolygons;
    }

    imported.vertexePath = model.vertexePath;
    const std::vector<std::filesystem::path> foldersMade = makeMissingFolders(folderOf(imported.vertexePath));
    const int placed = placeCache(imported, model, givenModelPath);
    if (placed != converted) {
        removeIfEmpty(foldersMade);
        return placed;
    }
    std::error_code error;
    // The player reads these before the new cache; what they hold did not
    // load with triangles (or was made from the file just replaced).
    for (const String* stale : {&model.vertexPath, &model.vertbinPath}) {
        if (exists(*stale) && std::filesystem::remove(stale->data, error)) {
            report("removed ", *stale, ": the player would read it before the new cache");
        }
    }
    if (inPart) {
        printf("lwoconvert: wrote %s (%d triangle%s): converted in part (see standard error)\n",
               imported.vertexePath.data, triangles, pluralOf(triangles));
    } else {
        printf("lwoconvert: wrote %s (%d triangle%s)\n", imported.vertexePath.data, triangles, pluralOf(triangles));
    }
    reportTextures(imported);
    return inPart ? convertedInPart : converted;
}

// The new cache is written beside its place first; only then is the cache
// path looked at, and the new cache goes only in place of what that look
// found: nothing, or a file that does not load. A cache that loads, put
// there by another program while this one converted and wrote, stays
// (status 4, said). The file the look found is held until the placing, so
// a file that comes between the look and the placing is told from it for
// sure: the new cache trades places with it and says it replaced it (or,
// where nothing was, leaves it and looks again). Where the file system
// lets no rename keep that moment closed, the converter says so.
int LwoConvert::placeCache(LwoLoader& imported, const LwoLoader& model, const String& givenModelPath) {
    int length = 0;
    // A text that lacks what a list or text could not hold is not written.
    const unsigned long failedAllocations = AllocationFailures::count();
    char* text = imported.vertexListText(2, &length);
    if (text != nullptr && AllocationFailures::count() != failedAllocations) {
        free(text);
        text = nullptr;
    }
    if (text == nullptr) return cannotWrite(model.vertexePath, ENOMEM);
    // Removes the new file on every way out but the placing.
    AtomicFileWriter cache(model.vertexePath.data);
    const bool newFileWritten = cache.writeNewFile(text, static_cast<size_t>(length)) == AtomicFileWriter::written;
    free(text);
    if (!newFileWritten) return cannotWrite(model.vertexePath, cache.error());
    if (newCacheWritten) newCacheWritten();
    const int status = placeAfterLooks(cache, model, givenModelPath);
    if (cache.renamedUnguarded()) {
        report("", model.vertexePath,
               ": this file system cannot rename without replacing, so a file another program put there in the "
               "moment before the rename cannot be ruled out (it would have been replaced unseen)");
    }
    return status;
}

int LwoConvert::placeAfterLooks(AtomicFileWriter& cache, const LwoLoader& model, const String& givenModelPath) {
    AtomicFileWriter::Outcome outcome = AtomicFileWriter::occupied;
    for (int attempt = 0; attempt < kPlacingAttempts && outcome == AtomicFileWriter::occupied; ++attempt) {
        CacheLook look = lookAtCache(model);
        if (look.content.triangles > 0) {
            return refuse(model, lookAtCacheFiles(model, &look.content), givenModelPath,
                          " (another program wrote it while this conversion ran)");
        }
        if (look.content.readError != 0) {
            reportUnread(model.vertexePath, look.content.readError);
            return notWritten;
        }
        if (cacheLookedAt) cacheLookedAt();
        AtomicFileWriter::Identity replaced;
        outcome = cache.placeInPlaceOf(look.file, &replaced);
        reportReplaced(model.vertexePath, look.file, replaced, outcome == AtomicFileWriter::written);
        reportLeftAside(model.vertexePath, cache);
    }
    if (outcome == AtomicFileWriter::occupied) {
        report("cannot write ", model.vertexePath, ": other files kept taking its place while this conversion ran");
        return notWritten;
    }
    if (outcome != AtomicFileWriter::written) return cannotWrite(model.vertexePath, cache.error());
    return converted;
}
