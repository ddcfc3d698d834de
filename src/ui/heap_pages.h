#pragma once

namespace talvex {

// The environment variable that turns the large heap pages off ("TALVEX_LARGE_PAGES=0", or
// "off" or "no"), to compare or to spare memory on a machine that is short of it.
inline constexpr const char* kLargePagesVariable = "TALVEX_LARGE_PAGES";

// Asks the kernel to back the first stretch of the program's heap with 2 MB pages where it
// allows them. A first touch of fresh memory costs a page fault per page, and on virtual
// machines each fault is dear: building a data set or an analysis' results of a few megabytes
// then spends most of its time in faults. Called once at start-up; it changes how memory is
// obtained, never what the program computes, and does nothing where the C library or the
// kernel does not take it.
void setUpHeap();

// Gives the memory that freed blocks still hold back to the system (called when the data set
// is closed), and prepares the large pages again for the next data set.
void giveBackFreedMemory();

}  // namespace talvex
