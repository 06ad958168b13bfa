#pragma once
/// 2D physics (Box2D underneath): rigid bodies, colliders, trigger areas and overlap queries.
///
/// A collider belongs to the nearest enabled RigidBody2D on its entity or above it; a collider
/// with no body above it is static. Trigger areas report enter, stay (once per physics step) and
/// exit to the behaviours of both entities. Colliders of inactive entities take no part.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Layers.h"

namespace uc {

class World;
class PhysicsWorld;
namespace detail {
struct BodyImpl;
struct ColliderImpl;
struct PhysicsImpl;
}  // namespace detail

enum class BodyType { Dynamic, Kinematic, Static };

/// Velocities (units/s), forces and impulses beyond this, or not finite, are refused: the call
/// is dropped with a log line and the body keeps its last good state, so no script or data can
/// drive the simulation to infinity.
inline constexpr float kPhysicsLimit = 1e7f;

template <>
struct FieldTraits<BodyType> {
  static void Read(const Json& j, BodyType& v, LoadContext& ctx);
  static Json Write(const BodyType& v);
  static void Remap(BodyType&, const CloneMap&) {}
};

class RigidBody2D : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  /// Kilograms; a force of (0, 400) pushed once on mass 1 adds 8 units/s in one 0.02 s step.
  float mass = 1;
  float gravityScale = 1;
  /// Linear drag: velocity loses this fraction per second.
  float drag = 0;
  float angularDrag = 0.05f;
  bool freezeX = false, freezeY = false, freezeRotation = false;
  /// Continuous collision for fast bodies (arrows).
  bool bullet = false;

  /// Units per second. Setting it takes effect at the next step.
  Vec2 Velocity() const { return velocity; }
  void SetVelocity(Vec2 v);
  float AngularVelocity() const { return angularVelocity; }
  void SetAngularVelocity(float degPerSec);
  /// A force pushed once acts for one physics step (the next one).
  void AddForce(Vec2 force);
  /// A change of momentum applied at once.
  void AddImpulse(Vec2 impulse);

  /// True while the body exists in the physics world.
  bool InPhysicsWorld() const;

  void OnEnable() override;
  void OnDisable() override;
  ~RigidBody2D() override;

 private:
  friend class PhysicsWorld;
  friend struct detail::PhysicsImpl;
  Vec2 velocity;
  float angularVelocity = 0;
  Vec2 m_force;
  detail::BodyImpl* m_impl = nullptr;

 public:
  static constexpr auto fields =
      std::tuple{Field("bodyType", &RigidBody2D::bodyType),
                 Field("mass", &RigidBody2D::mass, kNotNegative),
                 Field("gravityScale", &RigidBody2D::gravityScale, Range(-100, 100)),
                 Field("drag", &RigidBody2D::drag, Range(0, 1000)),
                 Field("angularDrag", &RigidBody2D::angularDrag, Range(0, 1000)),
                 Field("freezeX", &RigidBody2D::freezeX),
                 Field("freezeY", &RigidBody2D::freezeY),
                 Field("freezeRotation", &RigidBody2D::freezeRotation),
                 Field("bullet", &RigidBody2D::bullet),
                 Field("velocity", &RigidBody2D::velocity),
                 Field("angularVelocity", &RigidBody2D::angularVelocity)};
};

/// A shape in the collider entity's local space (before its scale).
struct ShapeDesc {
  enum class Kind { Circle, Polygon } kind = Kind::Polygon;
  Vec2 center;
  float radius = 0;
  std::vector<Vec2> points;  // convex, at most 8
};

class Collider : public Component {
 public:
  /// A trigger area reports overlaps and pushes nothing.
  bool isTrigger = false;
  /// Offset of the shape from the entity, in its local units.
  Vec2 offset;
  float friction = 0.4f;
  float bounciness = 0;
  /// Solid only from above (a ledge one can jump through from below).
  bool oneWay = false;
  /// A trigger area reports only colliders on these layers (and another trigger area only
  /// when its own layers hold this one's). Narrow it for areas that look for one kind of thing
  /// in terrain-filled places: every overlap costs a test and a notice every step.
  LayerMask triggerLayers = LayerMask::All();

  /// The body that moves this collider (nullptr if static).
  RigidBody2D* AttachedBody() const;
  /// World-space bounds (min, max); zero-size when not in the physics world.
  std::pair<Vec2, Vec2> Bounds() const;
  bool InPhysics() const { return m_impl != nullptr; }
  uint64_t ColliderId() const { return m_colliderId; }
  /// Shapes in the entity's local space; colliders rebuild when these change.
  virtual std::vector<ShapeDesc> Shapes() const = 0;

  Collider();
  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

 protected:
  /// Call after changing the shape fields at run time.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct detail::PhysicsImpl;
  detail::ColliderImpl* m_impl = nullptr;
  uint64_t m_colliderId = 0;
};

#define UC_COLLIDER_FIELDS(T)                                                                           \
  Field("isTrigger", &T::isTrigger), Field("offset", &T::offset),                                       \
      Field("friction", &T::friction, Range(0, 100)), Field("bounciness", &T::bounciness, Range(0, 1)), \
      Field("oneWay", &T::oneWay), Field("triggerLayers", &T::triggerLayers)

class BoxCollider2D : public Collider {
 public:
  Vec2 size{1, 1};
  std::vector<ShapeDesc> Shapes() const override;
  void SetSize(Vec2 s) {
    size = s;
    ShapeChanged();
  }
  /// Size and offset at once, for a box that changes shape at run time (one rebuild).
  void SetBox(Vec2 s, Vec2 o) {
    size = s;
    offset = o;
    ShapeChanged();
  }
  static constexpr auto fields =
      std::tuple{UC_COLLIDER_FIELDS(BoxCollider2D), Field("size", &BoxCollider2D::size, kPositive)};
};

