#pragma once
/// References from data to other data, written "kind:name": "template:enemies/bat",
/// "sprite:items/sword", "anim:player", "audio:jump", "item:weapons/sword". One reader splits
/// and checks them for every kind, so every bad reference reads the same way:
///
///   <file>: entity 'Chest/Lid': field 'SpriteRenderer.sprite': expected "sprite:<atlas>/<frame>", got 42
///   <file>: entity 'Chest': field 'Chest.coin': "template:loot/con": no template named 'loot/con' ...
///
/// A field type of a new kind reads its name with ReadTypedRef and reports a name that does
/// not resolve with FailTypedRef.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Fields.h"

namespace uc {

struct TypedRef {
  std::string kind;  ///< "template", "sprite", ...
  std::string name;  ///< what follows the colon
  std::string Text() const { return kind + ":" + name; }
};

/// Splits "kind:name"; nothing when the text has no "kind:" in front.
std::optional<TypedRef> SplitTypedRef(std::string_view text);

/// True for a name that stays inside its assets folder: not empty, no leading '/', no "..",
/// no backslash, no control characters.
bool IsSafeAssetName(std::string_view name);

/// Reads a reference of `kind` from a field: its name, or "" for null (and for "" when
/// `emptyIsNone`). `shape` shows the form in the message ("<atlas>/<frame>"). Fails naming the
/// file, entity and field for anything else, a name of another kind, or an unsafe name.
std::string ReadTypedRef(const Json& j, LoadContext& ctx, const char* kind, const char* shape = "<name>",
                         bool emptyIsNone = false);

/// Fails for a well-formed reference that does not resolve: `"kind:name": why`.
[[noreturn]] void FailTypedRef(LoadContext& ctx, const std::string& kind, const std::string& name,
                               const std::string& why);

}  // namespace uc
