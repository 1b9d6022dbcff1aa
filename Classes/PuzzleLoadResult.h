#pragma once
// The result code of every level and special-puzzle load, as the loaders and dialogs read it.
#include <cstdint>

enum PuzzleLoadResult : int32_t {
    kPuzzleLoadSuccess = 0,
    // Sign-in or list request failed, package not obtained, corrupt or unreadable.
    kPuzzleLoadFailed = 1,
    // The current level lies beyond the server's list.
    kPuzzleLoadNoMore = 2,
    // A special package without content.
    kPuzzleLoadBroken = 3,
    // A special list load for the same catalogue is already running.
    kPuzzleLoadBusy = 4,
    // The download failed because the device storage is full.
    kPuzzleLoadStorageFull = 5,
};
