#pragma once

#include "utils/KindObject.h"

#include <string>

// What waits for a downloaded file. The three reports do nothing unless overridden.
class IDownloadSink : public virtual KindObject {
    KIND_CLASS(IDownloadSink)
public:
    ~IDownloadSink() override = default;

    // The download of the file failed.
    virtual void onLoadedFailed(const std::string& fileName, const std::string& localPath) {}
    // Progress of the file, from 0 to 100.
    virtual void onProgress(const std::string& fileName, double percent) {}
    // The file is saved at the local path.
    virtual void onLoaded(const std::string& fileName, const std::string& localPath) {}

    // A byte count as a short text: "1.50M" above 1000000, "1.00K" above 1000, else the number.
    static std::string changeFormat(double bytes);
};
