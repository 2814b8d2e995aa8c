#pragma once

class IntArrayList;
class LwoLoader;
class String;

// Reads a LightWave object file into a model: the file header, the walk over
// its chunks and the steps after the last chunk.
//
// The file is an IFF "FORM" of type "LWO2" or the older "LWOB"; any other
// form is refused. Chunk sizes are unsigned and a size that runs past the
// file is cut to what the file holds; chunks of odd size have a pad byte.
// Each chunk the model reads is handed to its reader with lwoInput at the
// first byte of the payload; after the reader the walk itself moves on.
// While the reader runs, lwoInput ends where the chunk ends: a reader reads
// only the bytes of its own chunk, and a value the chunk's end cuts reads as
// one the end of the file cuts.
//
// The model's readers need their chunks in an order the file need not keep,
// so the walk makes several passes:
//   LWO2: the TAGS names; every CLIP (image), then the colour texture layer;
//         the points and polygons (faces and patches) of the last layer; its
//         surface tags and vertex maps; then every SURF with its sub-chunks
//         and texture blocks (image-map blocks only).
//   LWOB: the SRFS names; the points and polygons; the image of each
//         surface's colour and bump texture, then those two layers; then
//         every SURF, with the layers' slots of that surface current.
// Only the last layer of a layered object is read: the model holds one set
// of points and triangles. Chunks no reader takes are skipped. After the
// chunks come the surface numbers, the normals, the textures of the images,
// the texture coordinates and the corner colours.
class LwoChunkWalk {
public:
    // The bytes an object file holds against the bytes its sizes declare: a
    // file cut short declares more than it holds (its FORM size, or a chunk
    // size that runs past the end). What is whole is still read.
    struct Length {
        long long held = 0;
        long long declared = 0;
        bool cutShort() const { return declared > held; }
    };

    // Imports the object file whose whole content model.lwoInput holds into
    // a model that holds nothing yet (new, or scanned without a cache):
    // switches the reader to big-endian, runs init, sets lwo2Mode from the
    // form type, offers every chunk, then runs the steps after the last
    // chunk. 1 when the data is a LightWave object,
    // 0 when it is not (the model is left as it was). With length, notes
    // there what the file holds and declares.
    static int import(LwoLoader& model, Length* length = nullptr);

    // Loads the file at path into a new lwoInput of the model, then import.
    // 0 when the file cannot be read or is not a LightWave object. With
    // readError, notes there why a file that is there could not be read (the
    // system's error number, ENOMEM when its bytes cannot be held), else 0.
    static int importFile(LwoLoader& model, const String& path, Length* length = nullptr, int* readError = nullptr);

    // The layers before the last of the LWO2 object the model's lwoInput
    // holds that have polygons: the import leaves their polygons out. 0 for
    // any other data.
    static int layersLeftOut(const LwoLoader& model);

private:
    struct Chunk {
        char id[5];
        int start;  // first byte of the payload
        int size;   // payload bytes, cut to what the file holds
        int next;   // first byte after the payload and its pad
        long long declaredEnd;  // first byte after the payload its size declares
    };
    typedef int (LwoLoader::*Reader)(String&, int);

    // The chunk whose header starts at at, when a whole header lies before
    // end; the size field is 4 bytes (wide) or 2 bytes (sub-chunks).
    static bool chunkAt(const unsigned char* bytes, int at, int end, bool wide, Chunk& chunk);
    static bool isId(const Chunk& chunk, const char* id);
    // The furthest end the chunks between begin and end declare; begin when
    // there are none.
    static long long declaredEndOfChunks(const unsigned char* bytes, int begin, int end);
    // True for the LWOB sub-chunks that set a texture's values.
    static bool isTextureSetting(const Chunk& chunk);
    // True when the payload begins with the 4-byte type.
    static bool hasType(const unsigned char* bytes, const Chunk& chunk, const char* type);
    // Puts the reader at the payload and hands the chunk to reader, with
    // the data ending at the payload's end until reader returns.
    static int offer(LwoLoader& model, const Chunk& chunk, Reader reader);
    // Hands the chunk to the first reader of the list (ended by null) whose
    // chunk name it has.
    static void offerToReaders(LwoLoader& model, const Chunk& chunk, const Reader* readers);
    // Offers a POLS chunk; a polygon cut short because the file ends inside
    // the chunk is not counted in polygonsCutShort.
    static void offerPolygons(LwoLoader& model, const Chunk& chunk);

    static void walkLwo2(LwoLoader& model, const unsigned char* bytes, int begin, int end);
    static void walkLwob(LwoLoader& model, const unsigned char* bytes, int begin, int end);
    // A SURF chunk: its name (and, in LWO2, its source name), then each
    // sub-chunk offered to the surface readers; then the next surface.
    static void readSurface(LwoLoader& model, const unsigned char* bytes, const Chunk& surface);
    // The NUL-terminated name at at (ending at end at the latest) into the
    // model's surface names; returns the first byte after it and its pad.
    static int addSurfaceName(LwoLoader& model, const unsigned char* bytes, int at, int end);
    // The end of the name at at: the byte after its NUL and its pad.
    static int skipName(const unsigned char* bytes, int at, int end);
    // Puts the cursors of the lists the LWOB readers store at onto the
    // surface being read.
    static void moveSurfaceCursors(LwoLoader& model);
    // The images of an LWOB SURF (surface number number): each colour and
    // bump texture's image is read, and its number noted for the surface.
    static void readLwobImages(LwoLoader& model, const unsigned char* bytes, const Chunk& surface, int number,
                               IntArrayList& colourImages, IntArrayList& bumpImages);
    // An LWO2 texture block: its header, attributes and texture map.
    static void readBlock(LwoLoader& model, const unsigned char* bytes, const Chunk& block);
    // The per-polygon UV maps over the texture coordinates of layer.
    static void applyPolygonUvMaps(LwoLoader& model, const String& layer);
    // The steps after the last chunk.
    static void finish(LwoLoader& model);
};
