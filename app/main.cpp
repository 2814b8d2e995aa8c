#include "app/main.h"

#include <stdarg.h>
#include <string.h>

#include "app/MpegDecoder.h"
#include "foundation/RegularFile.h"

extern const char veltoVersionTag[] = "$VER: VELTO 1.0 (23.03.2008)";

int output = 1;
int noout = 1;
int filespec = 0;
int useprog = 0;
int repeat = 0;
int quit = 0;
char infile[pathSize];
char prog[pathSize];
char fname[pathSize];
FILE* fp = nullptr;
FILE* fil = nullptr;
void* smr = nullptr;
TaskRecord* ThisTask = nullptr;
signed char OldPri = 0;
void* AslBase = nullptr;
void* IAsl = nullptr;
short snd_eof = 0;
int PlayFreq = 0;

namespace {

const int requesterLibraryVersion = 36;
const int playingPriority = 5;

long filesize = 0;
// Set once main2 has raised the task's priority, so main2Exit restores only
// a priority it changed.
bool priorityRaised = false;

// Copies path into a buffer of pathSize bytes; a path that does not fit
// leaves the buffer empty instead of naming another, shorter path.
void copyPath(char* target, const char* path) {
    if (strlen(path) < static_cast<size_t>(pathSize)) {
        strcpy(target, path);
    } else {
        target[0] = '\0';
    }
}

void readArguments(int argc, char** argv) {
    filespec = 0;
    output = 1;
    if (argc <= 1 || argv[1] == nullptr) return;
    if (strstr(argv[1], "-quiet") != nullptr) {
        output = 0;
    } else if (strcmp(argv[1], "-program") == 0) {
        useprog = 1;
        if (argc != 2 && argv[2] != nullptr) {
            copyPath(prog, argv[2]);
            useprog = 2;
        }
    } else {
        copyPath(infile, argv[1]);
        filespec = 1;
    }
}

void setDecoderOptions() {
    A_SET_VOLUME = -1;
    A_WRITE_TO_FILE = 1;
    A_DOWNMIX = 0;
    A_DUMP_BINARY = 0;
    A_QUIET = 0;
    A_FORMAT_WAVE = 0;
    A_SHOW_CNT = 0;
    A_SHOW_TIME = 1;
    A_AUDIO_PLAY = 0;
    A_MSG_STDOUT = 0;
}

// The requester and play-list modes start by asking for a file requester.
// This platform has none, so they end here with the message for that case.
int requesterModes() {
    smr = AllocAslRequest(0, nullptr);
    if (smr == nullptr) puts("Could not allocate File-Requester!");
    return 0;
}

// Opens the file once as a test; only a file that opens is played.
int playSingleFile(const char* requested) {
    fp = infile[0] != '\0' ? RegularFile::openForReading(infile) : nullptr;
    if (fp == nullptr) {
        printf("Could not open file %s!\n", requested);
        return 0;
    }
    fclose(fp);
    fp = nullptr;
    play(infile, nullptr);
    return 0;
}

// Header, CRC and frame: 0 when the frame was decoded (or its layer is
// neither II nor III), -1 otherwise; headerFailed tells which step failed.
int decodeNextFrame(bool* headerFailed) {
    int code = gethdr(&header);
    if (code != 0) {
        report_header_error(code);
        *headerFailed = true;
        return -1;
    }
    if (header.protection_bit == 0) getcrc();
    int result = 0;
    if (header.layer == 1) {
        result = layer3_frame(&header, 0);
    } else if (header.layer == 2) {
        result = layer2_frame(&header, 0);
    }
    if (result == 0) return 0;
    if (output) fputs(" error. blip.\n", stderr);
    return -1;
}

}  // namespace

int main2(int argc, char** argv) {
    if (argc > 1 && argv[1] != nullptr) {
        // The music thread prints this while the main thread prints its
        // scene-loading lines: holding the stream keeps the path and its line
        // end together.
        flockfile(stdout);
        fputs(argv[1], stdout);
        fputc('\n', stdout);
        fflush(stdout);
        funlockfile(stdout);
    }
    AslBase = OpenLibrary("asl.library", requesterLibraryVersion);
    if (AslBase == nullptr) {
        puts("Could not open asl.library!");
        return 1;
    }
    IAsl = GetInterface(AslBase, "main", 1);
    if (IAsl == nullptr) {
        puts("ASLBase failed!");
        return 1;
    }
    readArguments(argc, argv);
    ThisTask = FindTask(nullptr);
    if (!InitAHIDevice(0, 4)) {
        fputs("\nError: Can't open AHI V4\n\n", stderr);
        return 1;
    }
    useAHIRequests();
    if (!allocatePlayBuffers()) {
        fputs("\nError: Out of memory for playback buffers\n\n", stderr);
        return 5;
    }
    setDecoderOptions();
    initialise_decoder();
    if (argc < 2 || filespec == 0) return requesterModes();
    resetPlayBuffers();
    OldPri = SetTaskPri(ThisTask, playingPriority);
    priorityRaised = true;
    return playSingleFile(argv[1]);
}

