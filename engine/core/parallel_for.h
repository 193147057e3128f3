// Data-parallel loops for pure start-up work (baking atlases, distance
// fields): the calling thread and a few helpers share the indices and the
// call returns when all are done. The body must touch only its own outputs
// and read-only inputs, never engine objects (see main_thread.h).
#pragma once
#include <cstddef>
#include <functional>

namespace eng {

// Runs body(i) for every i in [0, count), spread over at most `maxThreads`
// threads (0: the machine's cores, at most 8); returns when all have run.
// Order between indices is unspecified; a single index runs inline.
void ParallelFor(size_t count, const std::function<void(size_t)>& body, unsigned maxThreads = 0);

}  // namespace eng
