#pragma once
// The navigation layer: walkable areas on the ground and agents that walk on them.
//
// - The walkable region is the union of areas: axis-aligned rectangles and discs, each lying on
//   its own horizontal plane (y). Areas made by a NavMeshSurface live with that component (enabled
//   and active); areas added through NavMesh::AddArea stay until removed or the world resets.
// - Agents walk in a straight line towards their destination, kept inside the walkable region
//   (a step that would leave it ends at the region's nearest point). When the region's edge bars
//   the way, the path ends where the agent stands, like a partial path. Paths are ready at once:
//   pathPending() is false as soon as a destination is set. Destinations are moved to the
//   walkable point nearest to them.
// - Agents advance once per frame at frame step 6, before tweens. The agent's position is its
//   object's: setting the transform moves the agent there (taken at its next advance).
#include <cmath>
#include <vector>

#include "engine/object.h"

namespace engine {

struct NavMeshArea {
    Vector3 center{};
    Vector2 size{};       // rectangle: x and z sides
    float radius = 0.0f;  // disc when above zero
    int area = 0;         // area type, 0..31 (0 is "Walkable")
    static NavMeshArea Rectangle(Vector3 center, Vector2 size, int area = 0) {
        return {center, size, 0.0f, area};
    }
    static NavMeshArea Disc(Vector3 center, float radius, int area = 0) { return {center, {}, radius, area}; }
    // The point of this area nearest to `p`.
    Vector3 ClosestPoint(Vector3 p) const;
};

struct NavMeshHit {
    Vector3 position{};
    Vector3 normal{0, 1, 0};
    float distance = INFINITY;
    int mask = 0;  // the area type's bit
    bool hit = false;
};

class NavMesh {
  public:
    static constexpr int AllAreas = -1;
    // Returns an id for RemoveArea.
    static int AddArea(const NavMeshArea& area);
    static void RemoveArea(int id);
    static void ClearAreas();
    static int areaCount();
    // The walkable point nearest to `source` (3D distance) within maxDistance on the masked areas.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
};

// A walkable area placed in a scene: a rectangle (size x, z) or, with a radius, a disc, centred on
// the object's position plus `center` when the component is enabled.
class NavMeshSurface : public Component {
  public:
    Vector3 center{};
    Vector2 size{10, 10};
    float radius = 0.0f;
    int area = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    // Takes a changed size or position.
    void Rebuild();

  private:
    int id_ = -1;
};

class NavMeshAgent : public Component {
  public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;           // metres per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // metres per second squared
    float stoppingDistance = 0.0f;
    bool autoBraking = true;  // slows down so as to stop at the stopping distance
    bool autoRepath = true;   // kept for callers; straight paths never need re-pathing
    bool updateRotation = true;
    bool isStopped = false;  // stops in place; the path is kept, so clearing it resumes
    int areaMask = NavMesh::AllAreas;
    float radius = 0.5f;
    float height = 2.0f;

    // Sets the destination, moved to the walkable point nearest to it. False (nothing set) when
    // the agent is disabled, inactive or off the walkable region.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void ResetPath();
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    // Straight-line distance left to the destination; 0 without a path.
    float remainingDistance() const;
    // Enabled, active and standing within a short distance of the walkable region.
    bool isOnNavMesh() const;
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) {
        velocity_ = v;
        currentSpeed_ = v.magnitude();
    }

    void OnDisable() override;
    void Advance(float dt);  // frame loop

  private:
    Vector3 destination_{};
    bool hasPath_ = false;
    Vector3 velocity_{};
    float currentSpeed_ = 0.0f;
};

}  // namespace engine
