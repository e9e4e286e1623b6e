#pragma once
// The game executable ($GAME_BIN) as a child process with its three
// standard streams on pipes, for end-to-end tests.
#include <string>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace testing_support {

// The game as a child process with its three standard streams on pipes;
// `fileSizeLimit` (bytes, 0 for none) is set on it as RLIMIT_FSIZE.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, bool withDisplay = true, rlim_t fileSizeLimit = 0) {
        // A game that stopped early must fail the test, not kill it.
        std::signal(SIGPIPE, SIG_IGN);
        std::vector<char*> argv{std::getenv("GAME_BIN")};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e) {
            std::string_view var(*e);
            bool display = var.starts_with("DISPLAY=") || var.starts_with("WAYLAND_DISPLAY=") ||
                           var.starts_with("SDL_VIDEODRIVER=");
            if (withDisplay || !display) envp.push_back(*e);
        }
        envp.push_back(nullptr);

        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The game starts as from a shell, not with this process's ignored SIGPIPE.
            std::signal(SIGPIPE, SIG_DFL);
            // As from a shell under `ulimit -f`: SIGXFSZ at its default too.
            std::signal(SIGXFSZ, SIG_DFL);
            if (fileSizeLimit > 0) {
                rlimit limit{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ~GameProcess() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            finish();
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void send(const std::string& text) {
        if (write(in_, text.data(), text.size()) != ssize_t(text.size())) ADD_FAILURE() << "write to the game failed";
    }
    // The next line of standard output, waiting at most the given time.
    std::string readLine(int timeoutMs) {
        for (;;) {
            if (size_t nl = out.find('\n'); nl != std::string::npos) {
                std::string line = out.substr(0, nl);
                out.erase(0, nl + 1);
                return line;
            }
            if (!pump(timeoutMs)) return "<no line>";
        }
    }
    // Stops reading standard output, as a reader that went away.
    void closeOutput() {
        if (out_ >= 0) close(out_);
        out_ = -1;
    }
    // Waits until standard error shows the text after what earlier calls
    // found; false on time-out.
    bool waitForError(const std::string& text, int timeoutMs) {
        for (;;) {
            if (size_t at = err.find(text, errSeen_); at != std::string::npos) {
                errSeen_ = at + text.size();
                return true;
            }
            if (!pump(timeoutMs)) return false;
        }
    }
    // Ends the game with SIGKILL, as the system would; returns finish()'s status.
    int killNow() {
        ::kill(pid_, SIGKILL);
        return finish();
    }
    // Closes standard input, reads both outputs to their end, returns the
    // exit status (128 + signal when killed).
    int finish() {
        if (in_ >= 0) close(in_);
        in_ = -1;
        while (pump(60000)) {
        }
        int raw = 0;
        waitpid(pid_, &raw, 0);
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status_;
    }

    std::string out, err;

private:
    // Reads what is ready on either output; false at the end of both or on
    // time-out.
    bool pump(int timeoutMs) {
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (out_ < 0 && err_ < 0) return false;
        if (poll(fds, 2, timeoutMs) <= 0) return false;
        int* ends[2] = {&out_, &err_};
        std::string* texts[2] = {&out, &err};
        for (int k = 0; k < 2; ++k) {
            if (*ends[k] < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(*ends[k], buffer, sizeof buffer);
            if (n > 0) {
                texts[k]->append(buffer, size_t(n));
            } else {
                close(*ends[k]);
                *ends[k] = -1;
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int status_ = -1;
    size_t errSeen_ = 0;
};

// The centre, in scene coordinates, of the box of the first node showing
// `image` in a line of `dump -` output; (-1, -1) when none shows it.
inline std::pair<float, float> dumpedCentreOf(const std::string& dump, const std::string& image) {
    size_t at = dump.find("\"image\":\"" + image + "\",\"box\":[");
    float x, y, w, h;
    if (at == std::string::npos ||
        std::sscanf(dump.c_str() + dump.find('[', at) + 1, "%f,%f,%f,%f", &x, &y, &w, &h) != 4)
        return {-1.f, -1.f};
    return {x + w / 2, y + h / 2};
}

}  // namespace testing_support
