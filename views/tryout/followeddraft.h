#pragma once
// The draft an editor view works on: the store's draft with a given id, read
// afresh at each use, so every edit starts from what is stored at that moment.

#include "store/composer.h"

#include <QPointer>
#include <QString>
#include <QUuid>

#include <optional>

class FollowedDraft {
public:
    void setComposer(Composer *composer) { composer_ = composer; }
    Composer *composer() const { return composer_; }
    void setId(const QString &id) { id_ = QUuid::fromString(id); }
    QString id() const { return id_.isNull() ? QString() : id_.toString(QUuid::WithoutBraces); }

    //! The stored draft with the id; null without a store or such a draft.
    const Draft *current() const
    {
        if (!composer_ || id_.isNull())
            return nullptr;
        for (const Draft &d : composer_->drafts())
            if (d.id == id_)
                return &d;
        return nullptr;
    }

    //! Applies `edit` to a copy of the stored draft and writes it back once, when
    //! the draft exists and the edit says it changed something.
    template <typename Edit>
    bool change(Edit edit) const
    {
        const Draft *stored = current();
        if (!stored)
            return false;
        Draft d = *stored;
        if (!edit(d) || d == *stored)
            return false;
        composer_->updateDraft(d);
        return true;
    }

private:
    QPointer<Composer> composer_;
    QUuid id_;
};
