#pragma once
// The action bar's view of the store: the status line with its picture, and
// the buttons of the selected draft's target, each naming the store operation
// it runs. Publishing asks first and then publishes the draft that was
// selected when its button was pressed, whatever is selected by then. The
// second click of a double click whose first click changed the buttons (入れる
// puts 外す where it stood) is dropped: it was meant for the button that went.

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
class GestureClock;

class ActionBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY changed)
    //! Each button: {title, action, prominent}. Told only when they differ,
    //! so that the bar's buttons stay the items they are.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY buttonsChanged)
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
    QVariantList buttons() const { return buttons_; }
    QString status() const;
    QString picture() const;
    bool failed() const;
    QString publishMessage() const { return publishMessage_; }

    //! The problem lines of the selected draft (empty when it passes).
    Q_INVOKABLE QStringList check() const;
    //! Runs a button's action on the selected draft; "publish" only asks
    //! (publishAsked). Nothing when it comes within a double click's time of
    //! a press after which the buttons changed.
    Q_INVOKABLE void press(const QString &action);
    //! Publishes the draft whose publish button was pressed; nothing when none was.
    Q_INVOKABLE void confirmPublish();
    Q_INVOKABLE void cancelPublish();

signals:
    void changed();
    void buttonsChanged();
    void publishAsked();

private:
    struct Press {
        qint64 at = 0;
        QVariantList buttons; //!< as they stood when it came
    };

    //! The buttons of the selected draft as the store has them now.
    QVariantList buttonsNow() const;
    void update();

    Composer &store_;
    GestureClock &clock_;
    QVariantList buttons_;
    std::optional<Press> lastPress_;
    std::optional<QUuid> publishing_;
    QString publishMessage_;
};
