#include "app/window/draftsaver.h"

#include "store/composer.h"

#include <QCoreApplication>

DraftSaver::DraftSaver(Composer &store, std::chrono::milliseconds delay, QObject *parent)
    : QObject(parent), store_(store)
{
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    connect(&timer_, &QTimer::timeout, this, [this] { store_.save(); });
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &DraftSaver::quitting);
    store_.setSaveRequest([this] { request(); });
}

DraftSaver::~DraftSaver()
{
    flush();
    store_.setSaveRequest({});
}

void DraftSaver::request()
{
    if (quitting_)
        store_.save();
    else if (!timer_.isActive())
        timer_.start();
}

void DraftSaver::flush()
{
    if (!timer_.isActive())
        return;
    timer_.stop();
    store_.save();
}

void DraftSaver::quitting()
{
    quitting_ = true;
    flush();
}
