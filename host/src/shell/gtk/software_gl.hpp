#pragma once
// Drawing without a GPU. WebKit's page process then paints in software and
// brings its own GL drivers; the window's process has no use for GL, yet GTK
// and WebKit would load Mesa's software rasteriser and LLVM into it all the
// same (about 30 MB, and 100 ms of start-up).

namespace tallyra::gtk {

// Whether the machine has a GPU render node to draw with.
bool has_gpu_render_node();

// Hides the GL drivers from this process while GTK opens the display and
// WebKit sets up its view, when there is no GPU and the user has not set the
// variables this uses. Call while the process has one thread; returns
// whether they are hidden.
bool hide_gl_drivers();

// Lets the processes started from now on (the page's, also when it restarts)
// find the GL drivers again. What this process loaded is kept.
void unhide_gl_drivers();

} // namespace tallyra::gtk
