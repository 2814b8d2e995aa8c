#include "assets/Loader.h"

Loader::Loader() {}

Loader::~Loader() {}

int Loader::lwoLoad(String name) { return lwoLoad(name, 0); }

// The models go into the shared lists of the engine instance. The engine
// facade is not part of the build yet, so there is no engine with lists and
// every call answers -1, the answer for an engine without lists.
int Loader::lwoLoad(String, int) { return -1; }

void Loader::writeLwoName(String) {}
