#pragma once
// The special instance of the package downloader: packed copies under "puzzles/special/",
// analytics type "special", 20 MiB in the folder the special store gives (`init`, from
// SpecialPuzzleStore). A special puzzle's package is its "data"."resource" and "data"."md5".
#include "Classes/PackageDownloader.h"

class SpecialPuzzle;

class SpecialPuzzleDownloader : public PackageDownloader {
public:
    static constexpr const char* kPackedFolder = "puzzles/special/";
    static constexpr const char* kType = "special";
    static constexpr int64_t kQuota = 20971520;

    static SpecialPuzzleDownloader* shared();

    using PackageDownloader::clearStorage;
    using PackageDownloader::downloadNow;
    using PackageDownloader::getStorageFile;
    using PackageDownloader::isDownloaded;
    using PackageDownloader::preload;

    std::string getStorageFile(const SpecialPuzzle* puzzle) const;
    bool isDownloaded(const SpecialPuzzle* puzzle) const;
    bool isBuiltInPuzzle(const SpecialPuzzle* puzzle) const;
    void downloadNow(SpecialPuzzle* puzzle, Callback callback);
    void preload(SpecialPuzzle* puzzle);
    void clearStorage(const SpecialPuzzle* puzzle);

    static Package packageOf(SpecialPuzzle* puzzle);

private:
    SpecialPuzzleDownloader();
};
