/*
 * Turns comma-separated fault names into a bit set and back. kNames serves both directions,
 * indexed by the Fault value, so parsing, printing and error messages share one spelling.
 */
#include "platform/services/ServiceFaults.h"

#include <array>
#include <cstdlib>

namespace platform {

namespace {

// The order must follow enum Fault. A fault added there without a name here still compiles, but
// its name is empty and Parse cannot match it.
constexpr std::array<std::string_view, std::size_t(ServiceFaults::Fault::Count)> kNames = {
    "sign_in_fails", "open_fails",  "commit_fails", "read_fails",
    "no_answer",     "no_internet", "no_fill",      "load_fails"};

std::string_view Trim(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

}  // namespace

std::string_view ServiceFaults::NameOf(Fault fault) {
    // Count is not a valid argument: it is one past the end of the table.
    return kNames[std::size_t(fault)];
}

std::string ServiceFaults::KnownNames() {
    std::string out;
    for (auto name : kNames) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

ServiceFaults ServiceFaults::Parse(std::string_view list) {
    ServiceFaults faults;
    while (!list.empty()) {
        auto comma = list.find(',');
        std::string_view entry = Trim(list.substr(0, comma));
        // Each pass cuts off one entry: "open_fails, no_answer" leaves " no_answer", whose leading
        // space Trim removes on the next pass.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        // "none" is skipped and does not reset: "no_fill, none" still sets no_fill.
        if (entry.empty() || entry == "none") continue;
        bool isKnown = false;
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == entry) {
                faults.set_.set(i);
                isKnown = true;
            }
        if (!isKnown)
            throw std::invalid_argument("unknown service fault '" + std::string(entry) + "' (known: none, " +
                                        KnownNames() + ")");
    }
    return faults;
}

ServiceFaults ServiceFaults::FromEnvironment() {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing in the game sets the environment
    const char* value = std::getenv(std::string(kEnvironmentVariable).c_str());
    return value ? Parse(value) : ServiceFaults();
}

std::string ServiceFaults::ToString() const {
    std::string out;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (set_.test(i)) out += (out.empty() ? "" : ",") + std::string(kNames[i]);
    // Parse accepts this text again, "none" included.
    return out.empty() ? "none" : out;
}

}  // namespace platform
