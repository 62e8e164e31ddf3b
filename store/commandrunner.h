#pragma once
// Runs one external command without blocking the main thread and hands its
// one result back there. Publishing's build-and-deploy command goes through
// this; tests may put a scripted runner in its place.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class CommandRunner {
public:
    struct Result {
        bool started = false;   //!< false: the program could not be run at all
        bool exitedNormally = false;
        int exitCode = -1;
        QByteArray output;      //!< standard output and standard error, interleaved
    };
    using Done = std::function<void(const Result &)>;

    virtual ~CommandRunner() = default;
    //! Starts `program` with `arguments` and returns at once; `done` is called
    //! exactly once, on the calling thread's event loop, when the command ended.
    virtual void run(const QString &program, const QStringList &arguments, Done done) = 0;
};

//! An asynchronous QProcess: the output is read as it arrives, so a talkative
//! command never stalls on a full pipe.
class ProcessRunner : public CommandRunner {
public:
    //! Output beyond this is dropped from the front; the end of it is what matters.
    static constexpr qsizetype maxOutputBytes = 16 * 1024 * 1024;
    void run(const QString &program, const QStringList &arguments, Done done) override;
};
