#pragma once

#include "assets/TextureTable.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/ObjectArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"

class BackFaceCull;
class Binary;
class BinaryInput;
class FPoint;
class LightHandler;
class ModelCacheContent;
class SGI;
class SGIObject;
class ScreenHandler;
class StringArrayList;
class StringInput;
class StringLinkedList;

// One model: the vertices, triangles, normals, texture coordinates, colours,
// texture references and bone weights of one LightWave object, the working
// arrays the draw recomputes every frame, the paths of its cache files and its
// load and residency states.
//
// Models are shared: the engine keeps each one once in its model list, keyed
// by modelName, and every scene item that shows the object points at that one
// record. The model owns every pointer field not marked "not owned", with all
// the pointed-to lists hold; it never owns the texture lists, the textures or
// the ScreenHandler. The culling object (and the lighting object) own nothing:
// they point into the model's arrays, so they are always released before the
// lists they point into, and a list that is replaced must be replaced before
// they are built (a new load starts with remove(), which drops them).
//
// The class is large and its members live in several source files:
//   LwoLoader.cpp          the record: construction, release, residency,
//                          setViewPort and the members that do nothing;
//   LwoLoaderGeometry.cpp  run-time geometry: normals and plane constants,
//                          culling set-up, rotation into camera space,
//                          collision geometry, residency of the textures;
//   further source files   loading from the model cache files, and the
//                          LightWave object importer (importer/).
//
// Counts: V vertices (vertexX), P polygons (corner1); every polygon is a
// triangle. Lists of different lengths are never read past the shortest, and
// a corner index that does not name a vertex is never used to index a list.
class LwoLoader {
public:
    // ---- Fields, in declaration order ----

