#pragma once
// Coalesced saving of the drafts file: a change asks for a save, and one save
// follows within `delay` however many changes come in between, so typing in a
// large store costs a keystroke nothing but the edit itself. The store's own
// list operations (new, delete, duplicate) ask through the saver too while it
// lives. flush() writes a pending save at once; the window calls it when it
// closes and the saver calls it when the application quits or the saver
// goes. From the application's quit on, every request saves at once: no
// timer runs any more to write a later change.

#include <QObject>
#include <QTimer>

#include <chrono>

class Composer;

class DraftSaver : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultDelay{400};

    //! Becomes the store's save request (see Composer::setSaveRequest) until it goes.
    explicit DraftSaver(Composer &store, std::chrono::milliseconds delay = defaultDelay, QObject *parent = nullptr);
    ~DraftSaver() override;

    //! A save within the delay (the first request of a burst starts the wait).
    void request();
    //! Writes now when a save is pending.
    void flush();
    bool pending() const { return timer_.isActive(); }

private:
    void quitting();

    Composer &store_;
    QTimer timer_;
    bool quitting_ = false;
};
