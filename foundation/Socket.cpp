/*
 * A Socket starts with both handles at -1, a bufferSize of 1024, an empty owned label and no
 * internBuffer. The destructor releases label and internBuffer; the connection calls only return
 * their fixed values.
 */
#include "foundation/Socket.h"

#include <cstdlib>

Socket::Socket()
    : socketHandle(-1),
      spareA(0),
      firstCount(0),
      label(new String()),
      bufferSize(1024),
      secondCount(0),
      setUpDone(0),
      spareB(0),
      internBuffer(nullptr),
      secondHandle(-1) {}

Socket::~Socket() {
    delete label;
    free(internBuffer);
}

// Only turns setUpDone from 0 to 1; later calls change nothing.
void Socket::setupWSA() {
    if (setUpDone == 0) setUpDone = 1;
}

int Socket::setUpListener(int) { return 0; }

int Socket::acceptConnections() { return 0; }

int Socket::closeConnection() { return 1; }

int Socket::closeConnection(int) { return 1; }

int Socket::setUpAConnection(const char*, int) { return 0; }

int Socket::makeConnection() { return 0; }

int Socket::recieveData(int) { return 0; }

char* Socket::getInternBuffer() { return internBuffer; }
