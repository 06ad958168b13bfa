#include "menus/TutorialRun.h"

#include "engine/LoadContext.h"
#include "engine/TypeRegistry.h"

namespace uc {

namespace {
// The vitals live in a folder above this one; their fields are reached by name.
void SetField(Entity& e, const char* type, const char* field, const Json& value) {
  Component* c = e.GetComponentByType(type);
  const FieldInfo* f = c ? c->Type().FindField(field) : nullptr;
  if (!f) return;
  if (f->write(*c) == value) return;
  LoadContext ctx(&c->GetWorld().GetEngine(), "tutorial");
  f->read(*c, value, ctx);
}
}  // namespace

void TutorialRun::OnFrame(float) {
  Entity* p = player.Get();
  if (!p || !p->ActiveInHierarchy()) return;
  SetField(*p, "PlayerStats", "dificulty", 0.0);
  SetField(*p, "PlayerStats", "level", 0);
}

}  // namespace uc
