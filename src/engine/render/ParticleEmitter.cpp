#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Entity.h"
#include "engine/World.h"
#include "engine/render/Pose2D.h"

namespace uc {

void ParticleEmitter::OnCreate() {
  EnsureSeeded();
  m_particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleEmitter::EnsureSeeded() {
  if (m_seeded) return;
  // The emitter's own stream: drawing from the world's generator would make the stage layout
  // depend on how many sparks flew before it was built. Derived from the run's seed, where and
  // when the emitter appeared and its name, so a replay throws the same sparks.
  uint64_t h = randomSeed != 0 ? static_cast<uint64_t>(randomSeed) : Rand().SeedValue();
  auto mix = [&h](uint64_t v) {
    h = (h ^ v) * 0x100000001B3ull;
    h ^= h >> 29;
  };
  if (randomSeed == 0) {
    Vec3 p = GetEntity().Position();
    mix(static_cast<uint64_t>(std::llround(p.x * 64)));
    mix(static_cast<uint64_t>(std::llround(p.y * 64)));
    mix(static_cast<uint64_t>(GetWorld().Time().frameCount));
    for (char c : GetEntity().name) mix(static_cast<unsigned char>(c));
  }
  m_random.Seed(h);
  m_seeded = true;
}

void ParticleEmitter::Play() {
  emitting = true;
  m_cycleTime = 0;
  m_rateCarry = 0;
  std::fill(m_burstsFired.begin(), m_burstsFired.end(), 0);
}

void ParticleEmitter::Stop() { emitting = false; }

void ParticleEmitter::Clear() { m_particles.clear(); }

Color ParticleEmitter::ColorAt(float t) const {
  return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
          Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
}

void ParticleEmitter::Emit(int count) {
  EnsureSeeded();
  Pose2D pose = Pose2D::Of(GetEntity());
  for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
    Particle p;
    float a = (angle + m_random.Range(-0.5f, 0.5f) * spread) * kDeg2Rad;
    Vec2 dir = pose.Direction({std::cos(a), std::sin(a)}).Normalized();
    float speed = startSpeed * (1 + speedVariation * m_random.Range(-1.0f, 1.0f));
    p.velocity = dir * speed;
    p.position = pose.position;
    if (shapeRadius > 0) {
      float r = shapeRadius * std::sqrt(m_random.Value()), t = m_random.Range(0.0f, 2 * kPi);
      p.position += Vec2{std::cos(t), std::sin(t)} * r;
    }
    p.lifetime = std::max(1e-3f, startLifetime * (1 + lifetimeVariation * m_random.Range(-1.0f, 1.0f)));
    m_particles.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt) {
  // Age and move in place, dropping the dead while keeping the oldest-first order.
  size_t out = 0;
  for (size_t i = 0; i < m_particles.size(); ++i) {
    Particle p = m_particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    m_particles[out++] = p;
  }
  m_particles.resize(out);
}

void ParticleEmitter::OnFrame(float dt) {
  if (dt <= 0) return;
  Simulate(dt);
  if (!emitting) return;
  if (m_burstsFired.size() != bursts.size()) m_burstsFired.assign(bursts.size(), 0);
  m_cycleTime += dt;
  for (size_t i = 0; i < bursts.size(); ++i) {
    const ParticleBurst& b = bursts[i];
    // Each due repetition of the burst fires once, however long the frame was.
    while (true) {
      int n = m_burstsFired[i];
      if (b.cycles > 0 && n >= b.cycles) break;
      float at = b.time + n * std::max(b.interval, 1e-3f);
      if (at >= duration && n > 0) break;
      if (at > m_cycleTime) break;
      ++m_burstsFired[i];
      Emit(b.count);
    }
  }
  m_rateCarry += std::max(0.0f, rateOverTime) * dt;
  int n = static_cast<int>(m_rateCarry);
  m_rateCarry -= n;
  Emit(n);
  if (m_cycleTime >= duration) {
    if (looping && duration > 0) {
      m_cycleTime = std::fmod(m_cycleTime, duration);
      std::fill(m_burstsFired.begin(), m_burstsFired.end(), 0);
    } else {
      emitting = false;
    }
  }
}

}  // namespace uc
