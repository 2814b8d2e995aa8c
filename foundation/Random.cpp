/*
 * The constructor draws the value once: rand() 17 with n 6 gives 5.
 */
#include "foundation/Random.h"

#include <cstdlib>

Random::Random(int n) : value(n > 0 ? rand() % n : 0) {}

Random::~Random() {}
