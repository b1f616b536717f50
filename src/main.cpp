/*
 * Hands the command line to QuietMain and returns its result as the exit code.
 */
#include "startup/QuietStartup.h"

int main(int argc, char** argv) {
    return wendmark::QuietMain(argc, argv);
}
