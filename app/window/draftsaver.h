#pragma once
// The window's saving. While the saver lives the store saves on its writer
// thread, and every change the window sees starts a save at once: the main
// thread only hands over a snapshot of the drafts, however many there are,
// and a change made while a save is written goes into the next one. flush()
// waits for what is on its way (the window closes); when the application
// quits, the store waits for it by itself. Every second it looks whether
// another program put a drafts file in place (Composer::lookAtFile), so that
// a backup put back shows in the window before the next change.

#include "store/composer.h"

#include <QTimer>

class DraftSaver {
public:
    explicit DraftSaver(Composer &store);
    //! Waits for what is on its way and gives the store its former way of saving.
    ~DraftSaver();
    DraftSaver(const DraftSaver &) = delete;
    DraftSaver &operator=(const DraftSaver &) = delete;

    //! A change to save: its save starts now.
    void request() { store_.save(); }
    //! Waits until every save asked for is written.
    void flush() { store_.waitSaved(); }

private:
    Composer &store_;
    Composer::Saving before_;
    QTimer look_;
};
