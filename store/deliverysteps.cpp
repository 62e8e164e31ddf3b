/*
 * Implements the shared delivery steps; each one reports its own failure through the store's flash
 * and returns something the caller tests before taking the next step.
 */
#include "store/deliverysteps.h"

#include "store/composer.h"
#include "store/folderops.h"
#include "store/storecheck.h"

namespace DeliverySteps {

bool passes(Composer &store, const Draft &d, bool allowed)
{
    if (allowed && StoreCheck::check(d).ok)
        return true;
    store.flash("確かめてから", false);
    return false;
}

std::optional<ExtensionBundle::Built> build(Composer &store, const Draft &d)
{
    ExtensionBundle::Built built = ExtensionBundle::build(d);
    if (built.folder.isEmpty()) {
        store.flash(built.error.toStdString(), false);
        return std::nullopt;
    }
    return built;
}

bool place(Composer &store, const QString &folder, const QString &destination)
{
    // The old destination goes first, so a copy that then fails leaves nothing at that path rather
    // than the previous folder.
    FolderOps::removeItem(destination);
    QString error;
    if (!FolderOps::copyFolder(folder, destination, &error)) {
        store.flash(error.toStdString(), false);
        return false;
    }
    return true;
}

} // namespace DeliverySteps