    int surfaceCount;  // vertex-normal groups; the cache loaders set 1
    ObjectArrayList<FPoint>* vertexPoints1;
    ObjectArrayList<FPoint>* vertexPoints2;
    ObjectArrayList<FPoint>* vertexPoints3;
    ObjectLinkedList<ObjectArrayList<SGIObject> >* surfaceTextureLayers;
    ObjectLinkedList<SGI>* textureList;        // not owned: the engine's first texture list
    ObjectLinkedList<SGI>* secondTextureList;  // not owned: textureIndex values are positions in it
    ScreenHandler* screenHandler;              // not owned; stored only
    StringLinkedList* imageNames;
    StringLinkedList* imagePaths;
    ObjectLinkedList<StringArrayList>* vertexMapNames;
    BinaryInput* lwoInput;
    FloatArrayList* vertexX;  // object-space vertices, V entries each
    FloatArrayList* vertexY;
    FloatArrayList* vertexZ;
    ObjectLinkedList<ObjectLinkedList<FloatArrayList> >* vmapFloats1;
    ObjectLinkedList<ObjectLinkedList<FloatArrayList> >* vmapFloats2;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* vmapInts1;
    ObjectLinkedList<ObjectLinkedList<FloatArrayList> >* vmapFloats3;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* vmapInts2;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* vmapColours1;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* vmapColours2;
    ObjectLinkedList<ObjectLinkedList<FloatArrayList> >* vmadFloats1;
    ObjectLinkedList<ObjectLinkedList<FloatArrayList> >* vmadFloats2;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* vmadInts1;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* vmadInts2;
    ObjectLinkedList<StringLinkedList>* vmadNames;
    ObjectLinkedList<StringLinkedList>* rgbVmadNames;
    ObjectLinkedList<StringLinkedList>* vmapNames;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* rgbVmadInts1;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* rgbVmadInts2;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* rgbVmadInts3;
    IntArrayList* corner1;  // vertex index of each polygon's corners, P entries each
    IntArrayList* corner2;
    IntArrayList* corner3;
    IntArrayList* textureIndex;  // per polygon: position in secondTextureList, -1 untextured
    IntArrayList* polygonSurface;
    IntArrayList* polygonTag;
    ObjectLinkedList<IntArrayList>* surfaceImages;
    ObjectLinkedList<IntArrayList>* surfaceProjections;
    ObjectLinkedList<IntArrayList>* polygonColour;  // first list: 0x00RRGGBB per polygon
    ObjectLinkedList<FloatArrayList>* surfaceTransparency;
    ObjectLinkedList<FloatArrayList>* surfaceSpecular;
    ObjectLinkedList<StringArrayList>* surfaceVertexColours;
    ObjectLinkedList<IntArrayList>* textureWrapX;
    ObjectLinkedList<IntArrayList>* textureWrapY;
    ObjectLinkedList<IntArrayList>* textureAxis;
    ObjectLinkedList<FloatArrayList>* textureSizeX;
    ObjectLinkedList<FloatArrayList>* textureSizeY;
    ObjectLinkedList<FloatArrayList>* textureSizeZ;
    ObjectLinkedList<FloatArrayList>* textureCentreX;
    ObjectLinkedList<FloatArrayList>* textureCentreY;
    ObjectLinkedList<FloatArrayList>* textureCentreZ;
    int spareWord1;
    // Texture coordinates of each polygon's first, second and third corner,
    // one list of P entries per layer.
    ObjectLinkedList<FloatArrayList>* u1Layers;
    ObjectLinkedList<FloatArrayList>* v1Layers;
    ObjectLinkedList<FloatArrayList>* u2Layers;
    ObjectLinkedList<FloatArrayList>* v2Layers;
    ObjectLinkedList<FloatArrayList>* u3Layers;
    ObjectLinkedList<FloatArrayList>* v3Layers;
    // Colour lists of the importer's colour pass: the colour of the first,
    // second and third corner of each triangle.
    ObjectLinkedList<IntArrayList>* colourMapRed;
    ObjectLinkedList<IntArrayList>* colourMapGreen;
    ObjectLinkedList<IntArrayList>* colourMapBlue;
    ObjectLinkedList<FloatArrayList>* textureRotationX;
    ObjectLinkedList<FloatArrayList>* textureRotationY;
    ObjectLinkedList<FloatArrayList>* textureRotationZ;
    FloatArrayList* polygonNormalX;  // unit polygon normals, P entries
    FloatArrayList* polygonNormalY;
    FloatArrayList* polygonNormalZ;
    FloatArrayList* rotatedNormalX;  // polygon normals after a rotation, P entries
    FloatArrayList* rotatedNormalY;
    FloatArrayList* rotatedNormalZ;
    FloatArrayList* planeDistance;  // per polygon: normal . first corner
    // Per group (element i of each list) the vertex normals, V entries.
    ObjectLinkedList<FloatArrayList>* vertexNormalX;
    ObjectLinkedList<FloatArrayList>* vertexNormalY;
    ObjectLinkedList<FloatArrayList>* vertexNormalZ;
    ObjectLinkedList<IntArrayList>* vertexNormalCount;  // per group: polygons meeting at each vertex
    ObjectLinkedList<IntArrayList>* lightGroupInts;
    ObjectLinkedList<FloatArrayList>* lightRed;  // per group: per-vertex light colour
    ObjectLinkedList<FloatArrayList>* lightGreen;
    ObjectLinkedList<FloatArrayList>* lightBlue;
    FloatArrayList* intensity;  // per-vertex light intensity, V entries
    FloatArrayList* distanceLists1[6];  // work lists of makeNormalsWithDistance; nothing reads them
    ObjectLinkedList<FloatArrayList>* distanceLayers[6];  // released by remove; nothing else uses them
    FloatArrayList* distanceLists2[18];
    FloatArrayList* distanceLists3[9];
    ObjectLinkedList<FloatArrayList>* textureParameter0;
    ObjectLinkedList<FloatArrayList>* textureParameter1;
    IntArrayList* surfaceFlags;
    ObjectLinkedList<ObjectLinkedList<ObjectArrayList<IntArrayList> > >* textureLayerIndices;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* textureLayerInts;
    ObjectLinkedList<ObjectLinkedList<ObjectArrayList<SGIObject> > >* textureLayerImages;
    int layerWords[6];
    int channelWords[6];
    ObjectLinkedList<SGIObject>* modelTextures;  // the model's texture references
    int spareWord2;
    ObjectLinkedList<FloatArrayList>* boneWeights;  // first list: a weight per vertex
    StringLinkedList* partNames;
    StringLinkedList* surfaceNames;
    unsigned char hasDefaultSurface;
    String modelName;  // the source path's base name: the model list key
    int currentChannel;
    unsigned char layerFlag;
    unsigned char blockFlag;
    int blockCount;
    unsigned char textureMapFlag;
    int currentSurface;
    int spareWord3;
    int polygonCursor;
    StringLinkedList* layerNames;
    String sourcePath;
    unsigned char lwo2Mode;
    int channelDefault;
    // -1 new, 0 the last load failed, 1 geometry only, 2 drawable. Only a
    // model in state 2 is drawn.
    int modelLoadState;
    int spareWord4;
    int residencyState;  // 0 not in use, 1 in use, 2 permanent, 3 pre-cached
    String binPath;
    String vertexPath;
    String vertexePath;
    String vertbinPath;
    float collisionMatrix[4][4];  // scratch of the collision rotation
    float projectionMatrix1[4][4];
    float projectionMatrix2[4][4];
    float projectionMatrix3[4][4];
    float projectionMatrix4[4][4];
    float projectionMatrix5[4][4];
    float projectionMatrix6[4][4];
    float projectionMatrix7[4][4];
    float projectionMatrix8[4][4];
    unsigned char hasVertexColours;
    FloatArrayList* collisionX;  // collision copy of the vertices, V entries
    FloatArrayList* collisionY;
    FloatArrayList* collisionZ;
    FloatArrayList* collisionNormalX;  // collision polygon normals and plane constants, P entries
    FloatArrayList* collisionNormalY;
    FloatArrayList* collisionNormalZ;
    FloatArrayList* collisionDistance;
    BackFaceCull* backFaceCull;  // culling object over the model's arrays
    IntArrayList* visible;       // per-polygon visible flag, P entries
    IntArrayList* useCount;      // per-vertex use count, V entries
    // The lighting object over the model's arrays (see initLightHandler).
    LightHandler* lightHandler;
    FloatArrayList* transformedX;  // camera-space vertices, V entries
    FloatArrayList* transformedY;
    FloatArrayList* transformedZ;
    FloatArrayList* boneX;  // bone-deformed vertices, V entries
    FloatArrayList* boneY;
    FloatArrayList* boneZ;
    // Not owned: the first list of each texture-coordinate layer, cached for
    // the draw by initBackFaceCull; null while a layer list is empty, and
    // nulled whenever remove() releases the layer lists.
    FloatArrayList* firstU1;
    FloatArrayList* firstV1;
    FloatArrayList* firstU2;
    FloatArrayList* firstV2;
    FloatArrayList* firstU3;
    FloatArrayList* firstV3;
    String imageMapName;  // importer: the texture layer of the block being read
    // The draw's look-up of texture indices: secondTextureList by position,
    // brought up to date by the draw before it reads it.
    TextureTable drawTextures;

