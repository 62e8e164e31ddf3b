#pragma once
// A list field's two-way binding over a list of texts: it shows the list
// joined with "、" and writes splitList of the typed text on every edit. While
// the user types, the text is left as typed (a separator just typed stays on
// screen); it is joined again when the field loses focus or when the list
// changes from outside to something the typed text does not stand for.
//
// The views use it through ListField (a text field with its binding):
//
//     ListField { list: model.network; onListEdited: l => model.setNetwork(l) }

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

//! A draft's list of texts as QML gets it, and back.
QStringList qtList(const std::vector<std::string> &list);
std::vector<std::string> stdList(const QStringList &list);

class ListBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList list READ list WRITE setList NOTIFY listChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    using QObject::QObject;

    QStringList list() const { return list_; }
    //! The list as stored (from outside).
    void setList(const QStringList &list);
    QString text() const { return text_; }

    //! The user typed `text`: the list it stands for is written (listEdited).
    Q_INVOKABLE void edit(const QString &text);
    //! The field lost focus: show the list joined.
    Q_INVOKABLE void leave();

    static QStringList split(const QString &text);
    static QString join(const QStringList &list);

signals:
    void listChanged();
    void textChanged();
    //! The list the user's text stands for; the owner writes it into the draft.
    void listEdited(const QStringList &list);

private:
    void show(const QString &text);

    QStringList list_;
    QString text_;
};
