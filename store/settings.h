#pragma once
// The application's one user default, the last target, kept in a small
// JSON settings file. A stored value that is not a known target reads as the default.

#include "model/target.h"

#include <QString>

struct Settings {
    Target target = Target::shoe;

    //! The settings file: "Orbel Composer/settings.json" under the user's config folder.
    static QString defaultFile();
    //! Reads `file`; a missing file or key or an unknown value gives the defaults.
    static Settings load(const QString &file);
    //! Writes `file` (its folder is made when missing); false when that failed.
    bool save(const QString &file) const;

    bool operator==(const Settings &) const = default;
};