    // ---- Importer records that the model's own data has no place for ----
    unsigned char imageMapSeen;  // set by every image-map block header
    // Polygons that POLS left out because the bytes of their chunk end
    // inside them (their count or a corner would come from what follows);
    // init sets it to 0, so it counts those of one import. The import walk
    // takes back those of a chunk the end of the file cuts: they go with the
    // file's cut end.
    int polygonsCutShort;
    // The texture set of existElseLoad(Binary*): references, slots, index
    // groups and their half sizes. Owned; null until read.
    ObjectLinkedList<SGIObject>* textureSetList;
    ObjectArrayList<SGIObject>* textureSetSlots;
    ObjectArrayList<IntArrayList>* textureSetGroups;
    IntArrayList* textureSetHalfSizes;
    // Not owned: the "Texture" entries of the channels preCachLwo selects,
    // inside textureLayerIndices, textureLayerInts and textureLayerImages;
    // nulled whenever those are released.
    ObjectArrayList<IntArrayList>* cachedLayerLists;
    IntArrayList* cachedLayerIndices;
    ObjectArrayList<SGIObject>* cachedTextures;
    ObjectArrayList<SGIObject>* cachedSecondTextures;
    ObjectArrayList<SGIObject>* cachedBumpTextures;
    ObjectArrayList<SGIObject>* cachedTransparencyTextures;
    // Owned: per UV map (by name) the first entry of each point, -1 none; an
    // index of the maps for the projection, dropped whenever maps are read.
    ObjectLinkedList<IntArrayList>* uvFirstEntries;

    // ---- The record (LwoLoader.cpp) ----

    // The three pointers are stored as they are and may be null.
    LwoLoader(ObjectLinkedList<SGI>* textureList, ObjectLinkedList<SGI>* secondTextureList,
              ScreenHandler* screenHandler);
    // Releases everything the model owns; no texture is deleted.
    ~LwoLoader();

    LwoLoader(const LwoLoader&) = delete;
    LwoLoader& operator=(const LwoLoader&) = delete;

    // Nulls the list pointers without releasing them: only for a record that
    // holds nothing yet (the constructor). On a loaded model it would leak.
    void reset();
    // Releases the lists before a load. mode 0 releases the whole model;
    // mode 2 keeps the geometry, collision lists, texture indices, colours and
    // texture coordinates; any other mode keeps the geometry and the
    // collision lists only.
    void remove(int mode);
    // Releases the texture-layer lists, boneWeights and modelTextures.
    void finalRemove();
    // Releases the texture-layer lists and modelTextures; the geometry stays.
    void clear();

    // Residency step: a state of 0 or 1 becomes 3 with preload, else 2 with
    // permanent, else 1; any other state stays.
    void loadLwo(bool permanent, bool preload);

    // Overwrites the first four vertices (where they exist) with a view-port
    // rectangle at z = depth.
    void setViewPort(int width, int height, float depth);

