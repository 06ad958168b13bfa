#include <functional>
#include <vector>

namespace uc {

void RegisterPhysicsTypes();
void RegisterAdTypes();
void RegisterRenderTypes();
void RegisterAudioTypes();
void RegisterAnimationTypes();
void RegisterNavigationTypes();

namespace {
std::vector<void (*)()>& ExtraRegistrations() {
  static std::vector<void (*)()> v;
  return v;
}
}  // namespace

/// Engine modules outside the core (presentation, audio, navigation) add their component
/// registrations here so that every Engine knows them.
void AddEngineRegistration(void (*fn)()) { ExtraRegistrations().push_back(fn); }

void RegisterEngineTypes() {
  RegisterPhysicsTypes();
  RegisterAdTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterAnimationTypes();
  RegisterNavigationTypes();
  for (auto fn : ExtraRegistrations()) fn();
}

}  // namespace uc
