#pragma once
// The QML face of the window's one store (`Store` in QML): the current
// target, the selection and the status line as properties, for views that
// only read them. Views change the store through view models, never here.
// The window start names the store before it loads any QML (use()).

#include "store/composer.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class StoreAccess : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Store)
    QML_SINGLETON
    Q_PROPERTY(int target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QString targetTitle READ targetTitle NOTIFY targetChanged)
    //! The editor the current target's drafts are edited with.
    Q_PROPERTY(Editor editor READ editor NOTIFY targetChanged)
    Q_PROPERTY(QString selectedId READ selectedId WRITE setSelectedId NOTIFY selectedIdChanged)
    //! The selected draft as the editor area shows it: the selection when it
    //! names a draft of the current target, else empty (the empty state).
    Q_PROPERTY(QString shownId READ shownId NOTIFY shownIdChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool done READ done NOTIFY doneChanged)

public:
    enum class Editor { Rules, Plugin, Extension };
    Q_ENUM(Editor)

    explicit StoreAccess(Composer &composer, QObject *parent = nullptr);

    //! The store the window shows; set before the QML engine loads.
    static void use(Composer *composer);
    //! The store named by use(); ends the process when none was named.
    static Composer &composer();
    static StoreAccess *create(QQmlEngine *, QJSEngine *);

    int target() const;
    void setTarget(int index);
    QString targetTitle() const;
    Editor editor() const;
    //! The selection as a UUID text with braces, empty for none.
    QString selectedId() const;
    void setSelectedId(const QString &id);
    QString shownId() const { return shownId_; }
    QString status() const;
    bool busy() const;
    bool done() const;

signals:
    void targetChanged();
    void selectedIdChanged();
    void shownIdChanged();
    void statusChanged();
    void busyChanged();
    void doneChanged();
    //! Relayed from the store: one draft changed in place, or the list changed.
    void draftChanged(const QString &id);
    void draftsChanged();

private:
    void updateShown();

    Composer &composer_;
    QString shownId_;
};
