#pragma once
// Zip archives of extension folders, through libarchive.
//
// Packing writes the folder itself as the archive's one top entry and puts the
// archive in place only when it is complete, so a failure never costs the
// file that was at the destination before.
//
// Unpacking takes hostile archives into account: an entry whose path is
// absolute or has a ".." step, a link of either kind, a device or pipe, more
// entries or more bytes than `Limits` allow, all make the whole unpacking fail
// and leave nothing half-written behind.

#include <QString>
#include <QtGlobal>

//! How much one unpacking may produce; extensions are a manifest and a script.
struct ZipLimits {
    qint64 maxTotalBytes = 64 * 1024 * 1024;
    int maxEntries = 4096;
};

class ZipArchive {
public:
    using Limits = ZipLimits;

    //! Archives `folder` under its own name into the zip file `zipPath`.
    //! Symbolic links inside the folder are not followed and not stored.
    //! On failure returns false and, when `error` is given, the reason.
    static bool pack(const QString &folder, const QString &zipPath, QString *error = nullptr);

    //! Unpacks the zip file `zipPath` into the existing folder `destination`.
    //! On failure everything this unpacking made is removed again; what the
    //! folder held before stays. The working folder is never changed.
    static bool unpack(const QString &zipPath, const QString &destination, QString *error = nullptr,
                       Limits limits = {});
};
