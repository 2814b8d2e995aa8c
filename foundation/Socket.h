#pragma once

#include "foundation/String.h"

// A network endpoint whose operations all return fixed results: the system
// uses no network, so no socket is ever opened and nothing is sent or
// received. Only setUpDone and internBuffer are ever read or changed.
class Socket {
public:
    int socketHandle;
    int spareA;
    int firstCount;
    String* label;  // owned
    int bufferSize;
    int secondCount;
    unsigned char setUpDone;
    int spareB;
    char* internBuffer;  // malloc'd when set; freed by the destructor
    int secondHandle;

    Socket();
    ~Socket();

    void setupWSA();
    int setUpListener(int port);
    int acceptConnections();
    int closeConnection();
    int closeConnection(int socket);
    int setUpAConnection(const char* host, int port);
    int makeConnection();
    int recieveData(int socket);
    char* getInternBuffer();

private:
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
};
