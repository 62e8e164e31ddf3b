#pragma once
// The entries of the new-draft menu for the current target, and what each
// does: a starter draft, the voice starter (tov), the extension import (tov,
// glm, snv), the configuration import (every target) and the rule templates
// (shoe, ring, belt, pomo). Every pick makes fresh drafts (fresh ids), so two
// picks of one entry never give two drafts one id.

#include "model/draft.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

class Composer;

class NewMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList entries READ entries NOTIFY entriesChanged)

public:
    enum class Kind { blank, voice, importExtension, importConfiguration, ruleTemplate };
    struct Entry {
        std::string title;
        Kind kind;
    };

    explicit NewMenuModel(QObject *parent = nullptr);
    explicit NewMenuModel(Composer &store, QObject *parent = nullptr);

    //! The entries of a target, in menu order.
    static std::vector<Entry> entriesFor(Target target);
    QStringList entries() const;
    //! Runs the entry at `index` of the current target's menu.
    Q_INVOKABLE void pick(int index);

signals:
    void entriesChanged();

private:
    Composer &store_;
};
