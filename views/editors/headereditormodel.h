#pragma once
// The header editor's view of its draft: name, symbol, colour and beta, each
// written through the draft binding on a user's change. Values outside what
// the editor offers (a colour or symbol name it does not list) are shown as
// unselected and kept until the user picks another.

#include "views/components/draftbinding.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class HeaderEditorModel : public DraftBinding {
    Q_OBJECT
    QML_ELEMENT
    //! The name as stored, for the name field.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY draftChanged)
    //! The name on one line, for the store preview.
    Q_PROPERTY(QString shownName READ shownName NOTIFY draftChanged)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY draftChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY draftChanged)
    Q_PROPERTY(QColor tint READ tint NOTIFY draftChanged)
    Q_PROPERTY(bool beta READ beta WRITE setBeta NOTIFY draftChanged)
    Q_PROPERTY(QString targetTitle READ targetTitle NOTIFY draftChanged)
    //! The symbols offered, in grid order.
    Q_PROPERTY(QStringList symbols READ symbols CONSTANT)
    //! The cells Tab enters the symbol grid and the swatches at: the chosen
    //! one, or the first when none is.
    Q_PROPERTY(int symbolStop READ symbolStop NOTIFY draftChanged)
    Q_PROPERTY(int colorStop READ colorStop NOTIFY draftChanged)

public:
    explicit HeaderEditorModel(QObject *parent = nullptr);

    QString name() const;
    void setName(const QString &name);
    QString shownName() const;
    QString symbol() const;
    void setSymbol(const QString &symbol);
    QString color() const;
    void setColor(const QString &color);
    QColor tint() const;
    bool beta() const;
    void setBeta(bool beta);
    QString targetTitle() const;
    QStringList symbols() const;
    int symbolStop() const;
    int colorStop() const;
};
