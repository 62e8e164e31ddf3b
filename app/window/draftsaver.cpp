#include "app/window/draftsaver.h"

namespace {

// How often the window looks at the drafts file: a stat, nothing more.
constexpr int kLookMs = 1000;

} // namespace

DraftSaver::DraftSaver(Composer &store) : store_(store), before_(store.saving())
{
    store_.setSaving(Composer::Saving::onWriterThread);
    look_.setInterval(kLookMs);
    look_.setObjectName(QStringLiteral("lookAtFile")); // for tests that step it
    QObject::connect(&look_, &QTimer::timeout, &store_, [this] { store_.lookAtFile(); });
    look_.start();
}

DraftSaver::~DraftSaver()
{
    store_.waitSaved();
    store_.setSaving(before_);
}
