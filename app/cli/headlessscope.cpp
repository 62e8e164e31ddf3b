/*
 * Silences Qt's message log and creates a QCoreApplication only when none exists; the destructor
 * drops that application first, then restores the previous handler.
 */
#include "app/cli/headlessscope.h"

#include <QCoreApplication>

namespace {

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

int g_argc = 1;
char g_name[] = "orbel-composer";
char *g_argv[] = {g_name, nullptr};

} // namespace

HeadlessScope::HeadlessScope() : m_previousHandler(qInstallMessageHandler(dropMessage))
{
    if (!QCoreApplication::instance())
        m_app = std::make_unique<QCoreApplication>(g_argc, g_argv);
}

HeadlessScope::~HeadlessScope()
{
    m_app.reset();
    qInstallMessageHandler(m_previousHandler);
}
