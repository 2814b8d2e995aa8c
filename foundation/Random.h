#pragma once

// One pseudo-random number in 0..n-1, drawn when the object is made from the
// C library generator. The generator is never seeded, so every run draws the
// same sequence.
class Random {
public:
    int value;

    // value = rand() % n; 0 when n is 0 or less.
    explicit Random(int n);
    ~Random();
};
