#pragma once

namespace uc {
/// Registers every behaviour of every game folder (idempotent).
void RegisterGameTypes();
}  // namespace uc
