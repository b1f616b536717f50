#include "config/ConfigurationDialog.h"

namespace wendmark {

// The install methods are not built yet: the button does nothing until they
// are. Their module replaces this definition.
void RunInstallMethod(App&, int) {}

}  // namespace wendmark
