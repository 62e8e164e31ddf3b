#include "views/tryout/simlink.h"

#include "store/urlopener.h"
#include "support/base64.h"

#include <QCoreApplication>

SchemeHandlerCheck::SchemeHandlerCheck(QString program, QStringList arguments, QObject *parent)
    : QObject(parent), program_(std::move(program)), arguments_(std::move(arguments))
{
}

SchemeHandlerCheck::~SchemeHandlerCheck()
{
    if (process_ && process_->state() != QProcess::NotRunning) {
        // Disconnected first so the signals caused by the kill never reach conclude during
        // destruction.
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(1000);
    }
}

void SchemeHandlerCheck::start()
{
    // Runs at most once: not while a process exists, and not after an answer.
    if (process_ || finished_)
        return;
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    connect(process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // process_ is null once the check has concluded, so a late finished signal is ignored.
        if (!process_)
            return;
        const QString answer = QString::fromLocal8Bit(process_->readAllStandardOutput()).trimmed();
        conclude(status == QProcess::NormalExit && code == 0 && !answer.isEmpty());
    });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors are followed by finished, which concludes.
        if (error == QProcess::FailedToStart)
            conclude(false);
    });
    process_->start(program_, arguments_, QIODevice::ReadOnly);
}

void SchemeHandlerCheck::conclude(bool available)
{
    if (finished_)
        return;
    // Set first so a second call is ignored.
    finished_ = true;
    available_ = available;
    // deleteLater, because conclude can run inside the process's own signal.
    process_->deleteLater();
    process_ = nullptr;
    emit answered(available);
}

namespace SimLink {

QUrl url(const Qm::Bytes &bytes, const std::string &device)
{
    const std::string data = Base64::urlSafe(std::string(bytes.begin(), bytes.end()));
    // Percent-encoded so an id holding & or = cannot break the query.
    const QByteArray id = QUrl::toPercentEncoding(QString::fromStdString(device));
    const QString text = QStringLiteral("qmsim://load?d=") + QString::fromStdString(data) +
                         QStringLiteral("&device=") + QString::fromLatin1(id);
    // StrictMode leaves a malformed link invalid; open then returns false without opening
    // anything.
    return QUrl(text, QUrl::StrictMode);
}

bool open(UrlOpener &opener, const Qm::Bytes &bytes, const std::string &device)
{
    const QUrl link = url(bytes, device);
    if (!link.isValid())
        return false;
    return opener.open(link.toString(QUrl::FullyEncoded));
}

SchemeHandlerCheck &check()
{
    // Owned by the application object, so it ends with the process's event loop.
    static SchemeHandlerCheck *const once = new SchemeHandlerCheck(
        QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/qmsim")},
        QCoreApplication::instance());
    return *once;
}

void ask() { check().start(); }

} // namespace SimLink
