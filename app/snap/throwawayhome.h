#pragma once
// A throwaway home for the store: the store's start-up and the try-out panel
// write files under the user's data and configuration folders; with this in
// place (before the store is first used) they go to a temporary folder,
// removed when it goes, so the user's own stay exactly as they were.

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

class ThrowawayHome {
public:
    ThrowawayHome()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
    }

private:
    QTemporaryDir dir_;
};
