#pragma once
// The store's deliveries of extension bundles: installing one into the
// Orbels application's extensions folder, removing it, and exporting it as a
// zip through the save panel. Each ends with a report on the store's status
// line and goes through the store's platform.

#include "model/draft.h"

class Composer;

class BundleService {
public:
    explicit BundleService(Composer &store) : store_(store) {}

    bool isInstalled(const Draft &draft) const;
    //! Checks the draft, builds its folder and copies it over the installed one.
    void install(const Draft &draft);
    void uninstall(const Draft &draft);
    //! Asks for a file through the save panel and writes the extension there as a zip.
    void exportZip(const Draft &draft);

private:
    Composer &store_;
};
