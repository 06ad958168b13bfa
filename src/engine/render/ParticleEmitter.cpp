#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Entity.h"
#include "engine/render/Pose2D.h"

namespace uc {

void ParticleEmitter::OnCreate() {
  EnsureSeeded();
  m_particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleEmitter::EnsureSeeded() {
  if (m_seeded) return;
  // The emitter's own stream: drawing from the world's generator would make the stage layout
  // depend on how many sparks flew before it was built.
  uint64_t seed = randomSeed != 0 ? static_cast<uint64_t>(randomSeed)
                                  : 0x9E3779B97F4A7C15ull ^ (GetEntity().Id() * 0xBF58476D1CE4E5B9ull);
  m_random.Seed(seed);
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
  return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t), Lerp(startColor.b, endColor.b, t),
          Lerp(startColor.a, endColor.a, t)};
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
