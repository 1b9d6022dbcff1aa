/*
 * Fits special puzzles to the package downloader: the overloads taking a puzzle pass its resource,
 * or a package built from it, to the inherited overloads that do the work. One shared instance is
 * made on first use.
 */
#include "Classes/SpecialPuzzleDownloader.h"

#include "Classes/SpecialPuzzleStore.h"

SpecialPuzzleDownloader* SpecialPuzzleDownloader::shared() {
    static auto* instance = new SpecialPuzzleDownloader();
    return instance;
}

SpecialPuzzleDownloader::SpecialPuzzleDownloader() : PackageDownloader({kPackedFolder, kType, kQuota}) {}

std::string SpecialPuzzleDownloader::getStorageFile(const SpecialPuzzle* puzzle) const {
    return getStorageFile(puzzle->resource);
}

bool SpecialPuzzleDownloader::isDownloaded(const SpecialPuzzle* puzzle) const { return isDownloaded(puzzle->resource); }

bool SpecialPuzzleDownloader::isBuiltInPuzzle(const SpecialPuzzle* puzzle) const { return isBuiltIn(puzzle->resource); }

void SpecialPuzzleDownloader::downloadNow(SpecialPuzzle* puzzle, Callback callback) {
    downloadNow(packageOf(puzzle), std::move(callback));
}

void SpecialPuzzleDownloader::preload(SpecialPuzzle* puzzle) { preload(packageOf(puzzle)); }

void SpecialPuzzleDownloader::clearStorage(const SpecialPuzzle* puzzle) { clearStorage(puzzle->resource); }

// Wrapping the puzzle in a RefPtr keeps it alive while the package exists, even if the store's
// list drops it.
PackageDownloader::Package SpecialPuzzleDownloader::packageOf(SpecialPuzzle* puzzle) {
    return {engine::RefPtr<engine::Ref>(puzzle), puzzle->id, puzzle->resource, puzzle->md5};
}
