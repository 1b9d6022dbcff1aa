#pragma once
// The state of one special play: the clues found in order, hearts, hints and the play clock, the
// retry count and where the play was started from. Shared (counted) by the loader, the special
// play scene and its dialogs; a retry starts the same object over. The clue total is that of the
// puzzle's loaded package (0 without one). Main thread only.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"

class SpecialPuzzle;
class SpecialPuzzleData;

class SpecialGameData : public engine::Ref {
public:
    enum FromSource : int32_t { kFromList = 0, kFromPopup = 1 };
    static constexpr int kMaxHearts = 5;

    // The puzzle is retained.
    SpecialGameData(SpecialPuzzle* puzzle, FromSource source);
    ~SpecialGameData() override;

    SpecialPuzzle* getPuzzle() const { return _puzzle; }
    // The puzzle's loaded package, or null.
    SpecialPuzzleData* getPuzzleData() const;
    FromSource getSource() const { return _source; }

    int getTotalCount() const;
    int getFoundCount() const { return _foundCount; }
    const std::vector<int>& getFoundPositions() const { return _found; }
    void onFound(int position);
    bool isDone() const { return _foundCount >= getTotalCount(); }
    // One heart lost while any is left.
    void onWrongClick();
    void retry();

    float getDuration() const { return _duration; }
    void addDuration(float seconds) { _duration += seconds; }
    int getHearts() const { return _hearts; }
    // A revive's hearts; the hearts used stay counted.
    void setHearts(int hearts) { _hearts = hearts; }
    int getHeartsUsed() const { return _heartsUsed; }
    int getHintsUsed() const { return _hintsUsed; }
    void onHintUsed() { ++_hintsUsed; }
    bool isRestarted() const { return _restarted; }
    int getRetryCount() const { return _retryCount; }

private:
    SpecialPuzzle* _puzzle = nullptr;
    std::vector<int> _found;
    int _foundCount = 0;
    float _duration = 0;
    int _hearts = kMaxHearts;
    int _heartsUsed = 0;
    int _hintsUsed = 0;
    bool _restarted = false;
    int _retryCount = 0;
    FromSource _source = kFromList;
};
