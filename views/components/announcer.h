#pragma once
// Makes a screen reader say a report as it appears: the status line's text
// is an alert, and each new report tells the accessibility clients that the
// alert was shown and renamed, so a report that follows another one without
// a gap between them is heard too.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Announcer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    //! The item that shows the report (its accessible name is the report).
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    //! The report; empty while there is none.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    using QObject::QObject;

    QQuickItem *item() const { return item_; }
    void setItem(QQuickItem *item);
    QString text() const { return text_; }
    void setText(const QString &text);

signals:
    void itemChanged();
    void textChanged();
    //! A report was announced (to the clients, while any is attached).
    void announced(const QString &text);

private:
    QPointer<QQuickItem> item_;
    QString text_;
};
