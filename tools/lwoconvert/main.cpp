// lwoconvert: converts a LightWave object file into the model cache the
// player reads (see importer/LwoConvert.h).
#include "importer/LwoConvert.h"

int main(int argc, char** argv) {
    return LwoConvert::run(argc, argv);
}
