#pragma once
// A store over a temporary folder holding the drafts under edit, named as the
// window's store, with a fake language model, and a count of the store's
// change notifications. Models that bind drafts are made in the test body (or
// after SetUp): their binding reaches the store when it is made.

#include "fakelanguagemodel.h"
#include "store/scriptservice.h"
#include "store/storefixture.h"
#include "views/components/storeaccess.h"

#include <QObject>

#include <memory>

class EditorTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Composer &composer = start();
        composer.setPersist(false);
        composer.scripts().setLanguageModel(std::make_unique<FakeLanguageModel>(model));
        QObject::connect(&composer, &Composer::draftsChanged, [this] { ++changes; });
        StoreAccess::use(&composer);
    }

    void TearDown() override
    {
        StoreAccess::use(nullptr);
        StoreTest::TearDown();
    }

    //! Adds `draft` to the store and returns its id.
    QUuid add(Draft draft)
    {
        const QUuid id = draft.id;
        std::vector<Draft> drafts = store->drafts();
        drafts.push_back(std::move(draft));
        store->setDrafts(std::move(drafts));
        changes = 0;
        return id;
    }

    //! The store's value of the draft with `id`.
    const Draft &stored(const QUuid &id) const
    {
        for (const Draft &d : store->drafts())
            if (d.id == id)
                return d;
        ADD_FAILURE() << "no draft " << id.toString().toStdString();
        static const Draft none;
        return none;
    }

    void remove(const QUuid &id) { store->deleteDraft(id); }

    FakeLanguageModel::State model;
    int changes = 0;
};
