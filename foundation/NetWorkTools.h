#pragma once

// Network helper whose operations return fixed results: the system opens no
// socket and sends or receives nothing.
class NetWorkTools {
public:
    NetWorkTools() {}
    ~NetWorkTools() {}

    int sendData(int socket, char* bytes, int len, int blockSize);
    char* recieveData(int socket, int blockSize, int len);
    char* recieveHttpData(int socket, int a, int blockSize, int* split, int* len);
    char* recieveClientHttpData(int socket, int a, int blockSize, int* split, int* len);
    void clearInternBuffer(char* bytes, int len);
};
