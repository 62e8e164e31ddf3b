#pragma once
// The steps the deliveries of an extension folder share (install, export,
// publish): the check, the build and the copy into place. Each step reports
// its own failure on the store's status line and says whether the delivery
// goes on.

#include "model/draft.h"
#include "store/extensionbundle.h"

#include <QString>

#include <optional>

class Composer;

namespace DeliverySteps {

//! Whether the draft may go: `allowed` and passing the draft check; else "確かめてから".
bool passes(Composer &store, const Draft &draft, bool allowed = true);

//! The draft's extension folder, built; nothing when the build failed.
std::optional<ExtensionBundle::Built> build(Composer &store, const Draft &draft);

//! A copy of `folder` at `destination` in place of whatever was there.
bool place(Composer &store, const QString &folder, const QString &destination);

} // namespace DeliverySteps
