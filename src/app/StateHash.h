#pragma once
// One number for the state of a scene: the scene and every entity of the dump with every field
// of its components, without the clock. Two runs that agree on it agree on what the dump shows.
#include <cstdint>
#include <string>

namespace uc {

class Engine;
class World;

uint64_t StateHash(Engine& engine, World& world);
/// "STATE <time> entities <n> nonfinite <m>": the entity count and the numbers of the dump
/// that are NaN or infinite.
std::string StateLine(Engine& engine, World& world, double time);
/// "HASH <time> <16 hex digits>".
std::string HashLine(double time, uint64_t hash);

}  // namespace uc
