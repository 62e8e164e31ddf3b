#pragma once
// A URL opener that only remembers what it was asked to open.

#include "store/urlopener.h"

#include <QStringList>

class RecordingOpener : public UrlOpener {
public:
    bool open(const QString &url) override
    {
        urls << url;
        return true;
    }
    QStringList urls;
};
