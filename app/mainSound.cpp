/*
 * Double-buffered sound output for the decoder. InitAHIDevice opens the device with two requests,
 * and useAHIRequests ties one to each play buffer; allocatePlayBuffers and resetPlayBuffers
 * prepare the buffers. printout then copies each decoded block into the current buffer and submits
 * it once full. stopPlayback, freePlayBuffers and CloseAHIDevice undo these steps at the end.
 */
#include <string.h>

#include "app/MpegDecoder.h"
#include "app/main.h"

AudioDevice* AHIDevice = nullptr;
AudioRequest* AHIReq = nullptr;
AudioRequest* AHIReq2 = nullptr;
AudioRequest* AHIReqs[2] = {nullptr, nullptr};
unsigned char* PlayBuffer[2] = {nullptr, nullptr};
int Buffer = 0;
unsigned char* BufferPointer = nullptr;
int BufferFill = 0;
int PlayCnt = 0;

// The request handed over before the current one. It stays in this file: a
// global of this name would take the place of the C library's link().
static AudioRequest* link = nullptr;

namespace {

const unsigned long playBufferFlags = 0;

void fillRequest(AudioRequest* request, unsigned char* data) {
    request->command = AudioRequest::commandWrite;
    request->flags = 0;
    request->data = data;
    request->length = playBufferSize;
    request->offset = 0;
    // The sample type follows nch when the buffer is handed over, and the rate is the first
    // frame's PlayFreq.
    request->type = nch == 2 ? AudioRequest::typeStereo16 : AudioRequest::typeMono16;
    request->frequency = static_cast<unsigned long>(PlayFreq);
    request->volume = AudioRequest::fullVolume;
    request->position = AudioRequest::centrePosition;
    // Each request carries the one handed over before it, which is null for the first.
    request->link = link;
}

void abortAndWait(AudioRequest* request) {
    AHIDevice->abort(request);
    AHIDevice->wait(request);
}

}  // namespace

int InitAHIDevice(unsigned long unit, unsigned long version) {
    if (AHIDevice != nullptr) CloseAHIDevice();
    AHIReq = new AudioRequest();
    AHIReq->version = static_cast<unsigned short>(version);
    AHIDevice = new AudioDevice();
    // A device that fails to open is deleted here, so CloseAHIDevice below only deletes the
    // request.
    if (!AHIDevice->open(unit, AHIReq->version)) {
        delete AHIDevice;
        AHIDevice = nullptr;
    }
    if (AHIDevice != nullptr) {
        AHIReq2 = new AudioRequest(*AHIReq);
        return 1;
    }
    CloseAHIDevice();
    return 0;
}

void CloseAHIDevice() {
    if (AHIDevice != nullptr) {
        AHIDevice->close();
        delete AHIDevice;
        AHIDevice = nullptr;
    }
    delete AHIReq;
    AHIReq = nullptr;
    delete AHIReq2;
    AHIReq2 = nullptr;
    AHIReqs[0] = nullptr;
    AHIReqs[1] = nullptr;
    link = nullptr;
}

void printout() {
    if (BufferPointer == nullptr || AHIDevice == nullptr || AHIReqs[Buffer] == nullptr) return;
    // Each sample is 16-bit: stereo takes 4 bytes per sample and mono 2.
    int blockBytes = nch == 2 ? 4 * samplesPerBlock : 2 * samplesPerBlock;
    memcpy(BufferPointer, sample_buffer, blockBytes);
    BufferPointer += blockBytes;
    BufferFill += blockBytes;
    if (BufferFill < playBufferSize) return;

    AudioRequest* request = AHIReqs[Buffer];
    fillRequest(request, PlayBuffer[Buffer]);
    AHIDevice->submit(request);
    PlayCnt++;
    // Waiting on the previous request keeps at most two with the device. The buffer refilled next,
    // after the toggle, is the one that request carried, so it has been played.
    if (link != nullptr) AHIDevice->wait(link);
    link = request;
    Buffer ^= 1;
    BufferPointer = PlayBuffer[Buffer];
    BufferFill = 0;
}

void useAHIRequests() {
    AHIReqs[0] = AHIReq;
    AHIReqs[1] = AHIReq2;
    link = nullptr;
}

int allocatePlayBuffers() {
    PlayBuffer[0] = static_cast<unsigned char*>(AllocVec(playBufferSize, playBufferFlags));
    PlayBuffer[1] = static_cast<unsigned char*>(AllocVec(playBufferSize, playBufferFlags));
    if (PlayBuffer[0] != nullptr && PlayBuffer[1] != nullptr) return 1;
    // If only one buffer was allocated, it is released again, leaving both pointers null.
    freePlayBuffers();
    return 0;
}

void resetPlayBuffers() {
    Buffer = 0;
    BufferPointer = PlayBuffer[0];
    BufferFill = 0;
    PlayCnt = 0;
}

void stopPlayback() {
    if (AHIDevice != nullptr && PlayCnt > 0) {
        // Buffer ^ 1 holds the last request submitted. Buffer's own request was submitted only if
        // at least two were.
        abortAndWait(AHIReqs[Buffer ^ 1]);
        if (PlayCnt > 1) abortAndWait(AHIReqs[Buffer]);
    }
    PlayCnt = 0;
}

void freePlayBuffers() {
    FreeVec(PlayBuffer[0]);
    FreeVec(PlayBuffer[1]);
    PlayBuffer[0] = nullptr;
    PlayBuffer[1] = nullptr;
    BufferPointer = nullptr;
    BufferFill = 0;
}
