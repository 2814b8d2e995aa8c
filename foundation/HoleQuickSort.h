#pragma once

// The in-place quicksort behind every list and array sort. Sequence adapts
// one container and one order; it provides
//   get(i)                      the value at position i,
//   set(value, i)               stores value at position i,
//   belongsAfter(v, pivot)      v must end up after the pivot,
//   belongsBefore(v, pivot)     v must end up before the pivot.
// Positions lo..hi are inclusive.
template <typename Sequence>
class HoleQuickSort {
public:
    // Hole scheme with the last element as pivot: the hole starts at hi; a
    // scan from the left moves the first value that belongs after the pivot
    // into the hole, then a scan from the right fills the new hole with the
    // first value that belongs before it, until the two scans meet. The
    // pivot goes into the last hole; returns its position.
    static int partition(Sequence& s, int lo, int hi) {
        auto pivot = s.get(hi);
        int i = lo - 1;
        int j = hi;
        for (;;) {
            // The hole is at j.
            for (;;) {
                ++i;
                if (i == j) {
                    s.set(pivot, i);
                    return i;
                }
                if (s.belongsAfter(s.get(i), pivot)) {
                    s.set(s.get(i), j);
                    break;
                }
            }
            // The hole is at i.
            for (;;) {
                --j;
                if (j == i) {
                    s.set(pivot, i);
                    return i;
                }
                if (s.belongsBefore(s.get(j), pivot)) {
                    s.set(s.get(j), i);
                    break;
                }
            }
        }
    }

    // Recurses into the smaller part and loops over the larger one, so the
    // depth stays logarithmic even on sorted or all-equal input, where the
    // last-element pivot splits off one element at a time. The ranges are
    // disjoint, so the order they are done in does not change the result.
    static void sort(Sequence& s, int lo, int hi) {
        while (lo < hi) {
            int k = partition(s, lo, hi);
            if (k - lo < hi - k) {
                sort(s, lo, k - 1);
                lo = k + 1;
            } else {
                sort(s, k + 1, hi);
                hi = k - 1;
            }
        }
    }
};