    // Members kept so that callers link; they return fixed values.
    int existElseLoadNewFormat(Binary* binary);
    int existElseLoadNewFormat(Binary* binary,
                               ObjectLinkedList<ObjectLinkedList<ObjectArrayList<SGIObject> > >* images,
                               ObjectLinkedList<ObjectLinkedList<ObjectArrayList<IntArrayList> > >* indices,
                               ObjectLinkedList<ObjectLinkedList<IntArrayList> >* ints);
    void existElseLoad() {}
    void computeTangentsMatricesForEachVertex() {}
    void reDirectVertices() {}
    void surfForward() { ++currentSurface; }
    void fix3dAcc() {}
    void getVerticesInVertexBufferXYZ(float*, float*, float*, int) {}
    void setVerticesInVertexBufferXYZ(float, float, float, int) {}
    int convertBinToBump(const String& path);
    void calculateTangent() {}

    // ---- Run-time geometry (LwoLoaderGeometry.cpp) ----
    // m is a 4x4 matrix of rows, translation in the fourth row; a point is
    // the row vector (x, y, z, 1) times m.

    // Load time, in this order: makeNormalsWithDistanceCollision right after
    // the geometry is read; after a full load initBackFaceCull,
    // initLightHandler, makeNormals.

    // New polygon normal, rotated normal and plane constant lists of n
    // entries; unit normals (b - a) x (c - b) and plane constants of the
    // object vertices. A degenerate triangle gets (0, 0, 0) and 0.
    void makeNormalsWithDistanceCollision(int n);
    // Once per load: caches firstU1..firstV3, makes the camera-space, bone,
    // visible and use-count lists (use counts 1) and the culling object. Does
    // nothing while the culling object exists, and builds nothing when a
    // corner index does not name a vertex.
    void initBackFaceCull();
    // Replaces lightHandler with a new one over the model's arrays: the
    // vertex, camera-space, bone, normal, corner, use-count and visible
    // lists, group 0 of the light colour and vertex normal lists, and the
    // intensity list. A missing list gives it a null pointer (the lighting
    // then does nothing); its vertex count is that of the shortest list it
    // is given, so it never reads past any of them.
    void initLightHandler();
    // Unit polygon normals of the object vertices, then the vertex normals of
    // every group.
    void makeNormals();
    // True when every corner index names a vertex of vertexX, vertexY and
    // vertexZ (false without those lists or the corner lists).
    bool cornersInRange();

    // Per frame (the item's draw).
    // transformed := vertex x m for the vertices whose use count is above 0;
    // the others keep their earlier values.
    void calculateRotation(const float m[4][4]);
    // transformed := vertex x m for every vertex.
    void calculateRotation2(const float m[4][4]);
    // transformed := bone-deformed vertex x m for every vertex.
    void calculateRotationBones(const float m[4][4]);
    // Unit polygon normals of the camera-space vertices into rotatedNormal.
    void makeNormalsForObjectNotProportional();
    // For every group: polygon normals times m's upper 3x3 into
    // rotatedNormal, then the group's vertex normals from them.
    void makeNormalsCalculated(const float m[4][4]);
    void makeNormalsCalculatedNotProportionalBones(const float m[4][4]);

    // Collision checks: collision vertices = object vertices scaled by
    // (sx, sy, sz) along the model's axes, then placed by m.
    void calcCollisionRotation(const float m[4][4], float sx, float sy, float sz);
    // The same, then the collision polygons' unit normals and plane constants.
    void calcCollisionRotationWithNormals(const float m[4][4], float sx, float sy, float sz);

    // Marks the model (loadLwo) and then every texture of modelTextures.
    void loadLwoAndTextures(bool permanent, bool preload);
    void loadTextures(bool permanent, bool preload);
    void loadTextures(ObjectLinkedList<SGIObject>* textures, bool permanent, bool preload);

    // Members with no caller in the player.
    void makeNormalsForObjectProportional();
    void makeNormalsForBonesObjectProportional();
    void makeNormalsCalculated();
    void makeVerticesNormals();
    // As makeNormalsWithDistanceCollision with normals left unnormalised,
    // plus the three blocks of work lists.
    void makeNormalsWithDistance(int n);
    // Vertex normals per texture: group t sums the normals of the polygons
    // whose textureIndex is t.
    void createNormalsForLayers();

    // ---- Loading from the model cache files (LwoLoaderCache.cpp,
    //      LwoLoaderBinaryCache.cpp) ----
    // The cache files of the object path <dir>/<name>.<ext> are
    //   <dir>/vertex/<name>.vertex    geometry only (load state 1, never drawn)
    //   <dir>/vertbin/<name>.vertbin  binary drawable model (state 2)
    //   <dir>/vertexe/<name>.vertexe  text drawable model (state 2); reading it
    //                                 writes the .vertbin for the next load
    // tried in that order. With no folder part they lie under the working
    // directory. A file whose counts promise more than it holds, or whose
    // corners do not all name a vertex, does not load; a damaged .vertbin
    // gives way to the .vertexe.

