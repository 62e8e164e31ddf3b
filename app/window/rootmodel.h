#pragma once
// The main window's rules over the store: the selection follows the current
// target, the shown draft is stamped once per change, and every change of the
// drafts or the target is saved at once, off the main thread (see DraftSaver).

#include "app/window/draftsaver.h"
#include "app/window/editstamp.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Composer;

class RootModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RootModel(QObject *parent = nullptr);
    explicit RootModel(Composer &store, QObject *parent = nullptr);

    //! The window was first shown: with nothing selected, the newest draft of
    //! the current target is. Nothing is saved here.
    Q_INVOKABLE void shown();
    //! Writes a pending save now (the window is closing).
    Q_INVOKABLE void flush() { saver_.flush(); }
    //! flush(), trying a failing save once more: why the changes are not on
    //! disk, or the empty text when they are.
    Q_INVOKABLE QString unsaved();

    DraftSaver &saver() { return saver_; }

private:
    void targetChanged();
    void look();

    Composer &store_;
    DraftSaver saver_;
    EditStamp stamp_;
    bool stamping_ = false;
};
