// Starting a process from a test. Under Wine, now and then, CreateProcess fails and the same
// call a moment later makes the process. Such a failure comes before any of the program's own
// code has run: the new process died while Wine was setting it up. A failure of the program's
// own start (a library that does not initialise) comes after a successful CreateProcess, as
// the process's exit code. So a start that the system refused is tried once more, and the
// refusal is told on the test's error output, never hidden.
#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

// CreateProcessA of the command line (no new console, the caller's environment and folder),
// tried a second time when the system refuses the first. On failure, error holds the
// system's code. whatItWrote, when given, reads what the refused process wrote on its error
// output, for the report.
[[nodiscard]] inline bool StartProcess(std::string commandLine, BOOL inheritHandles,
                                       STARTUPINFOA& startup, PROCESS_INFORMATION& process,
                                       DWORD& error,
                                       const std::function<std::string()>& whatItWrote = {})
{
    for (int attempt = 1;; ++attempt) {
        std::string line = commandLine; // CreateProcessA may write into its command line
        if (::CreateProcessA(nullptr, &line[0], nullptr, nullptr, inheritHandles, 0, nullptr,
                             nullptr, &startup, &process)) {
            error = 0;
            return true;
        }
        error = ::GetLastError();
        const std::string wrote = whatItWrote ? whatItWrote() : std::string();
        std::fprintf(stderr, "[start refused] %s: error %lu%s%s%s\n", commandLine.c_str(),
                     (unsigned long)error, wrote.empty() ? "" : "; it wrote: ", wrote.c_str(),
                     attempt == 1 ? "; starting it again" : "");
        std::fflush(stderr);
        if (attempt == 2)
            return false;
    }
}
