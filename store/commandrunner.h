#pragma once
// Runs one external command without blocking the main thread and hands its
// one result back there. Publishing's build-and-deploy command goes through
// this; tests may put a scripted runner in its place.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QProcess;

class CommandRunner {
public:
    struct Result {
        bool started = false;   //!< false: the program could not be run at all
        bool exitedNormally = false;
        int exitCode = -1;
        QByteArray output;      //!< standard output and standard error, interleaved
        bool stopped = false;   //!< ended by the application, which was quitting
    };
    using Done = std::function<void(const Result &)>;

    virtual ~CommandRunner() = default;
    //! Starts `program` with `arguments` and returns at once; `done` is called
    //! exactly once, on the calling thread's event loop, when the command ended.
    virtual void run(const QString &program, const QStringList &arguments, Done done) = 0;
};

//! An asynchronous QProcess: the output is read as it arrives, so a talkative
//! command never stalls on a full pipe. Each command runs in a process group
//! of its own, which is ended (with everything the command started) when the
//! application quits while it runs: no command outlives the application with
//! nobody left to hear its result. Its `done` then gets a stopped result.
class ProcessRunner : public CommandRunner {
public:
    //! Output beyond this is dropped from the front; the end of it is what matters.
    static constexpr qsizetype maxOutputBytes = 16 * 1024 * 1024;
    //! How long an ended command's group has after SIGTERM before SIGKILL.
    static constexpr std::chrono::milliseconds endGrace{3000};

    ProcessRunner();
    //! Ends what still runs, without calling back (whoever waited may be gone).
    ~ProcessRunner() override;

    void run(const QString &program, const QStringList &arguments, Done done) override;

    //! Ends every command still running, each through its whole process
    //! group, and hands each its stopped result. Also done when the
    //! application is about to quit.
    void endAll();

private:
    void end(bool callBack);

    QObject context_;
    QList<QPointer<QProcess>> running_;
};
