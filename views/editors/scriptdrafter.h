#pragma once
// The drafting state of an editor with a script card: the wish text, whether
// the language model is writing a script, and the drafting's status line. The
// editor (not the card) owns it, so it survives while the card is rebuilt,
// and a new editor starts with a fresh one.
//
// An answer can arrive long after the request. It is written into the draft
// that asked, found again by its id, and only into its `script`; when that
// draft is gone the answer is dropped. Only the drafter that asked leaves its
// drafting state: a drafter made meanwhile for another editor is untouched.
// An answer without a usable script (ScriptDrafting::scriptOf) leaves the
// script as it is. A replacement can be undone in one step: every drafter of
// that draft offers "元に戻す" until the script is changed otherwise. The
// status line stays until the user's next action on the card.

#include "views/components/draftbinding.h"

#include "store/languagemodel.h"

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
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)

public:
    explicit ScriptDrafter(QObject *parent = nullptr);
    ~ScriptDrafter() override;

    QString wish() const { return wish_; }
    //! Typing a wish is an action: it clears the status line.
    void setWish(const QString &wish);
    bool drafting() const { return drafting_; }

    //! "AI で書く", or "…" while drafting.
    static QString titleFor(bool drafting);
    //! Disabled for an empty wish, else while drafting, else when the model is
    //! unavailable; the model is asked only when the first two allow.
    static bool enabledFor(const QString &wish, bool drafting, const std::function<bool()> &modelAvailable);

    QString buttonTitle() const { return titleFor(drafting_); }
    bool buttonEnabled() const;

    //! The drafting's status line: what it is doing, or how its last one ended.
    QString status() const { return status_; }
    //! Whether the script is the one a drafting wrote, with the one it
    //! replaced still at hand.
    bool canUndo() const;

    //! The draft button: asks the store's language model for a script from the
    //! draft's current value and the wish as typed. Does nothing while the
    //! button is disabled.
    Q_INVOKABLE void start();
    //! "やめる": ends the drafting under way; its answer is never written.
    Q_INVOKABLE void cancel();
    //! "元に戻す": puts back the script the last drafting replaced.
    Q_INVOKABLE void undo();

signals:
    void wishChanged();
    void draftingChanged();
    void buttonEnabledChanged();
    void statusChanged();
    void canUndoChanged();

private:
    //! Bound to another draft, the drafter starts afresh: an answer still on
    //! its way is written into its own draft but no longer ends this state.
    void rebound();
    //! The draft changed: an edit of the script by hand is an action too.
    void draftMoved();
    void setDrafting(bool drafting);
    void setStatus(const QString &status);

    std::uint64_t generation_ = 0;
    QString wish_;
    bool drafting_ = false;
    QString status_;
    bool couldUndo_ = false;
    QString lastScript_;
    LanguageModel::Cancel cancel_;
};
