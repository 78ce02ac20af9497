#pragma once

#include <string>
#include <vector>

namespace tillsetup {

// What a progress bar tracks: a file's download in bytes, files, a table's rows, the fill's steps.
enum class Progress { Download, Files, TableRows, FillSteps };

// What long work may do to the window while it runs: keep it alive, move its progress bars and
// say which part runs. The data layers take this, never the whole view: what the technician is
// told of a failure is decided above them.
class WorkProgress {
public:
    virtual ~WorkProgress() = default;

    // Lets the window process its pending messages (paint, clicks). Returns false once the
    // running work is to stop: the application is terminating, or a stop was asked for.
    virtual bool processMessages() = 0;

    virtual void setProgressMaximum(Progress which, long long maximum) = 0;
    virtual void showProgress(Progress which, long long position) = 0;
    virtual void setProgressShown(Progress which, bool shown) = 0;

    // The information on what runs, below the install page's stages.
    virtual void showInstallInformation(const std::vector<std::string>& lines) = 0;
    virtual void addInstallInformation(const std::string& line) = 0;
};

}  // namespace tillsetup
