/*
 * Parses "kind:name" references and refuses malformed ones. ReadTypedRef checks in order that the
 * JSON is a string, that SplitTypedRef finds the wanted kind, and that IsSafeAssetName accepts the
 * name. Whether the name resolves is left to the caller, which reports through FailTypedRef.
 */
#include "engine/TypedRef.h"

#include "engine/LoadContext.h"

namespace uc {

std::optional<TypedRef> SplitTypedRef(std::string_view text) {
  size_t colon = text.find(':');
  // Only the first colon splits: "a:b:c" gives kind "a" and name "b:c".
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (size_t i = 0; i < colon; ++i)
    if (text[i] < 'a' || text[i] > 'z') return std::nullopt;
  return TypedRef{std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

bool IsSafeAssetName(std::string_view name) {
  if (name.empty() || name[0] == '/' || name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string ReadTypedRef(const Json& j, LoadContext& ctx, const char* kind, const char* shape,
                         bool emptyIsNone) {
  if (j.is_null()) return "";
  // Every sprite and template of a stage comes through here: the message is made only for a refusal.
  auto expected = [&] { return std::string("expected \"") + kind + ":" + shape + "\""; };
  // Fail does not return, so get_ref below always sees a string.
  if (!j.is_string()) ctx.Fail(expected() + ", got " + j.dump().substr(0, 60));
  const std::string& text = j.get_ref<const std::string&>();
  if (text.empty() && emptyIsNone) return "";
  auto ref = SplitTypedRef(text);
  if (!ref || ref->kind != kind) ctx.Fail(expected() + ", got \"" + text.substr(0, 60) + "\"");
  if (!IsSafeAssetName(ref->name))
    ctx.Fail(expected() + ", got the unsafe name \"" + text.substr(0, 60) + "\"");
  return std::move(ref->name);
}

void FailTypedRef(LoadContext& ctx, const std::string& kind, const std::string& name,
                  const std::string& why) {
  ctx.Fail("\"" + kind + ":" + name + "\": " + why);
}

}  // namespace uc
