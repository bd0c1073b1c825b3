#pragma once

#include <string>

#include "platform/streams/observable.h"

namespace selvik {

/// Whether the microphone may be used, and the one request for it, as the platform asks it. The platform's instance
/// is made on first use and kept for the process.
class MicPermission {
public:
    enum class Result { AlreadyPermitted = 0, Permitted = 1, Rejected = 2, Error = 3 };

    virtual ~MicPermission() = default;

    static bool HasPermission() { return Instance().IsPermitted(); }
    /// Yields one `Result`, and never fails: a failure of the platform is `Error`.
    static Observable<Result> RequestAsObservable();
    /// One line for each step of the requests, for looking into what the platform answered.
    static Observable<std::string> LogStream();

protected:
    virtual bool IsPermitted() const = 0;
    virtual Observable<Result> Request() = 0;
    static void Log(std::string line);

private:
    static MicPermission& Instance();
};

/// The desktop's: the first request grants it. The setting `allowMicrophone` is the desktop's own answer, so with it
/// off there is no microphone to allow and every request is refused.
class EditorMicPermission final : public MicPermission {
protected:
    bool IsPermitted() const override;
    Observable<Result> Request() override;

private:
    bool hasPermission = false;
};

}  // namespace selvik
