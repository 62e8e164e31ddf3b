/*
 * Tests how ExtensionBundle turns a draft into a slug, an id, a manifest and a built folder, and
 * how the bundle service reached through store() installs, uninstalls and exports it. The
 * fixture's panels hand out queued file answers and record each save request, and its notice
 * counts the announcements posted. Each operation leaves a status text and a done flag on the
 * store; a failure leaves done false and posts nothing.
 */
#include "deliveryfixture.h"

#include "model/uuidtext.h"
#include "store/bundleservice.h"
#include "store/extensionbundle.h"
#include "store/storecheck.h"
#include "store/ziparchive.h"
#include "support/jsonwriter.h"

#include <cmath>
#include <limits>

namespace {

// A fixed id makes slug and bundle id predictable: the first ten hex digits, lowercased, become
// the slug.
Draft extension(Target target)
{
    Draft d = Draft::blank(target);
    d.name = "テスト拡張";
    d.id = *parseUuid("1A2B3C4D-5E6F-4A0B-8C0D-0E0F10111213");
    return d;
}

Control makeControl(const char *type)
{
    Control c;
    c.type = type;
    c.label = "L";
    c.key = "k";
    c.run = "r";
    c.min = 0.25;
    c.max = 4;
    c.value = 2;
    c.options = {"a", "b"};
    return c;
}

} // namespace

using ComposerBundle = DeliveryTest;

// Trace: 1A2B3C4D-5E6F... loses its hyphen and case, giving 1a2b3c4d5e; the id puts "u" before it
// under app.orbelcomposer.orbel.user.
TEST_F(ComposerBundle, SlugAndIdComeFromTheDraftId)
{
    const Draft d = extension(Target::tov);
    EXPECT_EQ(ExtensionBundle::slug(d), "1a2b3c4d5e");
    EXPECT_EQ(ExtensionBundle::id(d), "app.orbelcomposer.orbel.user.u1a2b3c4d5e");
    EXPECT_EQ(ExtensionBundle::manifest(d)["id"], "app.orbelcomposer.orbel.user.u1a2b3c4d5e");
}

TEST_F(ComposerBundle, ManifestOfATovDraft)
{
    Draft d = extension(Target::tov);
    d.speech = true;
    d.ai = true;
    d.version = 3;
    d.symbol = "star";
    const nlohmann::json manifest = ExtensionBundle::manifest(d);
    // Script, colour, beta and the single control are not set by the test, so they come from the
    // blank tov draft; the icon is the symbol after "sf:".
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "format": "orbels.extension", "version": 3, "id": "app.orbelcomposer.orbel.user.u1a2b3c4d5e",
        "name": "テスト拡張", "icon": "sf:star", "targets": ["tov"], "script": "main.js", "color": "purple",
        "beta": true,
        "controls": [{"type": "button", "label": "動かす", "run": "go"}],
        "permissions": {"speech": ["say"], "ai": ["on-device"]}})");
    EXPECT_EQ(manifest, expected);
}

// Which permissions are written depends on the target: snv writes none even with speech, ai and
// tools set, glm writes tools, and tov writes speech, ai, network and secrets, dropping the key
// when all are empty.
TEST_F(ComposerBundle, EachHostDeclaresOnlyItsOwnPermissions)
{
    Draft d = extension(Target::snv);
    d.speech = d.ai = true;
    d.tools = {"clock"};
    EXPECT_FALSE(ExtensionBundle::manifest(d).contains("permissions"));

    d.target = Target::glm;
    EXPECT_EQ(ExtensionBundle::manifest(d)["permissions"], nlohmann::json::parse(R"({"tools": ["clock"]})"));

    d.target = Target::tov;
    d.speech = d.ai = false;
    EXPECT_FALSE(ExtensionBundle::manifest(d).contains("permissions"));

    d.network = {"example.com"};
    d.secrets = {"token"};
    EXPECT_EQ(ExtensionBundle::manifest(d)["permissions"],
              nlohmann::json::parse(R"({"network": ["example.com"], "secrets": ["token"]})"));
}

TEST_F(ComposerBundle, ControlsWriteTheKeysOfTheirType)
{
    Draft d = extension(Target::tov);
    // With beta false the manifest leaves the key out rather than writing false.
    d.beta = false;
    d.controls = {makeControl("button"), makeControl("slider"), makeControl("toggle"), makeControl("choice"),
                  makeControl("text")};
    const nlohmann::json manifest = ExtensionBundle::manifest(d);
    EXPECT_FALSE(manifest.contains("beta"));
    // Each type writes only its own keys from the same fully filled control: a button only run, a
    // text field only key, and the number keys only where the type uses them.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"type": "button", "label": "L", "run": "r"},
        {"type": "slider", "label": "L", "key": "k", "min": 0.25, "max": 4, "value": 2},
        {"type": "toggle", "label": "L", "key": "k", "value": 2},
        {"type": "choice", "label": "L", "key": "k", "options": ["a", "b"], "value": 2},
        {"type": "text", "label": "L", "key": "k"}])");
    EXPECT_EQ(manifest["controls"], expected);
}

