#include "store/commandrunner.h"

#include <QProcess>

#include <memory>

void ProcessRunner::run(const QString &program, const QStringList &arguments, Done done)
{
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    auto result = std::make_shared<Result>();
    auto finish = std::make_shared<Done>(std::move(done));

    const auto hand_back = [process, result, finish] {
        if (!*finish)
            return;
        const Done call = std::move(*finish);
        *finish = nullptr;
        process->deleteLater();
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
}
