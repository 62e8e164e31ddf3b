#pragma once
// The drafting state of an editor with a script card: the wish text and
// whether the language model is writing a script. The editor (not the card)
// owns it, so it survives while the card is rebuilt, and a new editor starts
// with a fresh one.
//
// An answer can arrive long after the request. It is written into the draft
// that asked, found again by its id, and only into its `script`; when that
// draft is gone the answer is dropped. Only the drafter that asked leaves its
// drafting state: a drafter made meanwhile for another editor is untouched.

#include "views/components/draftbinding.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class ScriptDrafter : public DraftBinding {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("kept by its editor")
    Q_PROPERTY(QString wish READ wish WRITE setWish NOTIFY wishChanged)
    Q_PROPERTY(bool drafting READ drafting NOTIFY draftingChanged)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY draftingChanged)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonEnabledChanged)

public:
    explicit ScriptDrafter(QObject *parent = nullptr);

    QString wish() const { return wish_; }
    void setWish(const QString &wish);
    bool drafting() const { return drafting_; }

    //! "AI で書く", or "…" while drafting.
    static QString titleFor(bool drafting);
    //! Disabled for an empty wish, else while drafting, else when the model is
    //! unavailable; the model is asked only when the first two allow.
    static bool enabledFor(const QString &wish, bool drafting, const std::function<bool()> &modelAvailable);

    QString buttonTitle() const { return titleFor(drafting_); }
    bool buttonEnabled() const;

    //! The draft button: asks the store's language model for a script from the
    //! draft's current value and the wish as typed. Does nothing while the
    //! button is disabled.
    Q_INVOKABLE void start();

signals:
    void wishChanged();
    void draftingChanged();
    void buttonEnabledChanged();

private:
    //! Bound to another draft, the drafter starts afresh: an answer still on
    //! its way is written into its own draft but no longer ends this state.
    void rebound();
    void setDrafting(bool drafting);

    std::uint64_t generation_ = 0;
    QString wish_;
    bool drafting_ = false;
};