    // The model name of an object path: its file name (the text after its
    // last "/" or "\", all of it when it has neither) before its last ".",
    // kept whole when it has no "." ("Objects\cube" and "cube" give cube,
    // "a.b.lwo" gives a.b). The null text when the path ends in a separator
    // or its file name is "..": such a path names no model. Models are
    // kept in the engine's model list under it, and everything that looks a
    // model of a path up uses it, so the two keys always agree.
    static String modelNameOf(const String& path);
    // Stores path as sourcePath, then scanLwoFile(0) / scanLwoFile(mode).
    // Always 1: the outcome is modelLoadState.
    int scanLwoFile(const String& path);
    int scanLwoFile(const String& path, int mode);
    // Derives modelName and the cache paths from sourcePath, releases the
    // lists with remove(mode), then readVertexList(). Always 1.
    int scanLwoFile(int mode);
    // For a program that only looks at the caches: stores path as
    // sourcePath and derives modelName and the cache paths from it, as a
    // scan does; nothing is read, loaded or written.
    void takeCachePathsOf(const String& path);
    // What one cache file holds, found by reading it as a load would.
    struct CacheFileLook {
        // The triangles the model would hold if it were loaded from that
        // file alone; -1 when it does not load as a model or was not read.
        int triangles = -1;
        // Why the file could not be read to its end, when the reason is not
        // what it holds: the system's error number (no memory to hold its
        // bytes or its lists, no descriptor, no permission, ...); 0 when it
        // was read, or is missing or no regular file (it reads as missing).
        int readError = 0;
    };
    // Looks at file, one of the cache paths derived from sourcePath
    // (vertexPath, vertbinPath or vertexePath). Only reads; what was read
    // is let go before it returns, so looks at one file after another never
    // hold more than one file's bytes and lists at a time.
    CacheFileLook lookAtCacheFile(const String& file) const;
    // Loads the model from the first cache file that can be read. 1 when a
    // model was loaded; otherwise the file status of the last file tried (0
    // cannot be opened, 2 no path, 3 empty, unreadable or not a valid model),
    // with modelLoadState 0.
    int readVertexList();
    // readVertexList; with writeBinary false a .vertexe that is read writes
    // no .vertbin.
    int loadFromCacheFiles(bool writeBinary);
    // Reads the binary file at vertbinPath and assembles the model from it.
    // 1 when loaded; otherwise the file status (3 for a damaged file) and the
    // model is left as it was.
    int readBinList();
    // Writes content as the binary file at vertbinPath; the file status.
    int writeBinList(const ModelCacheContent& content);

    // ---- LightWave object importer (importer/LwoLoader*.cpp) ----
    // The importer fills a model from the chunks of a LightWave object file,
    // in the LWO2 layout or the older LWOB one. LwoChunkWalk loads the file
    // into lwoInput, calls init, sets lwo2Mode and offers each chunk to the
    // readers below in the order they need; then come the later steps
    // (fixPolygonSurfacesOrder, the polygon and point normals, the textures,
    // the texture coordinates and the corner colours) and saveVertexList,
    // which writes the text model cache.
    //
    // What the lists hold while a model is imported:
    //   surfaceNames        the SURF chunk names; position = surface number
    //   partNames           the SRFS/TAGS names; position = tag number
    //   layerNames          the texture layer names, in creation order
    //   modelTextures       one reference per texture the model uses
    //   textureIndex        per triangle its tag, then its surface number
    //   polygonSurface      per triangle the polygon it comes from (LWO2)
    //   polygonTag          per polygon its surface tag (LWO2)
    //   polygonColour       element "COLR": per surface 0xRRGGBB00, -1 none
    //   surfaceFlags        per surface 1 when smoothed
    //   surfaceTransparency, surfaceSpecular   first list: per surface
    //   surfaceProjections, textureAxis, textureWrapX, textureWrapY,
    //   textureParameter0 (wrap amount across), textureParameter1 (upward),
    //   textureCentre*, textureSize*, textureRotation*
    //                       per texture layer a list with a slot per surface
    //   imagePaths          the texture path of every image, in reading order
    //   imageNames          the base names of the CLIP images
    //   surfaceTextureLayers  per texture layer a slot per image: its texture
    //   surfaceImages       per texture layer: per surface its image, -1 none
    //   vmapFloats1, vmapFloats2, vmapInts1   UV maps: u, v, point
    //   vmapFloats3, vmapInts2                weight maps: weight, point
    //   vmapNames, vmapColours1, vmapColours2 colour maps: name, colour, point
    //   vmadNames, vmadFloats1, vmadFloats2, vmadInts1, vmadInts2
    //                       discontinuous UV maps: name, u, v, point, polygon
    //   rgbVmadNames, rgbVmadInts1..3   discontinuous colour maps: name,
    //                       colour, point, polygon
    //   vertexMapNames      per texture layer: per surface its UV map name
    //   surfaceVertexColours  first list: per surface its colour map name
    //   vertexPoints1..3    per point the unit x, y and z axes
    //   u1Layers..v3Layers  per texture layer u and v of each triangle corner
    //   colourMapRed, colourMapGreen, colourMapBlue   element "COLR": the
    //                       colour of each triangle's first, second, third
    //                       corner, -1 none
    //   textureLayerIndices, textureLayerInts, textureLayerImages
    //                       per surface channel its entries by kind; filled
    //                       by a caller, read by preCachLwo
    // Each map list holds one element "COLR", the list of the maps by name.
    // currentChannel is the texture layer the LWOB texture readers address
    // (0 colour, 1 bump), imageMapName the layer of the LWO2 block being
    // read, polygonCursor the next per-triangle slot of POLS, channelDefault
    // the pre-cache mode, and blockFlag, blockCount, textureMapFlag and
    // imageMapSeen what the block readers last saw.
    //
    // Every reader takes the chunk id and its payload size and returns 1 when
    // it read the chunk; 0 when the id is not its own, the layout is the
    // other one, or a list or index it needs is missing, and then it has read
    // nothing. Numbers are big-endian; a reader reads from where the caller
    // left lwoInput and never skips the pad byte after a chunk. Sizes that
    // promise more bytes than the file holds are cut to what it holds.

