// The demo player: plays the demo under "data/" of the working directory.
//     demoplayer [-full] [-fps]
#include "app/motor.h"

int main(int argc, char** argv) { return motorMain(argc, argv); }
