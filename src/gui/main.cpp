#include "startup/Startup.h"

int main(int argc, char** argv) {
    return wendmark::Main(argc, argv);
}
