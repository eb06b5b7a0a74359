/*
 * Spreads text jobs over child processes and gathers their answers through pipes. runInWorkers()
 * starts the children, hands each one job at a time as a line and polls their output. In a child,
 * serveJobs() reads those lines and writes each answer as a frame, which takeFrame() cuts out
 * again on the parent's side. Answers may arrive in any order but are held back until the earlier
 * ones are in. When a child's output ends, the job it held is settled as unfinished, and a new
 * child is started while jobs remain.
 */
#include "game/tools/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <optional>
#include <thread>

extern char** environ;

namespace douse {
namespace {

// A frame is the decimal length of the text, a line feed and the text itself.
std::string frame(const std::string& text) { return std::to_string(text.size()) + "\n" + text; }

// Takes one whole frame off the front of `buffer`, if one has arrived.
std::optional<std::string> takeFrame(std::string& buffer) {
    // With "5\nhel" in the buffer nothing is taken; once "lo" has arrived the call returns "hello"
    // and leaves what follows for the next call.
    size_t nl = buffer.find('\n');
    if (nl == std::string::npos) return std::nullopt;
    size_t length = 0;
    for (size_t i = 0; i < nl; ++i) {
        if (buffer[i] < '0' || buffer[i] > '9') return std::nullopt;
        length = length * 10 + static_cast<size_t>(buffer[i] - '0');
    }
    if (buffer.size() < nl + 1 + length) return std::nullopt;
    std::string text = buffer.substr(nl + 1, length);
    buffer.erase(0, nl + 1 + length);
    return text;
}

// write() may accept only part of the text, so the loop carries on from `done`. An interrupted
// call is repeated; another failure returns false, perhaps with part of the text already sent.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string describeExit(int status) {
    if (WIFSIGNALED(status)) return "the worker process was killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "the worker process exited with code " + std::to_string(WEXITSTATUS(status));
    return "the worker process ended";
}

// One child process and the pipe ends the parent keeps. pid_ is -1 while no child runs, and job_
// is -1 while the child holds no job. stop() resets everything, so start() can be called again on
// the same object.
class Worker {
public:
    // Starts the program with its arguments; its standard input and output become pipes.
    bool start(const WorkerSetup& setup) {
        int toChild[2], fromChild[2];
        // Close-on-exec keeps these descriptors out of the other children. A sibling with a copy
        // of the write end would hold this child's input open after the parent closed it, and
        // stop() would wait in vain. The dup2 actions below clear the flag for the child's own
        // descriptors 0 and 1.
        if (::pipe2(toChild, O_CLOEXEC) != 0) return false;
        if (::pipe2(fromChild, O_CLOEXEC) != 0) {
            ::close(toChild[0]);
            ::close(toChild[1]);
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        // posix_spawn() wants writable char pointers, so the strings are copied into locals that
        // outlive the call. `copies` must not change once its pointers are in argv.
        std::vector<char*> argv;
        std::string program = setup.program;
        argv.push_back(program.data());
        std::vector<std::string> copies = setup.args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid_, setup.program.c_str(), &actions, nullptr, argv.data(), environ);
        // The child's ends are closed next, whether or not the spawn worked: with the write end
        // still open here, the parent would not see the end of the child's output.
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        if (rc != 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            pid_ = -1;
            return false;
        }
        in_ = toChild[1];
        out_ = fromChild[0];
        return true;
    }

    bool running() const { return pid_ > 0; }
    int outputFd() const { return out_; }
    bool busy() const { return job_ >= 0; }
    long job() const { return job_; }

    bool give(long job, const std::string& text) {
        // Booked before the write, so after a failed write busy() stays true until stop(). The
        // line feed ends the job for the child, so the text itself must not contain one.
        job_ = job;
        return writeAll(in_, text + "\n");
    }

    // Reads what has arrived; false at the end of the child's output.
    bool readSome() {
        char chunk[65536];
        for (;;) {
            // Only one successful read per call: poll() has announced that something can be read,
            // but a second read could block.
            ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
            return true;
        }
    }

    std::optional<std::string> takeResult() {
        auto text = takeFrame(buffer_);
        // A whole answer frees the worker, so the caller has to fetch job() before this call.
        if (text) job_ = -1;
        return text;
    }

