// Compiled with the core library's include paths only: this must fail,
// because the core is QtCore alone.
#include <QWidget>
