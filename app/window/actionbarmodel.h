#pragma once
// The action bar's view of the store: the status line with its picture, and
// the buttons of the selected draft's target, each naming the store operation
// it runs. Publishing asks first and then publishes the draft that was
// selected when its button was pressed, whatever is selected by then.

#include "model/draft.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <vector>

class Composer;

class ActionBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY changed)
    //! Each button: {title, action, prominent}.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    //! "loading", "done" or empty: the picture beside the status line.
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    //! A status that reports a failure (red text).
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString publishMessage READ publishMessage NOTIFY publishAsked)

public:
    struct Button {
        std::string title;
        std::string action; //!< sendToOrbels, sendZunt, open, uninstall, install, export, publish
        bool prominent = false;
    };

    explicit ActionBarModel(QObject *parent = nullptr);
    explicit ActionBarModel(Composer &store, QObject *parent = nullptr);

    //! The delivery buttons of a draft, in bar order (the check button comes before them).
    static std::vector<Button> buttonsFor(const Draft &draft, bool installed, bool canPublish);
    //! The confirmation's message for a draft: name · title (· ベータ).
    static std::string publishText(const Draft &draft);

    bool hasDraft() const;
    QVariantList buttons() const;
    QString status() const;
    QString picture() const;
    bool failed() const;
    QString publishMessage() const { return publishMessage_; }

    //! The problem lines of the selected draft (empty when it passes).
    Q_INVOKABLE QStringList check() const;
    //! Runs a button's action on the selected draft; "publish" only asks (publishAsked).
    Q_INVOKABLE void press(const QString &action);
    //! Publishes the draft whose publish button was pressed; nothing when none was.
    Q_INVOKABLE void confirmPublish();
    Q_INVOKABLE void cancelPublish();

signals:
    void changed();
    void publishAsked();

private:
    Composer &store_;
    std::optional<QUuid> publishing_;
    QString publishMessage_;
};
