#pragma once
// The app's Java side reads packed assets for the game: copying a packed file into the writable
// folder and reading an entry of a packed zip. These handlers do the same from the assets root;
// the host and the test fixture install them.
namespace engine {

void installJavaAssetHandlers();

}  // namespace engine
