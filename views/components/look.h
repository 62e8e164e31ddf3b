#pragma once
// `Look` in QML: the window's colours. The named roles of the current look
// (light or dark, see lookroles.h) as properties that change together when
// the look does, and the colour rules of colour texts and the item palette.
// The window start names the look it follows before it loads any QML
// (use()); without one, QML gets a light look of its own.

#include "views/components/lookroles.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class Look : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor window READ window NOTIFY changed)
    Q_PROPERTY(QColor backgroundTop READ backgroundTop NOTIFY changed)
    Q_PROPERTY(QColor backgroundMiddle READ backgroundMiddle NOTIFY changed)
    Q_PROPERTY(QColor backgroundBottom READ backgroundBottom NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed)
    Q_PROPERTY(QColor placeholderText READ placeholderText NOTIFY changed)
    Q_PROPERTY(QColor separator READ separator NOTIFY changed)
    Q_PROPERTY(QColor hover READ hover NOTIFY changed)
    Q_PROPERTY(QColor selection READ selection NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor failure READ failure NOTIFY changed)
    Q_PROPERTY(QColor success READ success NOTIFY changed)
    Q_PROPERTY(QColor warning READ warning NOTIFY changed)
    Q_PROPERTY(QColor destructive READ destructive NOTIFY changed)
    Q_PROPERTY(QColor glassTop READ glassTop NOTIFY changed)
    Q_PROPERTY(QColor glassBottom READ glassBottom NOTIFY changed)
    Q_PROPERTY(QColor glassLift READ glassLift NOTIFY changed)
    Q_PROPERTY(QColor glassRim READ glassRim NOTIFY changed)
    Q_PROPERTY(QColor glassGloss READ glassGloss NOTIFY changed)
    Q_PROPERTY(QColor glassEdge READ glassEdge NOTIFY changed)
    Q_PROPERTY(QStringList paletteNames READ paletteNames CONSTANT)

public:
    explicit Look(QObject *parent = nullptr);

    //! The look QML shows; set before the QML engine loads.
    static void use(Look *look);
    static Look *create(QQmlEngine *, QJSEngine *);

    ColorScheme scheme() const { return scheme_; }
    //! Changes the look; a change to the look already shown is silent.
    void setScheme(ColorScheme scheme);
    const LookRoles &roles() const { return lookRoles(scheme_); }

    bool dark() const { return scheme_ == ColorScheme::Dark; }
    QColor window() const { return roles().window; }
    QColor backgroundTop() const { return roles().backgroundTop; }
    QColor backgroundMiddle() const { return roles().backgroundMiddle; }
    QColor backgroundBottom() const { return roles().backgroundBottom; }
    QColor text() const { return roles().text; }
    QColor secondaryText() const { return roles().secondaryText; }
    QColor placeholderText() const { return roles().placeholderText; }
    QColor separator() const { return roles().separator; }
    QColor hover() const { return roles().hover; }
    QColor selection() const { return roles().selection; }
    QColor accent() const { return roles().accent; }
    QColor failure() const { return roles().failure; }
    QColor success() const { return roles().success; }
    QColor warning() const { return roles().warning; }
    QColor destructive() const { return roles().destructive; }
    QColor glassTop() const { return roles().glassTop; }
    QColor glassBottom() const { return roles().glassBottom; }
    QColor glassLift() const { return roles().glassLift; }
    QColor glassRim() const { return roles().glassRim; }
    QColor glassGloss() const { return roles().glassGloss; }
    QColor glassEdge() const { return roles().glassEdge; }

    QStringList paletteNames() const;
    //! The colour of a colour text (grey for one that does not read).
    Q_INVOKABLE QColor hex(const QString &text) const;
    //! The item colour of a palette name (grey for every other name).
    Q_INVOKABLE QColor palette(const QString &name) const;

signals:
    void changed();

private:
    ColorScheme scheme_ = ColorScheme::Light;
};
