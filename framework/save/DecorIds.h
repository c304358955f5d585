// Reading a backpack file builds every placed ornament through its constructor, which
// draws a new instance id from the unique id generator: this makes sure the generator is
// live first.
#pragma once

namespace game {

// Creates the scene object "UniqueIDGenerator" when no generator is live and a scene is
// active, so that ornament ids come from it (advancing and saving "NextDecorId"). Cheap
// once the generator is live.
void EnsureUniqueIDGenerator();

}  // namespace game