void play(const char* in, const char* out) {
    if (strcmp(in, "-") == 0) {
        in_file = stdin;
    } else {
        // Only a regular file is played: a fifo without a writer would hold
        // the music thread in its open for ever.
        in_file = RegularFile::openForReading(in);
        if (in_file == nullptr) {
            fprintf(stderr, "Could not open file: %s\n", in);
            return;
        }
        filesize = fileSizeOf(in);
    }
    if (out != nullptr) {
        if (strcmp(out, "-") == 0) {
            out_file = stdout;
            noout = 1;
        } else {
            out_file = fopen(out, "wb");
            if (out_file == nullptr) {
                fprintf(stderr, "Could not write to file: %s\n", out);
                return;
            }
            noout = 0;
        }
    }
    decodeMPEG();
}

int decodeMPEG() {
    initialise_globals();
    bool headerFailed = false;
    if (decodeNextFrame(&headerFailed) != 0) return -1;
    PlayFreq = t_sampling_frequency[header.ID * 3 + header.sampling_frequency];
    return 0;
}

int decodeMPEGLoop() {
    if (snd_eof) return -1;
    bool headerFailed = false;
    if (decodeNextFrame(&headerFailed) == 0) return 0;
    if (headerFailed) snd_eof = 1;
    return -1;
}

void report_header_error(int code) {
    if (!output) return;
    switch (code) {
    case headerReadError:
        fputs("error reading mpeg bitstream. exiting.\n", stderr);
        break;
    case headerMpeg25:
        fputs("this is a file in MPEG 2.5 format, which is not defined\n", stderr);
        fputs("by ISO/MPEG. It is \"a special Fraunhofer format\".\n", stderr);
        fputs("amp does not support this format. sorry.\n", stderr);
        break;
    case headerLayer1:
        fputs("ISO/MPEG layer 1 is not supported by amp (yet).\n", stderr);
        break;
    case headerFreeFormat:
        fputs("free format bitstreams are not supported. sorry.\n", stderr);
        break;
    case headerOutOfSync:
        fputs("oops, we're out of sync.\n", stderr);
        break;
    default:
        break;
    }
}

void statusDisplay(AUDIO_HEADER* h, int frame) {
    if (!output || !(A_SHOW_CNT || A_SHOW_TIME)) return;
    if (frame % 40 == 0) fputc('\r', stderr);
    if (A_SHOW_CNT && frame % 10 == 0) fprintf(stderr, "Frame { %d } ", frame);
    if (A_SHOW_TIME && frame % 40 == 0 && h != nullptr && h->ID >= 0 && h->ID <= 1 &&
        h->sampling_frequency >= 0 && h->sampling_frequency <= 2) {
        long long seconds = static_cast<long long>(frame) * 1152 /
                            t_sampling_frequency[h->ID * 3 + h->sampling_frequency];
        fprintf(stderr, "Time [%lld:%02lld]", seconds / 60, seconds % 60);
    }
    fflush(stderr);
}

void initialise_globals() {
    nch = 0;
    MpegDecoder::getInstance()->restart();
}

void initialise_decoder() {
    premultiply();
    imdct_init();
    calculate_t43();
}

void playExit() {
    MpegDecoder::getInstance()->release();
    if (in_file != nullptr && in_file != stdin) fclose(in_file);
    in_file = nullptr;
    if (A_AUDIO_PLAY == 0 && noout == 0 && out_file != nullptr) {
        fclose(out_file);
        out_file = nullptr;
    }
    if (output) fputc('\n', stderr);
}

void main2Exit() {
    snd_eof = 0;
    if (priorityRaised) SetTaskPri(ThisTask, OldPri);
    priorityRaised = false;
    if (fil != nullptr) fclose(fil);
    fil = nullptr;
    stopPlayback();
    freePlayBuffers();
    CloseAHIDevice();
    if (smr != nullptr) FreeAslRequest(smr);
    smr = nullptr;
    if (AslBase != nullptr) CloseLibrary(AslBase);
    AslBase = nullptr;
    IAsl = nullptr;
}

void die(const char*, ...) {}