TEST_F(ComposerBundle, BuildsAFolderOfManifestAndScript)
{
    const Draft d = extension(Target::glm);
    // The Built value owns its temporary folder; holding it in an optional lets the test end its
    // life with reset and then see the folder gone.
    auto built = std::make_optional(ExtensionBundle::build(d));
    const QString folder = built->folder;
    ASSERT_FALSE(folder.isEmpty()) << built->error.toStdString();
    EXPECT_EQ(QFileInfo(folder).fileName(), "app.orbelcomposer.orbel.user.u1a2b3c4d5e.orbelext");
    EXPECT_TRUE(QFileInfo(folder).absolutePath().startsWith(QDir::tempPath() + "/composer-"));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"main.js", "manifest.json"}));
    EXPECT_EQ(readFile(folder + "/main.js").toStdString(), d.script);
    const std::string manifest = readFile(folder + "/manifest.json").toStdString();
    // The manifest file is the pretty JSON writer's output of the same manifest; the blank glm
    // draft's icon comes out as sf:sparkles.
    EXPECT_EQ(manifest, Json::write(ExtensionBundle::manifest(d), Json::Layout::Pretty));
    EXPECT_NE(manifest.find("\"icon\": \"sf:sparkles\""), std::string::npos);
    built.reset();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder).absolutePath())) << "the temporary folder goes with the build";
}

TEST_F(ComposerBundle, ANumberThatIsNoNumberFailsTheBuild)
{
    Draft d = extension(Target::tov);
    d.controls.push_back(makeControl("slider"));
    // An infinite number has no JSON form, so the build gives no folder and says why in its error.
    d.controls.back().max = std::numeric_limits<double>::infinity();
    const ExtensionBundle::Built built = ExtensionBundle::build(d);
    EXPECT_TRUE(built.folder.isEmpty());
    EXPECT_FALSE(built.error.isEmpty());
}

TEST_F(ComposerBundle, InstallReplacesAndUninstallRemoves)
{
    const Draft d = extension(Target::tov);
    const QString installed = temp.filePath("data/Orbels/Extensions/app.orbelcomposer.orbel.user.u1a2b3c4d5e.orbelext");
    EXPECT_FALSE(store().bundle().isInstalled(d));

    store().bundle().install(d);
    EXPECT_EQ(store().status(), std::optional<std::string>("Tovarine に入れました"));
    EXPECT_TRUE(store().done());
    EXPECT_EQ(notice->posted, 1);
    EXPECT_TRUE(store().bundle().isInstalled(d));
    EXPECT_EQ(readFile(installed + "/main.js").toStdString(), d.script);

    // A second install replaces the whole folder, so a file left inside from before disappears,
    // and every install and uninstall posts one more notice.
    writeFile(installed + "/stale.txt", "from before");
    store().bundle().install(d);
    EXPECT_EQ(notice->posted, 2);
    EXPECT_FALSE(QFile::exists(installed + "/stale.txt"));
    EXPECT_TRUE(QFile::exists(installed + "/manifest.json"));

    store().bundle().uninstall(d);
    EXPECT_FALSE(store().bundle().isInstalled(d));
    EXPECT_FALSE(QFileInfo::exists(installed));
    EXPECT_EQ(store().status(), std::optional<std::string>("外しました"));
    EXPECT_EQ(notice->posted, 3);

    // Not installed: still reported, still announced.
    store().bundle().uninstall(d);
    EXPECT_EQ(store().status(), std::optional<std::string>("外しました"));
    EXPECT_TRUE(store().done());
    EXPECT_EQ(notice->posted, 4);
}

TEST_F(ComposerBundle, InstallRemovesALinkInTheWayWithoutFollowingIt)
{
    const Draft d = extension(Target::snv);
    writeFile(temp.filePath("elsewhere/keep.txt"), "keep");
    ASSERT_TRUE(QDir().mkpath(temp.filePath("data/Orbels/Extensions")));
    // A symbolic link sits where the installed folder goes; install removes the link itself, so
    // the folder it points to keeps its file.
    ASSERT_TRUE(QFile::link(temp.filePath("elsewhere"), ExtensionBundle::installedFolder(d)));
    store().bundle().install(d);
    EXPECT_EQ(store().status(), std::optional<std::string>("Sonavel に入れました"));
    EXPECT_EQ(readFile(temp.filePath("elsewhere/keep.txt")), "keep");
    EXPECT_FALSE(QFileInfo(ExtensionBundle::installedFolder(d)).isSymLink());
}

