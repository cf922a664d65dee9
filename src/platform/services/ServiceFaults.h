#pragma once

#include <bitset>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Failures the local services make on purpose, for tests and for trying the
// game's failure paths by hand. Named in the settings ([services] faults) and
// in the environment variable SECOND_LOOK_FAULTS, as a comma-separated list.
class ServiceFaults {
public:
    enum class Fault {
        SignInFails,  // "sign_in_fails": sign-in answers false
        OpenFails,    // "open_fails": opening a saved game answers a failure
        CommitFails,  // "commit_fails": committing a saved game answers a failure
        ReadFails,    // "read_fails": reading a saved game answers a failure
        NoAnswer,     // "no_answer": saved-game requests are never answered
        NoInternet,   // "no_internet": the device reports no internet
        NoFill,       // "no_fill": the ad network has no video to give
        LoadFails,    // "load_fails": loading a video fails
        Count
    };
    static constexpr std::string_view kEnvironmentVariable = "SECOND_LOOK_FAULTS";

    // A list such as "open_fails, no_answer" ("" and "none" are no faults).
    // Throws std::invalid_argument naming the unknown entry and the known ones.
    static ServiceFaults Parse(std::string_view list);
    // The faults named in SECOND_LOOK_FAULTS (none when it is not set).
    static ServiceFaults FromEnvironment();
    static std::string_view NameOf(Fault fault);
    // Every name, comma-separated, for messages and --help.
    static std::string KnownNames();

    bool Has(Fault fault) const { return set_.test(std::size_t(fault)); }
    void Set(Fault fault, bool isOn = true) { set_.set(std::size_t(fault), isOn); }
    bool IsNone() const { return set_.none(); }
    ServiceFaults operator|(const ServiceFaults& other) const {
        ServiceFaults both = *this;
        both.set_ |= other.set_;
        return both;
    }
    // The names of the faults set, comma-separated ("none" when none).
    std::string ToString() const;

private:
    std::bitset<std::size_t(Fault::Count)> set_;
};

}  // namespace platform
