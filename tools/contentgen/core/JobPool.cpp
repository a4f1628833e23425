/*
 * Works through a job list with workers that share one atomic counter: each index goes to exactly
 * one worker, so the per-job error and time slots need no lock. The calling thread is a worker
 * too, and the slots are read only after the other threads have joined, which also keeps the
 * shared locals alive long enough.
 */
#include "tools/contentgen/core/JobPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <thread>

namespace contentgen {

void RunJobs(std::vector<Job> jobs, int threads) {
    if (threads < 1) threads = 1;
    std::atomic<size_t> next{0};
    std::vector<std::string> errors(jobs.size());
    std::vector<double> seconds(jobs.size(), 0.0);
    auto worker = [&] {
        for (;;) {
            size_t i = next.fetch_add(1);
            if (i >= jobs.size()) return;
            auto t0 = std::chrono::steady_clock::now();
            try {
                jobs[i].run();
            } catch (const std::exception& e) {
                errors[i] = e.what();
                // An empty string means success in the final scan, so a failure without text needs
                // a filler.
                if (errors[i].empty()) errors[i] = "failed";
            }
            seconds[i] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
    };
    std::vector<std::thread> pool;
    int n = std::min<int>(threads, static_cast<int>(jobs.size()));
    // Counts from 1 because the caller is the remaining worker: 8 threads and 3 jobs give n = 3,
    // so two are started.
    for (int t = 1; t < n; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    // CONTENTGEN_TIMING=1 lists the slowest jobs, to see what to split when a run is slow.
    if (const char* timing = std::getenv("CONTENTGEN_TIMING"); timing && *timing == '1') {
        std::vector<size_t> order(jobs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return seconds[a] > seconds[b]; });
        for (size_t k = 0; k < order.size() && k < 12; ++k)
            std::printf("  %6.2f s  %s\n", seconds[order[k]], jobs[order[k]].name.c_str());
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!errors[i].empty()) throw std::runtime_error(jobs[i].name + ": " + errors[i]);
    }
}

}  // namespace contentgen
