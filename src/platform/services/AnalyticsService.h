#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// An analytics service as the game reaches it (on a phone the vendor's SDK
// sits behind it): an asynchronous check that the service can be used, its
// default handle, and logging of a named event with one named integer
// parameter.
class AnalyticsService {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableOther };
    static std::string_view NameOf(DependencyStatus status);

    // The handle events are logged through, valid while its service lives.
    class App {
    public:
        virtual ~App() = default;
        // Safe from any thread.
        virtual void LogEvent(std::string_view name, std::string_view parameterName, long value) = 0;
    };

    virtual ~AnalyticsService() = default;

    // Starts the check on a worker thread; `done` runs on that thread. Throws
    // std::runtime_error when the check cannot be started.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // The default handle (valid once the check has answered Available).
    virtual App* DefaultInstance() = 0;
};

}  // namespace platform
