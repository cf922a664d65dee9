#pragma once

#include <functional>

struct SDL_Window;

namespace platform {

// Whether a window's display can render GL on a graphics processor at all.
// Where it cannot, GL is a software rasteriser (Mesa's llvmpipe, or the X
// server's own); SDL's software renderer, drawing straight into the window's
// pixels, is then both faster for this game's 2D art and far smaller: it
// loads no compiler and no GL driver, starts no rasteriser threads and keeps
// no second copy of every texture in the driver.
enum class DisplayGl {
    Unknown,       // not an X display, or nothing could be asked: use GL as usual
    Hardware,      // direct rendering offered
    SoftwareOnly,  // no direct rendering: GL would rasterise on the processor
};

// An X display answers by its extensions: direct rendering comes through
// DRI3 or DRI2, or the NVIDIA driver's own GLX ("NV-GLX"). Without any of
// them (Xvfb, a VNC or remote display) a client's GL is software.
DisplayGl DisplayGlFromExtensions(const std::function<bool(const char* extension)>& hasExtension);

// Asks the display of an open (not yet rendered to) window, without loading GL.
DisplayGl ProbeDisplayGl(SDL_Window* window);

}  // namespace platform
