#pragma once
// A store of the test's own whose deliveries land in temporary folders:
// XDG_DATA_HOME, XDG_CONFIG_HOME and HOME point into one QTemporaryDir, the
// store's files lie there too, the URL opener records, the change notice
// counts and the panels answer what the test says.

#include "store/composer.h"

#include "recordingopener.h"
#include "scopedenv.h"
#include "waitfor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

class CountingNotice : public ChangeNotice {
public:
    bool post() override
    {
        ++posted;
        return true;
    }
    int posted = 0;
};

class ScriptedPanels : public FilePanels {
public:
    std::optional<QString> open(const Open &request) override
    {
        opens.push_back(request);
        return answer();
    }
    std::optional<QString> save(const Save &request) override
    {
        saves.push_back(request);
        return answer();
    }
    std::deque<std::optional<QString>> answers; //!< one per panel, in order; empty: cancelled
    std::vector<Open> opens;
    std::vector<Save> saves;

private:
    std::optional<QString> answer()
    {
        if (answers.empty())
            return std::nullopt;
        auto next = answers.front();
        answers.pop_front();
        return next;
    }
};

class DeliveryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        env.set("XDG_DATA_HOME", temp.filePath("data").toUtf8());
        env.set("XDG_CONFIG_HOME", temp.filePath("config").toUtf8());
        env.set("HOME", temp.filePath("home").toUtf8());
        ASSERT_TRUE(QDir().mkpath(temp.filePath("home")));
        store_ = std::make_unique<Composer>(
            Composer::Places{temp.filePath("data/Orbel Composer"), temp.filePath("config/Orbel Composer/settings.json")});
        Composer &store = *store_;
        auto recordingOpener = std::make_unique<RecordingOpener>();
        auto countingNotice = std::make_unique<CountingNotice>();
        auto scriptedPanels = std::make_unique<ScriptedPanels>();
        opener = recordingOpener.get();
        notice = countingNotice.get();
        panels = scriptedPanels.get();
        store.platform.opener = std::move(recordingOpener);
        store.platform.notice = std::move(countingNotice);
        store.platform.panels = std::move(scriptedPanels);
    }

    Composer &store() { return *store_; }

    //! Waits for the status line to show a report (not a progress text).
    bool waitForReport(int timeoutMs = 20000)
    {
        return waitFor([&] { return !store().busy() && store().status().has_value(); }, timeoutMs);
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir temp;
    ScopedEnv env;
    std::unique_ptr<Composer> store_;
    RecordingOpener *opener = nullptr;
    CountingNotice *notice = nullptr;
    ScriptedPanels *panels = nullptr;
};
