namespace uc {

void RegisterPhysicsTypes();
void RegisterAdTypes();
void RegisterRenderTypes();
void RegisterAudioTypes();
void RegisterAnimationTypes();
void RegisterNavigationTypes();
void RegisterSceneLoaderTypes();

/// Every engine component type, registered before any data loads.

void RegisterEngineTypes() {
  RegisterPhysicsTypes();
  RegisterAdTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterAnimationTypes();
  RegisterNavigationTypes();
  RegisterSceneLoaderTypes();
}

}  // namespace uc
