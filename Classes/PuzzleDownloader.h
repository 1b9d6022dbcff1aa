#pragma once
// The level instance of the package downloader: packed copies under "puzzles/", analytics type
// "common", 20 MiB in the folder the level store gives (`init`, from PuzzleStore).
#include "Classes/PackageDownloader.h"
#include "Classes/Puzzle.h"

class PuzzleDownloader : public PackageDownloader {
public:
    static PuzzleDownloader* shared();

    using PackageDownloader::clearStorage;
    using PackageDownloader::downloadNow;
    using PackageDownloader::getStorageFile;
    using PackageDownloader::isDownloaded;
    using PackageDownloader::preload;

    std::string getStorageFile(const Puzzle* puzzle) const { return getStorageFile(puzzle->resource); }
    bool isDownloaded(const Puzzle* puzzle) const { return isDownloaded(puzzle->resource); }
    bool isBuiltInPuzzle(const Puzzle* puzzle) const { return isBuiltIn(puzzle->resource); }
    void downloadNow(Puzzle* puzzle, Callback callback) { downloadNow(packageOf(puzzle), std::move(callback)); }
    void preload(Puzzle* puzzle) { preload(packageOf(puzzle)); }
    void clearStorage(const Puzzle* puzzle) { clearStorage(puzzle->resource); }

    static Package packageOf(Puzzle* puzzle);

private:
    PuzzleDownloader();
};
