#include "app/window/draftsaver.h"

DraftSaver::DraftSaver(Composer &store) : store_(store), before_(store.saving())
{
    store_.setSaving(Composer::Saving::onWriterThread);
}

DraftSaver::~DraftSaver()
{
    store_.waitSaved();
    store_.setSaving(before_);
}