    // Closes its input (a child then ends) and waits for it; returns how it ended.
    std::string stop() {
        // Both pipes are closed before the wait: the end of input ends the child's getline loop,
        // and a child stuck writing to a full pipe is not left blocked while waitpid() waits for
        // it.
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
        in_ = out_ = -1;
        int status = 0;
        std::string how;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) how = describeExit(status);
        pid_ = -1;
        job_ = -1;
        buffer_.clear();
        return how;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    long job_ = -1;
    std::string buffer_;
};

// Writing to a child that has died must give an error, not end this process.
class IgnoreBrokenPipes {
public:
    IgnoreBrokenPipes() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &old_);
    }
    ~IgnoreBrokenPipes() { ::sigaction(SIGPIPE, &old_, nullptr); }

private:
    struct sigaction old_ {};
};

}  // namespace

int defaultWorkerCount() {
    cpu_set_t set;
    // Counts the cores this process may run on, which can be fewer than the machine has. The
    // fallback may return 0 for "unknown", which becomes 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

bool runInWorkers(const std::vector<std::string>& jobs, const WorkerSetup& setup,
                  const std::function<void(size_t, const JobResult&)>& onResult) {
    IgnoreBrokenPipes guard;
    // No more children than jobs: 8 workers for 3 jobs gives 3, and a setting of 0 or less counts
    // as 1.
    size_t count = std::min<size_t>(static_cast<size_t>(std::max(setup.workers, 1)), jobs.size());
    std::vector<Worker> pool(count);
    size_t started = 0;
    for (auto& w : pool) started += w.start(setup);
    // Some failed starts are tolerated, as the children that did start take all the jobs.
    if (started == 0 && !jobs.empty()) return false;

    std::vector<std::optional<JobResult>> results(jobs.size());
    size_t nextJob = 0, nextToReport = 0;
    // Stores a result and reports as far as there is no gap. If jobs end in the order 2, 0, 1,
    // then 2 is kept, 0 is reported at once, and 1 brings out both 1 and 2.
    auto settle = [&](long job, JobResult r) {
        results[static_cast<size_t>(job)] = std::move(r);
        while (nextToReport < results.size() && results[nextToReport]) {
            onResult(nextToReport, *results[nextToReport]);
            ++nextToReport;
        }
    };
    // Gives an idle worker its next job. If the write fails, that job is settled as unfinished and
    // the following one goes to a fresh child.
    auto feed = [&](Worker& w) {
        while (nextJob < jobs.size() && !w.busy()) {
            long job = static_cast<long>(nextJob++);
            if (w.give(job, jobs[job])) return;
            settle(job, {false, w.stop()});  // died before it could take the job
            if (!w.start(setup)) return;
        }
    };
    for (auto& w : pool)
        if (w.running()) feed(w);

    while (nextToReport < jobs.size()) {
        // Rebuilt each round, because a restarted child has new descriptors and idle children are
        // left out.
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (auto& w : pool)
            if (w.running() && w.busy()) {
                fds.push_back({w.outputFd(), POLLIN, 0});
                owners.push_back(&w);
            }
        if (fds.empty()) {
            // No child left to run the rest: they could not be started again.
            while (nextJob < jobs.size()) settle(static_cast<long>(nextJob++), {false, "no worker process could be started"});
            break;
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            Worker& w = *owners[i];
            bool open = w.readSome();
            while (w.busy()) {
                long job = w.job();
                auto result = w.takeResult();
                // Only part of the answer is here; the rest is awaited in a later round.
                if (!result) break;
                settle(job, {true, std::move(*result)});
                feed(w);
            }
            if (!open) {
                // stop() resets job_, so the number is saved first; -1 means the child held no job
                // and nothing has to be settled.
                long job = w.job();
                std::string how = w.stop();
                if (job >= 0) settle(job, {false, how.empty() ? "the worker process ended" : how});
                if (nextJob < jobs.size() && w.start(setup)) feed(w);
            }
        }
    }
    for (auto& w : pool)
        if (w.running()) w.stop();
    return true;
}

int serveJobs(const std::function<std::string(const std::string&)>& work) {
    // Flushed before descriptor 1 is redirected; text still in the buffer would otherwise come out
    // on standard error.
    std::cout.flush();
    int results = ::dup(1);
    if (results < 0 || ::dup2(2, 1) < 0) return 1;
    std::string job;
    while (std::getline(std::cin, job)) {
        std::string answer = work(job);
        std::cout.flush();
        if (!writeAll(results, frame(answer))) return 1;
    }
    ::close(results);
    return 0;
}

}  // namespace douse
