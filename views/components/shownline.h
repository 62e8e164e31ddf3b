#pragma once
// A text the window shows on one line (a draft's name in the store preview,
// the draft list, the live preview and the name field): each line break (a
// carriage return and line feed together count as one) and every other
// control character shows as one space. The stored text keeps them all.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ShownLine {

QString of(const QString &text);

//! The text as a one-line field shows it, character for character, so that
//! a place in the one is the same place in the other: what `of` shows as a
//! space is a line separator, which the field draws as a space, and the
//! carriage return of a carriage return and line feed draws as nothing.
QString inField(const QString &text);

//! The stored text after an edit in a field that showed `before` (the
//! inField of `stored`) and shows `after`: what the edit did not reach stays
//! as stored, what it typed or pasted is taken as it stands.
QString edited(const QString &stored, const QString &before, const QString &after);

} // namespace ShownLine

//! `ShownLines` in QML: ShownLines.inField(text), ShownLines.edited(stored, before, after).
class ShownLines : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString inField(const QString &text) const { return ShownLine::inField(text); }
    Q_INVOKABLE QString edited(const QString &stored, const QString &before, const QString &after) const
    {
        return ShownLine::edited(stored, before, after);
    }
};