    // Creates the name lists and the map lists (each map list with its one
    // element "COLR"), releasing what the members held; no polygon is left
    // out yet (polygonsCutShort 0).
    void init();

    // Geometry.
    // Points: size / 12 of them, into vertexX..Z (and zeroed collision copies).
    int computeChunkPNTS(String& id, int size);
    // Polygons as triangle fans around their first point, into corner1..3,
    // with the surface (LWOB) or the polygon number (LWO2) of each. Only the
    // size bytes of the chunk are read: a polygon they end inside gives no
    // triangle, ends the reading and counts in polygonsCutShort.
    int computeChunkPOLS(String& id, int size);
    // Polygon tags: gives each triangle the tag of its polygon.
    int computeChunkPTAG(String& id, int size);
    // Surface names: counts them into surfaceCount and creates the
    // per-surface and per-layer lists.
    int computeChunkSRFSORTAGS(String& id, int size);
    // Turns the triangles' tag numbers into surface numbers (by name).
    // Runs once, after the last chunk.
    void fixPolygonSurfacesOrder();

    // Surface sub-chunks: colour, specularity, transparency, smoothing, and
    // the LWOB texture (type, centre, size, axis, wrap, image).
    int computeChunkCOLR(String& id, int size);
    int computeChunkSPEC(String& id, int size);
    int computeChunkTRAN(String& id, int size);
    int computeChunkVTRN(String& id, int size);
    int computeChunkFLAG(String& id, int size);
    int computeChunkSMAN(String& id, int size);
    int computeChunkCTEX(String& id, int size);
    int computeChunkBTEX(String& id, int size);
    int computeChunkTCTR(String& id, int size);
    int computeChunkTSIZ(String& id, int size);
    int computeChunkTFLG(String& id, int size);
    int computeChunkTWRP(String& id, int size);
    int computeChunkTFP0(String& id, int size);
    int computeChunkTFP1(String& id, int size);
    int computeChunkTIMG(String& id, int size);

    // Normals: per surface a normal per point (the normalised sum of the
    // unit normals of the surface's triangles at that point), after the
    // polygon normals; and per point the three unit axes.
    void createVertexNormals();
    void normaliseVectorForEachVertex();

    // The text model cache: mode 1 the geometry file (vertexPath), mode 2 the
    // full file (vertexePath). Nothing is written when a cache file of the
    // model already loads (it is then loaded), or for any other mode.
    void saveVertexList(int mode);
    // Writes the file of the mode without looking for an existing one;
    // returns the file status (1 written, 2 for a mode without a file). The
    // file takes its place whole or not at all.
    int writeVertexList(int mode);
    // The triangles the cache file would hold: those whose three corners are
    // points of the model.
    int cacheTriangleCount();
    // Adds to files the path of each texture that the full file's triangles
    // are drawn with, once each, in the order of the textures' numbers.
    void cacheTextureFiles(StringLinkedList& files);
    // Adds to files the path of each texture that the full file's triangles
    // would be drawn with but that the file cannot name (a path holding a
    // double quote, which the reader would not get back), once each, in slot
    // order: those triangles are written untextured, in their surface's
    // colour.
    void cacheTexturesLeftOut(StringLinkedList& files);
    // The text saveVertexList writes for the mode: a malloc'd buffer that
    // belongs to the caller, its length in *length; null for another mode.
    char* vertexListText(int mode, int* length);

