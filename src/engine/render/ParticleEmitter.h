#pragma once
/// Particles: small sprites (or squares) thrown out of the entity, living in world space once
/// emitted, pulled by gravity and fading through a colour and size over their life. Fire,
/// poison, explosions, impacts, coin sparkle. The simulation runs in the frame phase on the
/// scaled frame time, from the emitter's own seeded random stream, so a run replays exactly.
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Random.h"

namespace uc {

/// A number of particles at once, `time` seconds into each cycle, repeated `cycles` times
/// `interval` seconds apart (0 cycles: every `interval` for the rest of the cycle).
struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.1f;

  static constexpr auto fields =
      std::tuple{Field("time", &ParticleBurst::time), Field("count", &ParticleBurst::count, Range(0, 10000)),
                 Field("cycles", &ParticleBurst::cycles), Field("interval", &ParticleBurst::interval)};
};

class ParticleEmitter : public Component {
 public:
  /// New particles are made while true; the living ones play out either way.
  bool emitting = true;
  /// Particles per second while emitting. Game code may rewrite it every frame.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  /// Seconds of one cycle; bursts are timed within it.
  float duration = 5;
  /// Starts the next cycle at the end of one; otherwise emitting stops.
  bool looping = true;
  /// Seconds a particle lives, and how much (a fraction, 0..1) each one may differ.
  float startLifetime = 1;
  float lifetimeVariation = 0;
  /// World units per second at emission, and the fraction each particle may differ.
  float startSpeed = 2;
  float speedVariation = 0;
  /// Direction of emission in degrees in the entity's own frame (0 right, 90 up); it turns
  /// and mirrors with the entity.
  float angle = 90;
  /// Width of the cone around `angle`, degrees (360: every way).
  float spread = 30;
  /// Particles start anywhere within this distance of the entity (world units).
  float shapeRadius = 0;
  /// Acceleration in world units per second squared, e.g. (0, -9.8).
  Vec2 gravity;
  /// Colour and size (world units) at birth and at death, blended linearly over the life.
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float startSize = 0.125f;
  float endSize = 0.125f;
  /// Drawn for each particle, stretched to its size; none draws a filled square.
  SpriteRef sprite;
  std::string sortingLayer = "Effects";
  int order = 0;
  /// No more live particles than this; emission waits for room.
  int maxParticles = 200;
  /// 0 derives the random stream from the entity, so each emitter differs but replays the same.
  int randomSeed = 0;

  /// Starts a fresh cycle and emits from now on.
  void Play();
  /// Stops emitting; the living particles play out.
  void Stop();
  /// Removes every living particle.
  void Clear();
  /// Emits `count` particles now (room permitting).
  void Emit(int count);

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
  };
  /// The living particles, oldest first (for drawing and tests).
  const std::vector<Particle>& Particles() const { return m_particles; }
  /// Colour and size of a particle at the fraction `t` (0..1) of its life.
  Color ColorAt(float t) const;
  float SizeAt(float t) const { return startSize + (endSize - startSize) * t; }

  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  void EnsureSeeded();
  void Simulate(float dt);
  std::vector<Particle> m_particles;
  std::vector<int> m_burstsFired;
  Random m_random;
  float m_cycleTime = 0;
  float m_rateCarry = 0;
  bool m_seeded = false;

 public:
  static constexpr auto fields =
      std::tuple{Field("emitting", &ParticleEmitter::emitting),
                 Field("rateOverTime", &ParticleEmitter::rateOverTime, Range(0, 10000)),
                 Field("bursts", &ParticleEmitter::bursts),
                 Field("duration", &ParticleEmitter::duration),
                 Field("looping", &ParticleEmitter::looping),
                 Field("startLifetime", &ParticleEmitter::startLifetime),
                 Field("lifetimeVariation", &ParticleEmitter::lifetimeVariation),
                 Field("startSpeed", &ParticleEmitter::startSpeed),
                 Field("speedVariation", &ParticleEmitter::speedVariation),
                 Field("angle", &ParticleEmitter::angle),
                 Field("spread", &ParticleEmitter::spread),
                 Field("shapeRadius", &ParticleEmitter::shapeRadius),
                 Field("gravity", &ParticleEmitter::gravity),
                 Field("startColor", &ParticleEmitter::startColor),
                 Field("endColor", &ParticleEmitter::endColor),
                 Field("startSize", &ParticleEmitter::startSize),
                 Field("endSize", &ParticleEmitter::endSize),
                 Field("sprite", &ParticleEmitter::sprite),
                 Field("sortingLayer", &ParticleEmitter::sortingLayer),
                 Field("order", &ParticleEmitter::order),
                 Field("maxParticles", &ParticleEmitter::maxParticles, Range(0, 100000)),
                 Field("randomSeed", &ParticleEmitter::randomSeed),
                 Field("cycleTime", &ParticleEmitter::m_cycleTime)};
  static constexpr auto operations =
      std::tuple{Op("Play", &ParticleEmitter::Play), Op("Stop", &ParticleEmitter::Stop),
                 Op("Clear", &ParticleEmitter::Clear)};
};

}  // namespace uc
