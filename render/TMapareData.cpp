/*
 * Builds, clones and copies the clipper's triangle records. Each record owns three corner lists
 * and a list of channel lists, all holding three floats. createLists allocates them for both
 * constructors, and the destructor deletes the corner lists and the channel container.
 */
#include "render/TMapareData.h"

namespace {

void copyThree(FloatArrayList* destination, const FloatArrayList* source) {
    for (int k = 0; k < 3; ++k) destination->setFloat(source->getFloat(k), k);
}

}  // namespace

void TMapareData::createLists(int count) {
    cornerX = new FloatArrayList(3);
    cornerY = new FloatArrayList(3);
    cornerZ = new FloatArrayList(3);
    channelCount = count;
    channels = new ObjectArrayList<FloatArrayList>(count);
    // The loop runs to channels->size, and every slot up to it gets a new three-value list of its
    // own.
    for (int i = 0; i < channels->size; ++i) channels->setObject(new FloatArrayList(3), i);
}

TMapareData::TMapareData(int index, int channelCount)
    : inUse(0), clippedThisPass(0), clipKind(-1), clipPlane(-1), index(index) {
    createLists(channelCount);
}

TMapareData::TMapareData(TMapareData* source, int channelCount)
    : inUse(0), clippedThisPass(0), clipKind(-1), clipPlane(-1), index(-1) {
    createLists(channelCount);
    for (int i = 0; i < channels->size; ++i) {
        FloatArrayList* from = source->channels->getObject(i);
        // A slot that source leaves null is skipped, so that channel keeps the values a new list
        // starts with.
        if (from != nullptr) copyThree(channels->getObject(i), from);
    }
    copyThree(cornerX, source->cornerX);
    copyThree(cornerY, source->cornerY);
    copyThree(cornerZ, source->cornerZ);
}

TMapareData::~TMapareData() {
    delete cornerX;
    delete cornerY;
    delete cornerZ;
    delete channels;
}

void TMapareData::copy(TMapareData* source, int count) {
    copyThree(cornerX, source->cornerX);
    copyThree(cornerY, source->cornerY);
    copyThree(cornerZ, source->cornerZ);
    // Only channels both records have; a count beyond them changes nothing.
    const int shared = count < channels->size ? count : channels->size;
    // With count 5 and a record holding 3 channels, shared is 3 and only channels 0 to 2 are
    // copied.
    for (int i = 0; i < shared; ++i) {
        FloatArrayList* from = source->channels->getObject(i);
        FloatArrayList* to = channels->getObject(i);
        // A null list on either side skips only that channel; the rest are still copied.
        if (from == nullptr || to == nullptr) continue;
        copyThree(to, from);
    }
}
