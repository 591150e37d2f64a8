#pragma once
// Run-time mesh fracture: breaks the object's visible mesh into box pieces over a few frames, then
// hides the object and reports the pieces through the completion event.
#include "engine/object.h"
#include "engine/ui.h"

namespace engine {

struct FractureResult {
    bool isValid = false;
    GameObject* fragmentRoot = nullptr;  // holds the pieces, each a box with the mesh's material
                                         // and its own box collider and rigid body
};

class MeshFracture : public Component {
  public:
    Listeners<const FractureResult&> onCompleted;

    MeshFracture();
    ~MeshFracture() override;

    int pieceCount() const { return pieceCount_; }
    void SetPieceCount(int n) { pieceCount_ = std::max(1, n); }
    int framesToComplete() const { return frames_; }
    void SetFramesToComplete(int n) { frames_ = std::max(1, n); }
    float pieceMass() const { return pieceMass_; }
    void SetPieceMass(float m) { pieceMass_ = m > 0.0f ? m : 1.0f; }

    // Starts breaking the mesh; false (nothing started) while a break is under way. The result is
    // invalid, with no root, when the object has no renderer with a mesh or has been hidden.
    bool Fracture();
    bool isFracturing() const { return framesLeft_ > 0; }

    void Advance();  // frame loop

  private:
    FractureResult Build();

    int pieceCount_ = 8;
    int frames_ = 3;
    float pieceMass_ = 1.0f;
    int framesLeft_ = 0;
};

}  // namespace engine
