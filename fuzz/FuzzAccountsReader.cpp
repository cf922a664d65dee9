// The local games service's accounts file (games/accounts.txt) on hostile
// text, and the same text typed as a player name at sign-in.
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "platform/services/LocalAccounts.h"

using platform::LocalAccounts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    int skipped = 0;
    for (const LocalAccounts::Account& a : LocalAccounts::ParseAccounts(text, &skipped)) {
        // Only names the game keeps as they are, under the id they give.
        if (!LocalAccounts::NameProblem(a.name).empty()) __builtin_trap();
        if (LocalAccounts::CleanName(a.name) != a.name) __builtin_trap();
        if (a.id != LocalAccounts::IdForName(a.name)) __builtin_trap();
    }
    if (skipped < 0) __builtin_trap();
    // Typed: what is kept is a name that can be kept, or nothing.
    const std::string kept = LocalAccounts::CleanName(text);
    if (!kept.empty() && !LocalAccounts::NameProblem(kept).empty()) __builtin_trap();
    std::string typing;
    LocalAccounts::AppendNameText(typing, text);
    LocalAccounts::AppendNameText(typing, text);
    // Typing keeps valid text without control characters, within the cap: at
    // worst the name is nothing but spaces so far.
    if (const std::string problem = LocalAccounts::NameProblem(typing);
        !problem.empty() && problem != "it is empty")
        __builtin_trap();
    return 0;
}