    // Surface blocks (LWO2 textures) and the images ("CLIP"). A block's
    // header names its channel, the texture layer its values go to
    // (imageMapName); the values go to that layer's slot of currentSurface.
    int computeChunkBLOK(String& id, int size);
    int computeChunkTMAP(String& id, int size);
    int computeChunkIMAP(String& id, int size);
    int computeChunkPROJ(String& id, int size);
    int computeChunkAXIS(String& id, int size);
    int computeChunkIMAG(String& id, int size);
    int computeChunkWRPW(String& id, int size);
    int computeChunkWRPH(String& id, int size);
    int computeChunkCNTR(String& id, int size);
    int computeChunkSIZE(String& id, int size);
    int computeChunkROTA(String& id, int size);
    int computeChunkCLIP(String& id, int size);

    // Points the cached channel pointers at the "Texture" entries of the
    // channels that the pre-cache mode (channelDefault) selects.
    void preCachLwo();

    // Texture layers: creates the layer name with a slot per surface in every
    // per-layer list and a texture slot per image; 0 when it exists.
    int addTextureLayer(String name);
    // Finds or creates (without pixels) the texture of every image in
    // textureList and puts a reference to it in every layer's image slots.
    void setUpTextureSurfaces();
    // Reads a texture set from the int and string chunks of binary; 0 for
    // none. A texture path that leaves its folder (Loader::leavesItsFolder)
    // gets a record without a path, so it can never be loaded.
    int existElseLoad(Binary* binary);

    // Vertex maps: a top-level "VMAP" (UV, weight, colour and pick maps),
    // "VMAD" (per-polygon UV and colour maps), a surface's "VCOL" (the name
    // of its colour map), and a block's "VMAP" (the name of its UV map).
    int computeChunkVMAP2(String& id, int size);
    int computeChunkVMAD(String& id, int size);
    int computeChunkVCOL(String& id, int size);
    int computeChunkVMAP1(String& id, int size);

    // Corner colours (colourMapRed, colourMapGreen, colourMapBlue: the first,
    // second and third corner of each triangle; element "COLR", -1 none):
    // the surface colour of untextured surfaces of layer key, then the
    // colour maps of surfaces that name one.
    void calcColour(String key);
    // Colour maps named "<anything>_<surface>" onto that surface's corners.
    void calcVMAP(String key);
    // Per-polygon colour maps onto the corners of their polygon.
    void calcRGBVMAD();
    // Per-polygon UV maps over the texture coordinates of layer key; notes
    // its work in "Vmadishere.doc" and "map.doc" in the working directory.
    void calcVMAD(String key);
    // True when a surface of layer key names a UV map: only then does the
    // layer take per-polygon UV maps.
    bool layerNamesAUvMap(const String& key);

    // Texture coordinates: per texture layer, u and v of every triangle
    // corner by the projection of the triangle's surface (u1Layers..v3Layers).
    void calcTextureMapping();
    // u and v of corner (0..2) of triangle in layer key; untouched when the
    // layer has no projection for it.
    void calcUVForAVertices(int triangle, int corner, float* u, float* v, String key);
    // (x, y, z) turned by bank about Z, then pitch about X, then heading
    // about Y (degrees, converted with 3.14 / 180).
    void initRotate(float x, float y, float z, float heading, float pitch, float bank, float* outX, float* outY,
                    float* outZ);

private:
    // ---- Importer helpers (importer/LwoLoaderImportState.cpp) ----
    // The NUL-terminated name at the reader, then its pad byte when its
    // length is even; null when no byte is left. The text belongs to
    // lwoInput until its next word.
    char* readPaddedName();
    // A point or polygon index, unsigned: 2 bytes, or in LWO2 the 4-byte form
    // (first byte 0xFF, the low 24 bits). -1 when the data ends.
    int readIndex();
    // The same without moving the reader.
    int peekIndex();
    // size cut to the bytes left in lwoInput: never negative, never more than
    // the file holds past the reader.
    int availableBytes(int size);
    // A colour 0xRRGGBBAA from components 0..1: above 1 gives 255, below 0
    // (and NaN) 0, else the component times 255 truncated.
    static unsigned int packColour(float red, float green, float blue, float alpha);
    // True when id is the chunk name name.
    static bool chunkIs(const String& id, const char* name);
    // The texts of list in order, as a malloc'd array of count pointers into
    // the list's own texts (null for an empty one); valid while the list is
    // unchanged. The caller frees the array. Null without a list.
    static const char** textsOf(StringLinkedList* list, int* count);