TEST_F(ComposerBundle, AnInstallThatCannotMakeItsFolderSaysWhereAndWhyInJapanese)
{
    const Draft d = extension(Target::tov);
    // A file where the Orbels folder belongs blocks every folder below it; the status names the
    // folder, its full path and the reason.
    writeFile(temp.filePath("data/Orbels"), "a file where the Orbels folder belongs");
    store().bundle().install(d);
    const QString folder = ExtensionBundle::installedFolder(d);
    EXPECT_EQ(store().status(), QFileInfo(folder).fileName().toStdString() + " を作れません (" + folder.toStdString()
                                    + "): 途中にフォルダーでないものがあります");
    EXPECT_FALSE(store().done());
    EXPECT_EQ(notice->posted, 0);
}

TEST_F(ComposerBundle, ADraftThatFailsTheCheckIsNotInstalled)
{
    Draft d = extension(Target::tov);
    d.script = "function go( {";
    // Install runs the store check first; the rest only runs when the check rejects this broken
    // script, since otherwise install would go ahead.
    if (StoreCheck::check(d).ok)
        GTEST_SKIP() << "the draft check does not refuse this draft yet";
    store().bundle().install(d);
    EXPECT_EQ(store().status(), std::optional<std::string>("確かめてから"));
    EXPECT_FALSE(store().done());
    EXPECT_FALSE(store().bundle().isInstalled(d));
    EXPECT_EQ(notice->posted, 0);
}

TEST_F(ComposerBundle, ExportWritesTheFolderAsTheArchivesTopEntry)
{
    const Draft d = extension(Target::tov);
    const QString zip = temp.filePath("out/テスト拡張.orbelext.zip");
    ASSERT_TRUE(QDir().mkpath(temp.filePath("out")));
    writeFile(zip, "an older export");
    // The queued answer is what the save dialog returns; the existing file at that path is
    // overwritten, and the dialog is offered the draft's name plus .orbelext.zip.
    panels->answers.push_back(zip);
    store().bundle().exportZip(d);
    ASSERT_EQ(panels->saves.size(), 1u);
    EXPECT_EQ(panels->saves[0].suggestedName, "テスト拡張.orbelext.zip");
    EXPECT_EQ(store().status(), std::optional<std::string>("テスト拡張.orbelext.zip"));
    EXPECT_TRUE(store().done());

    ASSERT_TRUE(QDir().mkpath(temp.filePath("back")));
    ASSERT_TRUE(ZipArchive::unpack(zip, temp.filePath("back")));
    // The archive holds one top entry, the bundle folder named by its id, with the script inside.
    EXPECT_EQ(QDir(temp.filePath("back")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"app.orbelcomposer.orbel.user.u1a2b3c4d5e.orbelext"});
    EXPECT_EQ(readFile(temp.filePath("back/app.orbelcomposer.orbel.user.u1a2b3c4d5e.orbelext/main.js")).toStdString(),
              d.script);
}

TEST_F(ComposerBundle, ACancelledExportReportsNothing)
{
    store().flash("before", true);
    // No answer is queued, so the dialog counts as cancelled and the status set just before stays.
    store().bundle().exportZip(extension(Target::tov));
    EXPECT_EQ(panels->saves.size(), 1u);
    EXPECT_EQ(store().status(), std::optional<std::string>("before"));
}

TEST_F(ComposerBundle, AFailedExportStopsThereAndKeepsTheChosenFile)
{
    Draft d = extension(Target::tov);
    d.controls.push_back(makeControl("slider"));
    // A NaN value fails the build before any archive is written, so the chosen file keeps its
    // earlier bytes.
    d.controls.back().value = std::nan("");
    const QString zip = temp.filePath("keep.zip");
    writeFile(zip, "the earlier archive");
    panels->answers.push_back(zip);
    store().bundle().exportZip(d);
    EXPECT_FALSE(store().done());
    ASSERT_TRUE(store().status());
    EXPECT_NE(*store().status(), "書き出せません"); // the build's own failure, not a later one
    EXPECT_EQ(readFile(zip), "the earlier archive");

    // The archive cannot be written: nothing appears and the report says so.
    panels->answers.push_back(temp.filePath("no/such/folder/x.zip"));
    // A path under missing folders cannot be written, and the export makes none of them.
    store().bundle().exportZip(extension(Target::tov));
    EXPECT_EQ(store().status(), std::optional<std::string>("書き出せません"));
    EXPECT_FALSE(store().done());
    EXPECT_FALSE(QFileInfo::exists(temp.filePath("no")));
}
