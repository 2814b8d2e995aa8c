/*
 * Every operation ignores its arguments: sending reports 1, each receive gives null, and clearing
 * the buffer does nothing.
 */
#include "foundation/NetWorkTools.h"

int NetWorkTools::sendData(int, char*, int, int) { return 1; }

char* NetWorkTools::recieveData(int, int, int) { return nullptr; }

char* NetWorkTools::recieveHttpData(int, int, int, int*, int*) { return nullptr; }

char* NetWorkTools::recieveClientHttpData(int, int, int, int*, int*) { return nullptr; }

void NetWorkTools::clearInternBuffer(char*, int) {}
