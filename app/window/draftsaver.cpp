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
        connect(app, &QCoreApplication::aboutToQuit, this, &DraftSaver::flush);
}

DraftSaver::~DraftSaver() { flush(); }

void DraftSaver::request()
{
    if (!timer_.isActive())
        timer_.start();
}

void DraftSaver::flush()
{
    if (!timer_.isActive())
        return;
    timer_.stop();
    store_.save();
}
