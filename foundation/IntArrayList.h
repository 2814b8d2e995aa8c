#pragma once

// A fixed array of ints with a cursor: the renderer's and the models' working
// arrays (coordinates, corner indices, flags, scratch lists). Reads outside
// the array give 0 and writes outside it are ignored.
//
// The element access below runs per vertex and per triangle, so it is inline
// and tests one unsigned range: a negative index wraps above any size. That
// single test also covers a missing array because this class never leaves
// size above 0 without data. Callers may lower size directly (to drop slots
// they filled too many of) but must never raise it.
class IntArrayList {
public:
    int* data;        // malloc'd, owned; null when the list has no array
    int size;         // slots in use; the allocation may be larger
    int internIndex;  // the cursor

    IntArrayList();
    // n zeroed slots. A size of 0 or less, or one that cannot be allocated
    // (sizes come from cache files), gives a list of no slots.
    explicit IntArrayList(int n);
    ~IntArrayList();

    IntArrayList(const IntArrayList&) = delete;
    IntArrayList& operator=(const IntArrayList&) = delete;

    int getInt(int index) const {
        return static_cast<unsigned>(index) < static_cast<unsigned>(size) ? data[index] : 0;
    }
    // The value comes first, the position second.
    void setInt(int value, int index) {
        if (static_cast<unsigned>(index) < static_cast<unsigned>(size)) data[index] = value;
    }

    int getInt() const { return getInt(internIndex); }
    void setInt(int value) { setInt(value, internIndex); }

    int getInternIndex() const { return internIndex; }
    void resetInternIndex() { internIndex = 0; }
    // Stops at the last slot, so a reader counts its own steps.
    void internIndexForward() {
        if (internIndex >= 0 && internIndex + 1 < size) ++internIndex;
    }

    void clearBuffer(int value);

    // Appends one slot holding value (a new array one slot longer); the
    // cursor stays. Out of memory leaves the list unchanged.
    void addLast(int value);
    // Shifts the slots after index down by one; the array is not shrunk.
    void removeInt(int index);

    // A new list (owned by the caller) with the same values, cursor at 0.
    IntArrayList* clone();

    void sortSmallestOrder();
    void sortLargestOrder();
};
