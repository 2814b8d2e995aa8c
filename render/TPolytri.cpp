/*
 * Keeps one shared TPolytri, made on first use and forgotten when that instance is destroyed.
 */
#include "render/TPolytri.h"

static TPolytri* tpolytri = nullptr;

TPolytri::~TPolytri() {
    if (tpolytri == this) tpolytri = nullptr;
}

TPolytri* TPolytri::getInstance() {
    if (tpolytri == nullptr) tpolytri = new TPolytri();
    return tpolytri;
}
