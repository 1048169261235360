#pragma once

#include <string>

// What waits for the update stage's downloads: progress, completion and failure by file name.
class IUpdateDownloadSink {
public:
    virtual ~IUpdateDownloadSink() = default;

    virtual void onLoadedFailed(const std::string& fileName, const std::string& localPath) = 0;
    virtual void onProgress(const std::string& fileName, double percent) = 0;
    virtual void onLoaded(const std::string& fileName, const std::string& localPath) = 0;

    // A byte count as a short text: "1.50M" above a million, "1.00K" above a thousand, else
    // the number itself.
    static std::string changeFormat(double byteCount);
};
