#pragma once
#include <functional>
#include <string>
#include <vector>

namespace douse {

// Runs independent jobs in child processes of this same program, several at once. The engine
// keeps static state (one scene, one physics world, one clock), so a separate process is the
// simple safe unit of parallel work. Each child is started with `workerArgs` and answers the
// jobs it is handed one after the other (serveJobs); the results come back in job order.
struct JobResult {
    bool finished = false;  // false: the child died on this job (crash, sanitizer abort)
    std::string text;       // the child's answer, or why there is none
};

// The number of processes to use when none is asked for: one per core.
int defaultWorkerCount();

// How a tool spreads its jobs: over `workers` children of `program` (this program unless
// said otherwise) started with `args` (the tool's own flag and the settings that shape a level
// run), or in this process when `workers` is 1.
struct WorkerSetup {
    int workers = 1;
    std::vector<std::string> args;
    std::string program = "/proc/self/exe";
};

// Hands the jobs (one line each) out to the children, starting a new one when a child dies,
// and calls onResult(i, result) for job i in job order as soon as it and every job before it
// are done. Returns false (calling nothing) when no child could be started; the caller then
// runs the jobs itself.
bool runInWorkers(const std::vector<std::string>& jobs, const WorkerSetup& setup,
                  const std::function<void(size_t, const JobResult&)>& onResult);

// A child's side: reads one job a line from standard input until it ends, and writes work(job)
// for each, framed, to standard output. Anything else the program prints goes to standard
// error meanwhile, so it cannot break the frames. Returns the exit code.
int serveJobs(const std::function<std::string(const std::string&)>& work);

}  // namespace douse
