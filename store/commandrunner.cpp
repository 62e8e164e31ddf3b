#include "store/commandrunner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QVariant>

#include <csignal>
#include <memory>

#include <unistd.h>

namespace {

// The command's process group is named by its first process, which may end
// before the rest of the group does: its id is kept from the start, as soon as
// the process exists, so that a quit that comes before its `started` signal
// ends it too.
constexpr const char *kGroup = "group";

// Signals the command's whole process group: the shell and whatever it started.
void signalGroup(const QProcess &process, int signal)
{
    const qint64 group = process.property(kGroup).toLongLong();
    if (group > 0)
        ::kill(static_cast<pid_t>(-group), signal);
}

} // namespace

ProcessRunner::ProcessRunner()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &context_, [this] { endAll(); });
}

ProcessRunner::~ProcessRunner()
{
    end(false);
}

void ProcessRunner::run(const QString &program, const QStringList &arguments, Done done)
{
    auto *process = new QProcess(&context_);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // A group of its own, so that ending the command ends what it started too.
    process->setChildProcessModifier([] { ::setpgid(0, 0); });
    auto result = std::make_shared<Result>();
    auto finish = std::make_shared<Done>(std::move(done));
    running_.append(process);

    const auto hand_back = [this, process, result, finish] {
        running_.removeAll(process);
        process->disconnect();
        process->deleteLater();
        if (!*finish)
            return;
        const Done call = std::move(*finish);
        *finish = nullptr;
        call(*result);
    };

    QObject::connect(process, &QProcess::readyRead, process, [process, result] {
        result->output += process->readAll();
        if (result->output.size() > maxOutputBytes)
            result->output.remove(0, result->output.size() - maxOutputBytes);
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, result, hand_back](int exitCode, QProcess::ExitStatus status) {
                         result->output += process->readAll();
                         result->started = true;
                         result->exitedNormally = status == QProcess::NormalExit;
                         result->exitCode = exitCode;
                         result->stopped = process->property("stopped").toBool();
                         hand_back();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [result, hand_back](QProcess::ProcessError error) {
                         // Only a failed start ends the run here; a crash still
                         // arrives through finished().
                         if (error != QProcess::FailedToStart)
                             return;
                         result->started = false;
                         hand_back();
                     });
    process->start(program, arguments);
    if (const qint64 pid = process->processId(); pid > 0) {
        // The child makes its group itself before it runs the command; made
        // here too, the group exists before anything may signal it.
        ::setpgid(static_cast<pid_t>(pid), static_cast<pid_t>(pid));
        process->setProperty(kGroup, pid);
    }
}

void ProcessRunner::endAll()
{
    end(true);
}

void ProcessRunner::end(bool callBack)
{
    const QList<QPointer<QProcess>> running = std::exchange(running_, {});
    for (const QPointer<QProcess> &process : running) {
        if (!process)
            continue;
        if (!callBack)
            process->disconnect();
        process->setProperty("stopped", true);
        signalGroup(*process, SIGTERM);
    }
    for (const QPointer<QProcess> &process : running) {
        if (!process)
            continue;
        // Whatever of the group outlived the grace, or its leader, is killed.
        process->waitForFinished(static_cast<int>(endGrace.count()));
        signalGroup(*process, SIGKILL);
        process->kill(); // its leader, should the group be unknown
        process->waitForFinished(-1);
        if (!callBack)
            delete process.data();
    }
}
