#pragma once
// Runs independent jobs on a fixed number of threads. Each job owns its inputs and writes
// its own files, so the output does not depend on the order in which threads pick them.

#include <functional>
#include <string>
#include <vector>

namespace contentgen {

struct Job {
    std::string name;
    std::function<void()> run;
};

/// Runs every job on up to `threads` threads (at least 1) and waits for all. A job that
/// throws does not stop the others; afterwards the first failure (in job order) is
/// rethrown as std::runtime_error carrying the job's name.
void RunJobs(std::vector<Job> jobs, int threads);

}  // namespace contentgen