    // An LWO2 surface float and its envelope into the first list's slot of
    // the current surface (importer/LwoLoaderSurfaceChunks.cpp).
    int readSurfaceValue(String& id, const char* name, ObjectLinkedList<FloatArrayList>* lists);
    // The LWOB texture readers that share a form:
    // the texture type of layer layer; three floats into the lists of the
    // current layer; one float into the list of the current layer.
    int readTextureType(String& id, const char* name, int layer);
    int readTextureVector(String& id, const char* name, ObjectLinkedList<FloatArrayList>* xs,
                          ObjectLinkedList<FloatArrayList>* ys, ObjectLinkedList<FloatArrayList>* zs);
    int readTextureParameter(String& id, const char* name, ObjectLinkedList<FloatArrayList>* lists);
    // "data/texturer/" + baseName + ".rgb"
    static String texturePathOf(const String& baseName);
    // The base name of an image file name: the text after its last "/" or
    // "\" (all of it when it has neither), before its last "." when it has
    // one; the null text when that leaves nothing or "..".
    static String imageBaseNameOf(const String& fileName);
    // Vertex maps (importer/LwoLoaderVertexMaps.cpp): the 4-byte map type
    // (false at the end of the data); the bytes of a map chunk of size after
    // its header; n entries of a map of kind into its arrays (null for the
    // fields it has not), read up to end and the arrays cut to the entries
    // read.
    bool readMapType(char type[5]);
    static int mapBytes(int size, const String& name);
    void readMapEntries(int kind, int n, int end, IntArrayList* points, IntArrayList* polygons, FloatArrayList* u,
                        FloatArrayList* v, IntArrayList* colours);
    // u and v of point in the UV map that surface names in layer key
    // (importer/LwoLoaderProjection.cpp); false when there is none.
    bool uvOfPoint(const String& key, int surface, int point, float* u, float* v);
    // The block readers that share a form (importer/LwoLoaderBlockChunks.cpp):
    // a float and its envelope, three floats (times scale) and their
    // envelope, into the current layer's lists at the current surface.
    int readBlockValue(String& id, const char* name, ObjectLinkedList<FloatArrayList>* lists);
    int readBlockVector(String& id, const char* name, ObjectLinkedList<FloatArrayList>* xs,
                        ObjectLinkedList<FloatArrayList>* ys, ObjectLinkedList<FloatArrayList>* zs, float scale);

    // modelName and the four cache paths of sourcePath.
    void deriveCachePaths();
    // Reads a text cache file held by input into content: the geometry part,
    // and with full the drawable part. False when the file does not hold what
    // its counts promise or a corner does not name a vertex.
    static bool readTextContent(StringInput& input, bool full, ModelCacheContent& content);
    // The same for a binary cache file: false for a damaged file.
    static bool readBinaryContent(Binary& binary, ModelCacheContent& content);
    // Builds the model from checked content, taking its lists over: the
    // geometry and plane constants, the collision lists in load state 1, and
    // in load state 2 everything a draw needs.
    void assembleFromCache(ModelCacheContent& content);
    // Registers the texture of path in secondTextureList (once per path) and
    // gives its position there; -1 without a list. A path that leaves its
    // folder (Loader::leavesItsFolder) is registered as a texture without
    // pixels, as a missing image is, and nothing is read or written for it.
    int textureListPosition(const String& path);
    // Drops the culling object and the lists sized by the previous load, so
    // nothing points into lists about to be replaced.
    void dropDrawState();
    // The residency rule shared by the model and its textures.
    static int steppedResidency(int state, bool permanent, bool preload);
    // True when the first entries of the three corner lists (as many as the
    // shortest holds) are all below limit.
    bool cornersBelow(int limit);
    // Polygon normals of (x, y, z) into (nx, ny, nz), when every list exists
    // and every corner names a vertex of x, y and z.
    void polygonNormalsOf(FloatArrayList* x, FloatArrayList* y, FloatArrayList* z,
                          FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz);
    // Vertex normals of group i from (nx, ny, nz), when the group's lists
    // exist and every corner names an entry of each.
    void vertexNormalsOfGroup(int i, FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz);
    int groupCount();
    // Plane constants and normals (b - a) x (c - b) of the triangles over the
    // vertex lists x, y, z into the given lists; unit normals when normalise.
    void planesOf(FloatArrayList* x, FloatArrayList* y, FloatArrayList* z, int vertexCount,
                  FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz, FloatArrayList* distance,
                  bool normalise);
};
