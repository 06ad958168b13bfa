#pragma once
// Every weapon and bow the stage's data refers to must be in the run controller's catalogues,
// since the player's equipment is saved and found again by identifier.

namespace uc {

class GameManager;
class RecordLibrary;

/// Throws DataError naming the first record file whose weapon or bow is loaded (referenced by
/// a loot table, a template, the player) but missing from `weapons` or `bows`, or a catalogue
/// without the starter (ID 1).
void CheckCatalogues(const GameManager& manager, const RecordLibrary& records);

}  // namespace uc
