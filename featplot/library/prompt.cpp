/*
 * Lets an outside program answer the data-source question.
 * install_data_source_prompt_from_environment reads the setting once and passes
 * SetDataSourcePrompt either nothing or a callable holding the path. That callable runs
 * run_prompt_program with the source names. run_prompt_program starts the program with its output
 * on a pipe, reads all of it, waits for the exit and keeps the first line.
 */
#include "prompt.h"

#include "platform/database.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace featplot {

std::optional<std::string> run_prompt_program(const std::string& program,
                                              const std::vector<std::string>& sources) {
    // O_CLOEXEC keeps both pipe ends out of the child; the dup2 copy on its standard output loses
    // that flag, so it alone stays open.
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<std::string> args{program};
    args.insert(args.end(), sources.begin(), sources.end());
    std::vector<char*> argv;
    // argv points into the strings that args owns, so args must outlive posix_spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's write end lets read see end of file once the child's output closes;
    // otherwise the loop would wait forever.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::string answer;
    char buf[512];
    for (;;) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n > 0) {
            answer.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        break;
    }
    close(out[0]);
    int status = 0;
    // Reaps the child even after reading ends, retrying only when a signal interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    // With no newline, find gives npos and substr keeps the whole text; "main\r\nx" becomes "main"
    // after the next step.
    answer = answer.substr(0, answer.find('\n'));
    if (!answer.empty() && answer.back() == '\r') {
        answer.pop_back();
    }
    if (answer.empty()) {
        return std::nullopt;
    }
    return answer;
}

void install_data_source_prompt_from_environment() {
    const char* program = std::getenv("FEATPLOT_DATA_SOURCE_PROMPT");
    // Only a full path: any other name would be looked up in the client's current
    // folder, which may hold a program of that name put there by someone else.
    if (!program || program[0] != '/') {
        if (program && program[0] != '\0') {  // an empty value is no setting
            std::fprintf(stderr,
                         "featplot: FEATPLOT_DATA_SOURCE_PROMPT is not a full path (it must "
                         "start with '/'); a data-source question counts as cancelled\n");
        }
        SetDataSourcePrompt(nullptr);
        return;
    }
    // The path is copied into the callable, so later changes to the environment do not affect it.
    SetDataSourcePrompt([path = std::string(program)](const std::vector<std::string>& sources) {
        return run_prompt_program(path, sources);
    });
}

}  // namespace featplot
