#pragma once

// The kinds of window on the window stack, with their stored values (2 and 4
// are not used).
enum class WindowKind {
    Option = 0,
    Language = 1,
    hint = 3,
    Episode = 5,
    Clear = 6,
    Over = 7,
    Evidence = 8,
};
