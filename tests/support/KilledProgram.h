#pragma once

#include "store/CommandTransaction.h"
#include "store/CompanyData.h"
#include "store/GlobalData.h"
#include "store/Installation.h"
#include "store/StoreSession.h"
#include "support/Installation.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// Another program on company ABC of `t`, with a connection of its own, runs `work` inside one
// command, commits it when `commit`, and is killed before it can end in order.
inline void runAndKill(TestInstallation& t, bool commit,
                       const std::function<void(CompanyData&)>& work)
{
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StoreSession session(t.dir.filePath(QStringLiteral("klt2")));
        session.addPassword(masterPassword());
        useInstallation(session, t.install);
        CompanyData other(session, t.install, QStringLiteral("ABC"));
        CommandTransaction command(other.connection());
        work(other);
        if (commit) command.commit();
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// Another program on the installation of `t`, with a session and global tables of its own, runs
// `work` and is killed `delay` after it was started unless it ended before. True when it was
// killed.
inline bool killedAfter(TestInstallation& t, std::chrono::microseconds delay,
                        const std::function<void(StoreSession&, GlobalData&)>& work)
{
    fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) ADD_FAILURE() << "fork";
    if (child == 0) {
        try {
            StoreSession session(t.dir.filePath(QStringLiteral("klt2")));
            session.addPassword(masterPassword());
            useInstallation(session, t.install);
            GlobalData global(session, t.install.dataDirectory());
            work(session, global);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    // Waits for the delay, or until the program ends by itself.
    const auto until = std::chrono::steady_clock::now() + delay;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until)
        ::usleep(200);
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ended = waitpid(child, &status, 0);
    }
    if (ended != child) ADD_FAILURE() << "waitpid";
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the program failed";
    }
    return WIFSIGNALED(status);
}