class CircleCollider2D : public Collider {
 public:
  float radius = 0.5f;
  std::vector<ShapeDesc> Shapes() const override;
  static constexpr auto fields =
      std::tuple{UC_COLLIDER_FIELDS(CircleCollider2D), Field("radius", &CircleCollider2D::radius, kPositive)};
};

/// A box with round ends: vertical unless `horizontal`. Slides over tile seams without snagging.
class CapsuleCollider2D : public Collider {
 public:
  Vec2 size{1, 2};
  bool horizontal = false;
  std::vector<ShapeDesc> Shapes() const override;
  static constexpr auto fields =
      std::tuple{UC_COLLIDER_FIELDS(CapsuleCollider2D), Field("size", &CapsuleCollider2D::size, kPositive),
                 Field("horizontal", &CapsuleCollider2D::horizontal)};
};

/// A convex polygon from `points`, or, when `fromSprite` is set, the hull of the sprite's opaque pixels.
class PolygonCollider2D : public Collider {
 public:
  std::vector<Vec2> points;
  SpriteRef fromSprite;
  std::vector<ShapeDesc> Shapes() const override;
  /// The convex hull of a sprite's opaque pixels (alpha >= 128) in world units around its pivot,
  /// reduced to at most 8 corners.
  static std::vector<Vec2> HullOfSprite(const Sprite& s);
  static constexpr auto fields =
      std::tuple{UC_COLLIDER_FIELDS(PolygonCollider2D), Field("points", &PolygonCollider2D::points),
                 Field("fromSprite", &PolygonCollider2D::fromSprite)};
};

struct RayHit {
  Collider* collider = nullptr;
  Vec2 point, normal;
  float distance = 0;
};

/// An axis box or turned box worked out once, for asking about many colliders in a row
/// (PhysicsWorld::BoxTouches): the same answers as giving the box each time.
class BoxProbe {
 public:
  /// A box of `size` centred on `center`, turned by `angleDeg`.
  BoxProbe(Vec2 center, Vec2 size, float angleDeg);

 private:
  friend class PhysicsWorld;
  Vec2 m_center, m_half;
  float m_angleRad = 0;
  Vec2 m_boundsMin, m_boundsMax;  // with the skin, as the shapes' own bounds are
  bool m_upright = false;         // unturned (or turned by right angles): its core is a box
  Vec2 m_coreMin, m_coreMax;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();

  Vec2 Gravity() const;
  void SetGravity(Vec2 g);

  // ---- Queries (any phase). Results in a stable order (oldest collider first); triggers included.
  Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask = Layers::DefaultQueryMask()) const;
  std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius,
                                          LayerMask mask = Layers::DefaultQueryMask()) const;
  /// A box of `size` centred on `center`, turned by `angleDeg`.
  Collider* OverlapBox(Vec2 center, Vec2 size, float angleDeg,
                       LayerMask mask = Layers::DefaultQueryMask()) const;
  std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                       LayerMask mask = Layers::DefaultQueryMask()) const;
  /// Whether the box would find `collider` in OverlapBoxAll: the same exact test, made only
  /// where the bounds leave it in doubt, for one collider; false when it is not in the world.
  bool BoxTouches(const Collider& collider, Vec2 center, Vec2 size, float angleDeg,
                  LayerMask mask = Layers::DefaultQueryMask()) const;
  /// Overlap queries and the trigger areas settle most candidates from their bounds and ask
  /// Box2D's exact test only within rounding of a touch; `true` asks it about every candidate
  /// (for checking that the answers agree).
  void SetExactQueries(bool exact);
  bool BoxTouches(const Collider& collider, const BoxProbe& box,
                  LayerMask mask = Layers::DefaultQueryMask()) const;
  /// Whether the box would find a collider whose entity holds a component of exactly `type`
  /// (enabled or not), without the exact test for the others.
  bool BoxFindsHolderOf(const TypeInfo& type, const BoxProbe& box,
                        LayerMask mask = Layers::DefaultQueryMask()) const;
  /// Whether the box would find any collider of `entity` itself (not of its children).
  bool BoxTouchesAny(const Entity& entity, const BoxProbe& box,
                     LayerMask mask = Layers::DefaultQueryMask()) const;
  std::vector<Collider*> OverlapPointAll(Vec2 p, LayerMask mask = Layers::DefaultQueryMask()) const;
  /// The first solid (non-trigger) collider along a ray.
  std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                LayerMask mask = Layers::DefaultQueryMask()) const;
  /// Axis-aligned bounds of every solid collider on the mask (for navigation scans).
  std::vector<std::pair<Vec2, Vec2>> SolidBounds(LayerMask mask) const;

  /// One physics step: pushes entity poses and velocities into bodies, simulates, pulls them
  /// back, then delivers trigger and collision notices.
  void Step(float dt);

  size_t BodyCount() const;
  size_t ColliderCount() const;

  // Registration by the components.
  void Attach(Collider& c);
  void Detach(Collider& c);
  void Attach(RigidBody2D& b);
  void Detach(RigidBody2D& b);
  void Rebuild(Collider& c);
  /// An entity with colliders or a body changed its pose; it is brought up to date next step.
  void NoteMoved(Entity& e);

 private:
  World& m_world;
  std::unique_ptr<detail::PhysicsImpl> m_impl;
};

}  // namespace uc
