#pragma once

// A fixed array of floats with a cursor: the renderer's and the models'
// working arrays (coordinates, normals, texture coordinates, light values).
// Reads outside the array give 0.0 and writes outside it are ignored.
//
// The element access below runs per vertex and per triangle, so it is inline
// and tests one unsigned range: a negative index wraps above any size. That
// single test also covers a missing array because this class never leaves
// size above 0 without data. Callers may lower size directly (to drop slots
// they filled too many of) but must never raise it.
class FloatArrayList {
public:
    float* data;      // malloc'd, owned; null when the list has no array
    int size;         // slots in use; the allocation may be larger
    int internIndex;  // the cursor

    FloatArrayList();
    // n slots of 0.0. A size of 0 or less, or one that cannot be allocated
    // (sizes come from cache files), gives a list of no slots.
    explicit FloatArrayList(int n);
    ~FloatArrayList();

    FloatArrayList(const FloatArrayList&) = delete;
    FloatArrayList& operator=(const FloatArrayList&) = delete;

    float getFloat(int index) const {
        return static_cast<unsigned>(index) < static_cast<unsigned>(size) ? data[index] : 0.0f;
    }
    // The value comes first, the position second.
    void setFloat(float value, int index) {
        if (static_cast<unsigned>(index) < static_cast<unsigned>(size)) data[index] = value;
    }

    float getFloat() const { return getFloat(internIndex); }
    void setFloat(float value) { setFloat(value, internIndex); }

    int getInternIndex() const { return internIndex; }
    void resetInternIndex() { internIndex = 0; }
    // Stops at the last slot, so a reader counts its own steps.
    void internIndexForward() {
        if (internIndex >= 0 && internIndex + 1 < size) ++internIndex;
    }

    void clearBuffer(float value);

    // Appends one slot holding value (a new array one slot longer); the
    // cursor stays. Out of memory leaves the list unchanged.
    void addLast(float value);
    // Shifts the slots after index down by one; the array is not shrunk.
    void removeFloat(int index);

    // A new list (owned by the caller) with the same values, cursor at 0.
    FloatArrayList* clone();

    // These leave the values where they are: float arrays have no sort.
    void sortSmallestOrder();
    void sortLargestOrder();
};
