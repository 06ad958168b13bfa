/*
 * Holds the one process-wide set of hooks, built on first use.
 */
#include "app/AppHooks.h"

namespace uc {

AppHooks& AppHooks::Instance() {
  static AppHooks h;
  return h;
}

}  // namespace uc
