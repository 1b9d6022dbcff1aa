/*
 * Makes the one level downloader on first use and wraps a puzzle as a package whose RefPtr keeps
 * it alive.
 */
#include "Classes/PuzzleDownloader.h"

PuzzleDownloader* PuzzleDownloader::shared() {
    static auto* instance = new PuzzleDownloader();
    return instance;
}

PuzzleDownloader::PuzzleDownloader() : PackageDownloader({"puzzles/", "common", 20LL * 1024 * 1024}) {}

PackageDownloader::Package PuzzleDownloader::packageOf(Puzzle* puzzle) {
    return {engine::RefPtr<engine::Ref>(puzzle), puzzle->id, puzzle->resource, puzzle->md5};
}
