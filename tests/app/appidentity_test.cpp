// The application's identity as the desktop meets it in three places: what
// the executable tells Qt (name, version, desktop entry), the installed
// metainfo and desktop entry, and the screenshots installed beside them.

#include "app/start/appidentity.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSettings>
#include <QStringList>
#include <QXmlStreamReader>

#include <map>

namespace {

const QString kSourceDir = QStringLiteral(ORBEL_SOURCE_DIR);
const QString kMetainfo = QStringLiteral(ORBEL_BINARY_DIR "/app/install/app.orbelcomposer.Composer.metainfo.xml");

// The facts of the metainfo the other places must agree with.
struct Metainfo {
    QString id;
    QString launchable;
    QStringList releases;               // newest first, as AppStream lists them
    std::map<QString, QSize> pictures;  // screenshot file name → its stated size
};

// Collects id, launchable, every release version and every image from the built metainfo, in
// document order.
Metainfo readMetainfo()
{
    Metainfo info;
    QFile file(kMetainfo);
    // An empty Metainfo comes back alongside the reported failure, so the callers' later
    // assertions fail instead of reading garbage.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no metainfo at " << kMetainfo.toStdString();
        return info;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // Only start tags carry what is wanted; text, end tags and comments are passed over.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("id"))
            info.id = xml.readElementText();
        else if (name == QLatin1String("launchable"))
            info.launchable = xml.readElementText();
        else if (name == QLatin1String("release"))
            info.releases << xml.attributes().value(QLatin1String("version")).toString();
        else if (name == QLatin1String("image")) {
            const QSize size(xml.attributes().value(QLatin1String("width")).toInt(),
                             xml.attributes().value(QLatin1String("height")).toInt());
            // Only the file name is kept as the key, so two images with the same name under
            // different folders would leave just the later size.
            info.pictures[QFileInfo(xml.readElementText()).fileName()] = size;
        }
    }
    // A malformed file still yields whatever was read before the error, and this expectation
    // reports it.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return info;
}

TEST(AppIdentity, TheExecutableTellsTheDesktopWhatTheInstalledFilesSay)
{
    // Qt's name, version and desktop file name are read after this call, so it must come first.
    AppIdentity::declare();
    const Metainfo info = readMetainfo();
    // first() on an empty list is undefined, hence an assertion rather than an expectation.
    ASSERT_FALSE(info.releases.isEmpty()) << "the metainfo names no release";
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), info.releases.first().toStdString())
        << "the version Qt reports is not the metainfo's newest release";
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), info.id.toStdString());
    EXPECT_EQ(info.launchable.toStdString(), info.id.toStdString() + ".desktop");

    // The desktop entry is parsed as an INI file, so its "Desktop Entry" group and "Icon" key are
    // read as "Desktop Entry/Icon".
    QSettings entry(kSourceDir + "/app/install/" + info.launchable, QSettings::IniFormat);
    ASSERT_EQ(entry.status(), QSettings::NoError);
    EXPECT_EQ(entry.value(QStringLiteral("Desktop Entry/Icon")).toString().toStdString(), info.id.toStdString());
    EXPECT_TRUE(QFileInfo::exists(kSourceDir + "/app/install/" + info.id + ".svg")) << "no icon of that name";
}

TEST(AppIdentity, TheMetainfoNamesEveryInstalledScreenshotAtItsSize)
{
    const Metainfo info = readMetainfo();
    const QDir shipped(kSourceDir + "/resources/screenshots");
    const QStringList files = shipped.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no screenshots in " << shipped.path().toStdString();
    QStringList named;
    for (const auto &[file, size] : info.pictures)
        named << file;
    // The map orders names by QString comparison; sorting again puts both lists through the same
    // ordering before they are joined.
    named.sort();
    // Joining with spaces turns a missing or extra screenshot into one readable mismatch.
    EXPECT_EQ(named.join(' ').toStdString(), files.join(' ').toStdString());
    for (const auto &[file, size] : info.pictures) {
        // An unreadable or missing file gives an invalid QSize, which never equals a stated size.
        const QSize real = QImageReader(shipped.filePath(file)).size();
        EXPECT_EQ(real, size) << file.toStdString() << " is " << real.width() << "x" << real.height();
    }
}

} // namespace
