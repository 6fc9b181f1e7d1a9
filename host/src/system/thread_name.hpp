#pragma once
// Names the calling thread as debuggers, crash reports and tools (top, gdb)
// show it; at most 15 characters are kept everywhere.

namespace tallyra::system {

void name_this_thread(const char* name);

} // namespace tallyra::system
