#pragma once

#include "foundation/FloatArrayList.h"
#include "foundation/ObjectArrayList.h"

// One triangle in camera space as the clipper carries it: the x, y and z of
// its three corners plus per-corner channels (texture coordinates, light
// intensity, light colours) that are interpolated with the corners whenever
// the triangle is clipped. Each list holds three values, one per corner.
// The clipper owns a pool of these and reuses them for every triangle; the
// channel mappers read the channel lists of the last clipped record.
class TMapareData {
public:
    FloatArrayList* cornerX;
    FloatArrayList* cornerY;
    FloatArrayList* cornerZ;
    ObjectArrayList<FloatArrayList>* channels;  // channelCount lists of three values
    int channelCount;
    int inUse;            // 1 while the record holds a piece of the current clip
    int clippedThisPass;  // 1 once clipped or created in the plane pass in progress
    int clipKind;         // -1 built, 1 corners moved onto a plane, 2 split in two
    int clipPlane;        // -1 built, 10 near, 11 far, 0 to 3 the side planes
    int index;            // position in the clipper's pool

    TMapareData(int index, int channelCount);
    // A record with the corners and the channels of source (those below
    // channelCount that source has); flags as a new record, index -1.
    TMapareData(TMapareData* source, int channelCount);
    ~TMapareData();

    TMapareData(const TMapareData&) = delete;
    TMapareData& operator=(const TMapareData&) = delete;

    // Copies the corners, then every channel below count that both records
    // have. The flags and the index stay as they are.
    void copy(TMapareData* source, int count);

    // The three values of channel i, or null when the record has no such
    // channel. The clipper interpolates through these on its hot path.
    float* channelValues(int i) const {
        FloatArrayList* list = channels->getObject(i);
        return list != nullptr && list->size >= 3 ? list->data : nullptr;
    }

private:
    void createLists(int channelCount);
};
