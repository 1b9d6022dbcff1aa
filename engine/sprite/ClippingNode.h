#pragma once
// A node whose children show only where its stencil covers (or only where it does not, when
// inverted). The stencil is a node of its own, not a child: it lives in the clipping node's
// space (its parent link points here), enters and leaves the scene with it, so actions run on
// it, and is visited before the children.
// Nothing is masked here; containsWorldPoint answers the question a hit test asks: does a world
// point lie where the children are visible? The stencil covers the content rectangles of the
// visible nodes of its subtree (a draw node covers its filled shapes, a sprite of a render
// texture's picture what was drawn into that picture). The alpha threshold is
// kept, not applied: a stencil covers its whole rectangle. Without a visible stencil nothing
// shows, or everything when inverted.
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    ClippingNode() = default;
    ~ClippingNode() override;
    bool init() override { return init(nullptr); }
    virtual bool init(Node* stencil);

    std::string getDescription() const override { return "ClippingNode"; }
    Node* getStencil() const { return _stencil.get(); }
    // A stencil that already has another parent is refused (log line).
    virtual void setStencil(Node* stencil);
    // In [0, 1]; 1 (the default) lets every pixel of the stencil count.
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    bool containsWorldPoint(const Vec2& worldPoint) const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit() override;

private:
    RefPtr<Node> _stencil;
    float _alphaThreshold = 1;
    bool _inverted = false;
};

}  // namespace engine
