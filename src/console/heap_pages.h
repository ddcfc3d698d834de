#pragma once

namespace talvex {

// Asks the kernel to back the program's heap with 2 MB pages where it allows them. A first
// touch of fresh memory costs a page fault per page, and on virtual machines each fault is
// dear: building a data set or an analysis' results of a few megabytes then spends most of
// its time in faults. Called once at start-up; it changes how memory is obtained, never what
// the program computes, and does nothing where the C library or the kernel does not take it.
void preferLargeHeapPages();

}  // namespace talvex
