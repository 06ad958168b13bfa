#include "engine/TypeRegistry.h"

namespace uc {

void RegisterRun() {
  // Behaviours join as their sources land; the header set is public first so other folders can build against it.
}

}  // namespace uc
