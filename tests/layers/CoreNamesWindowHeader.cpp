// Compiled with the core library's include paths only: this must fail,
// because the windows are not the core's to know.
#include "ui/MainWindow.h"
