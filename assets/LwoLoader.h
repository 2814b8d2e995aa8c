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
    // Colour lists of the importer's colour pass.
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* colourMapRed;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* colourMapGreen;
    ObjectLinkedList<ObjectLinkedList<IntArrayList> >* colourMapBlue;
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
    String imageMapName;
    // The draw's look-up of texture indices: secondTextureList by position,
    // brought up to date by the draw before it reads it.
    TextureTable drawTextures;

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

    // The model name of an object path: the text after the last "/", cut
    // before the last "." (the null text when either is missing). Models are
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
    // Loads the model from the first cache file that can be read. 1 when a
    // model was loaded; otherwise the file status of the last file tried (0
    // cannot be opened, 2 no path, 3 empty, unreadable or not a valid model),
    // with modelLoadState 0.
    int readVertexList();
    // Reads the binary file at vertbinPath and assembles the model from it.
    // 1 when loaded; otherwise the file status (3 for a damaged file) and the
    // model is left as it was.
    int readBinList();
    // Writes content as the binary file at vertbinPath; the file status.
    int writeBinList(const ModelCacheContent& content);

private:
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
    // gives its position there; -1 without a list.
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
