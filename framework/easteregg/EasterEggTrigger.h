#pragma once
// The hidden tap run on a node that opens the easter egg. Until the easter egg is built arming
// it does nothing. Main thread.
namespace engine {
class Node;
}

namespace kavren {

class EasterEggTrigger {
public:
    // Arms the egg on `node`: `threshold` taps in a row inside it open the egg's dialog.
    static void startTrigger(engine::Node* node, int threshold);
};

}  // namespace kavren
