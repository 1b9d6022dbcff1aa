/*
 * Keeps the counters of one play and a counted hold on its puzzle, taken in the constructor and
 * given back in the destructor.
 */
#include "Classes/SpecialGameData.h"

#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleData.h"

SpecialGameData::SpecialGameData(SpecialPuzzle* puzzle, FromSource source) : _puzzle(puzzle), _source(source) {
    if (_puzzle) _puzzle->retain();
}

SpecialGameData::~SpecialGameData() {
    if (_puzzle) _puzzle->release();
}

SpecialPuzzleData* SpecialGameData::getPuzzleData() const { return _puzzle ? _puzzle->package : nullptr; }

int SpecialGameData::getTotalCount() const {
    const SpecialPuzzleData* package = getPuzzleData();
    return package ? static_cast<int>(package->getClues().size()) : 0;
}

void SpecialGameData::onFound(int position) {
    _found.push_back(position);
    ++_foundCount;
}

void SpecialGameData::onWrongClick() {
    // At 0 hearts further wrong clicks change nothing, so the used count stops too until setHearts
    // gives new ones.
    if (_hearts <= 0) return;
    --_hearts;
    ++_heartsUsed;
}

void SpecialGameData::retry() {
    _found.clear();
    _foundCount = 0;
    _duration = 0;
    _hearts = kMaxHearts;
    _heartsUsed = 0;
    _hintsUsed = 0;
    // The restart flag and the retry count outlive the reset, as do the puzzle and the source.
    _restarted = true;
    ++_retryCount;
}
