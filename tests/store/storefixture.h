#pragma once
// A store over a temporary folder, with the XDG folders and HOME pointed
// into it for the test's duration, and delayed steps held for the test to run.

#include "store/composer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

class StoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"})
            savedEnvironment.emplace_back(name, qgetenv(name));
        qputenv("HOME", temp.filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", temp.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", temp.filePath("config").toUtf8());
        places = {temp.filePath("data/Orbel Composer"), temp.filePath("config/Orbel Composer/settings.json"),
                  [this] { return unixSeconds; }};
        QDir().mkpath(places.folder);
    }

    void TearDown() override
    {
        for (const auto &[name, value] : savedEnvironment) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    //! A fresh store over the test's places (a second start when called again).
    Composer &start()
    {
        later.clear();
        store = std::make_unique<Composer>(places, [this](std::chrono::milliseconds delay, std::function<void()> step) {
            later.push_back({delay, std::move(step)});
        });
        return *store;
    }

    QString path(const QString &name) const { return places.folder + QLatin1Char('/') + name; }

    QByteArray contents(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    //! Names in the store's folder, sorted.
    QStringList files() const { return QDir(places.folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name); }

    QTemporaryDir temp;
    //! The time that stamps the copies' names: it moves only when a test moves it.
    qint64 unixSeconds = 1'800'000'000;
    Composer::Places places;
    std::unique_ptr<Composer> store;
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> later;

private:
    std::vector<std::pair<const char *, QByteArray>> savedEnvironment;
};
