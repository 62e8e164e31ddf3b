#pragma once
// The link to a separate simulator application: the program handed over as
// "qmsim://load?d=<URL-safe Base64>&device=<id>", offered only when the
// desktop has a handler for the scheme. Whether it has one is asked once per
// process, in the background, once the window shows its content: the window
// never waits for the answer.

#include "device/qmcodec.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <string>

class UrlOpener;

//! Asks a command whether a URL scheme has a handler: it has one when the
//! command ends normally with a non-blank line on its output.
class SchemeHandlerCheck : public QObject {
    Q_OBJECT

public:
    SchemeHandlerCheck(QString program, QStringList arguments, QObject *parent = nullptr);
    //! A command still asking is stopped: the answer is no longer wanted.
    ~SchemeHandlerCheck() override;
    //! Starts the command unless it ran or runs already; returns at once.
    void start();
    //! Started, or ended already.
    bool asked() const { return process_ || finished_; }
    bool finished() const { return finished_; }
    bool available() const { return available_; }

signals:
    //! The answer arrived (also when the command could not run: then no handler).
    void answered(bool available);

private:
    void conclude(bool available);

    QString program_;
    QStringList arguments_;
    QProcess *process_ = nullptr;
    bool finished_ = false;
    bool available_ = false;
};

namespace SimLink {

//! The hand-over URL; the device id is percent-encoded, so no id can add or
//! change a query item. Invalid when the text is no URL.
QUrl url(const Qm::Bytes &bytes, const std::string &device);

//! Opens the URL through `opener`; nothing when it cannot be formed.
bool open(UrlOpener &opener, const Qm::Bytes &bytes, const std::string &device);

//! The process's one check of the "qmsim" scheme (xdg-mime); not asked
//! until `ask()`, so no handler is offered before then.
SchemeHandlerCheck &check();

//! Starts the check unless it ran or runs already. The command and the
//! processes it starts take a processor for a while: the window asks once
//! its content is on the screen.
void ask();

} // namespace SimLink
