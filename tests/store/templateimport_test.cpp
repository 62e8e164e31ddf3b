/*
 * Tests importing drafts from configuration JSON files and from extension folders or zip archives
 * through the Templates functions. The fixture queues file-panel answers, and an empty queue acts
 * as a cancelled panel. Failures either set a status that begins "読めません: " or end silently, which
 * shows as a status left at its earlier "before" value. The folder tests build extensions from a
 * manifest plus a script, then check how fields and defaults become draft fields. The archive
 * tests check that unpacking uses a private temporary folder that is always removed, and that
 * entries leading outside, or links, are never followed.
 */
#include "deliveryfixture.h"

#include "store/tempfolder.h"
#include "store/templateimport.h"
#include "store/ziparchive.h"
#include "support/jsonwriter.h"

#include <sys/stat.h>

namespace {

const char *const goodScript = "function go() {\n  tov.flash(\"やあ\");\n}\n";

} // namespace

class TemplateImport : public DeliveryTest {
protected:
    //! An extension folder with the given manifest and a script that passes the checks.
    QString makeExtension(const QString &folder, const nlohmann::json &manifest, const char *script = goodScript)
    {
        // The manifest's "script" entry names main.js, so the script written here is the one the
        // importer reads.
        writeFile(folder + "/manifest.json", QByteArray::fromStdString(Json::write(manifest)));
        writeFile(folder + "/main.js", script);
        return folder;
    }

    static nlohmann::json manifest(std::vector<std::string> targets)
    {
        return {{"format", "orbels.extension"},
                {"name", "読み込み"},
                {"icon", "sf:star"},
                {"color", "blue"},
                {"beta", false},
                {"version", 4},
                {"targets", targets},
                {"script", "main.js"},
                {"controls", {{{"type", "button"}, {"label", "押す"}, {"run", "go"}}}},
                {"permissions", {{"network", {"example.com"}}}}};
    }
};

// No answers are queued, so both panels count as cancelled; the configuration panel allows files
// only, while the extension panel allows folders and starts in work under HOME.
TEST_F(TemplateImport, ACancelledPanelImportsNothing)
{
    EXPECT_FALSE(Templates::importCompose(store()));
    EXPECT_FALSE(Templates::importOrbelext(store()));
    ASSERT_EQ(panels->opens.size(), 2u);
    EXPECT_FALSE(panels->opens[0].allowFolders);
    EXPECT_TRUE(panels->opens[1].allowFolders);
    EXPECT_EQ(panels->opens[1].startFolder, temp.filePath("home") + "/work");
}

TEST_F(TemplateImport, ConfigurationFileThatIsAnArrayIsReported)
{
    // A top-level array is reported just like text that is not JSON at all, with the same message.
    writeFile(temp.filePath("list.json"), R"([{"format": "orbel.compose", "target": "shoe"}])");
    panels->answers.push_back(temp.filePath("list.json"));
    EXPECT_FALSE(Templates::importCompose(store()));
    EXPECT_EQ(store().status(), std::optional<std::string>("読めません: JSON として読めません"));
    EXPECT_FALSE(store().done());

    writeFile(temp.filePath("text.json"), "not json at all");
    // Setting a status first shows that the failure replaces it.
    store().flash("before", true);
    EXPECT_FALSE(Templates::importComposeFile(store(), temp.filePath("text.json")));
    EXPECT_EQ(store().status(), std::optional<std::string>("読めません: JSON として読めません"));
}

// Invalid UTF-8 bytes, a missing file and a folder all fail without touching the status, which
// stays "before".
TEST_F(TemplateImport, AnUnreadableConfigurationFileEndsSilently)
{
    store().flash("before", true);
    writeFile(temp.filePath("binary.json"), QByteArray("{\"a\": \"\xff\xfe\"}"));
    EXPECT_FALSE(Templates::importComposeFile(store(), temp.filePath("binary.json")));
    EXPECT_FALSE(Templates::importComposeFile(store(), temp.filePath("missing.json")));
    EXPECT_FALSE(Templates::importComposeFile(store(), temp.path())); // a folder
    EXPECT_EQ(store().status(), std::optional<std::string>("before"));
}

TEST_F(TemplateImport, AConfigurationFileGivesADraftWithANewId)
{
    // The single rule's five numbers come back as one Rule2 in the same order.
    writeFile(temp.filePath("one.json"),
              R"({"format": "orbel.compose", "v": 2, "target": "ring", "name": "指輪", "symbol": "bell",
                  "color": "green", "devices": ["ring"], "rules": [{"ev": 1, "evArg": 0, "cond": 0, "act": 1, "arg": 49}]})");
    const auto first = Templates::importComposeFile(store(), temp.filePath("one.json"));
    const auto second = Templates::importComposeFile(store(), temp.filePath("one.json"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->target, Target::ring);
    EXPECT_EQ(first->name, "指輪");
    EXPECT_EQ(first->rules2, (std::vector<Rule2>{{1, 0, 0, 1, 49}}));
    // Importing the same file twice gives two drafts with different ids.
    EXPECT_NE(first->id, second->id);
}

TEST_F(TemplateImport, AConfigurationWithProblemsReportsTheFirst)
{
    writeFile(temp.filePath("bad.json"), R"({"format": "something.else", "target": "ring"})");
    EXPECT_FALSE(Templates::importComposeFile(store(), temp.filePath("bad.json")));
    ASSERT_TRUE(store().status());
    // Only the prefix and the presence of some reason after it are checked, not the wording of the
    // reason.
    EXPECT_EQ(store().status()->rfind("読めません: ", 0), 0u) << *store().status();
    EXPECT_GT(store().status()->size(), std::string("読めません: ").size());
}

TEST_F(TemplateImport, AFolderIsRebuiltByTheImportersOwnRules)
{
    const QString folder = makeExtension(temp.filePath("x.orbelext"), manifest({"glm", "snv"}));
    panels->answers.push_back(folder);
    const auto d = Templates::importOrbelext(store());
    ASSERT_TRUE(d) << store().status().value_or("");
    EXPECT_EQ(d->target, Target::snv); // snv wins over the first-listed glm
    EXPECT_EQ(d->name, "読み込み");
    // The "sf:" prefix is dropped from the icon to give the symbol; a button control gets max 1,
    // and a folder import has no rules.
    EXPECT_EQ(d->symbol, "star");
    EXPECT_EQ(d->color, "blue");
    EXPECT_FALSE(d->beta);
    EXPECT_EQ(d->version, 4);
    EXPECT_EQ(d->script, goodScript);
    EXPECT_EQ(d->network, std::vector<std::string>{"example.com"});
    ASSERT_EQ(d->controls.size(), 1u);
    EXPECT_EQ(d->controls[0].type, "button");
    EXPECT_EQ(d->controls[0].run, "go");
    EXPECT_EQ(d->controls[0].max, 1);
    EXPECT_TRUE(d->rules2.empty());
}

TEST_F(TemplateImport, FolderDefaultsDifferFromValidation)
{
    nlohmann::json m = manifest({"tov"});
    // Without "beta" the draft is beta; an icon without "sf:" gives "sparkles"; "teal" is kept as
    // it is; and speech false or ai null both still give true.
    m.erase("beta");
    m["icon"] = "star.png";
    m["color"] = "teal";
    m["permissions"] = {{"speech", false}, {"ai", nullptr}};
    const auto d = Templates::importOrbelextItem(store(), makeExtension(temp.filePath("y.orbelext"), m));
    ASSERT_TRUE(d) << store().status().value_or("");
    EXPECT_EQ(d->target, Target::tov);
    EXPECT_TRUE(d->beta);
    EXPECT_EQ(d->symbol, "sparkles");
    EXPECT_EQ(d->color, "teal");
    EXPECT_TRUE(d->speech);
    EXPECT_TRUE(d->ai);
}

TEST_F(TemplateImport, AnInvalidFolderIsReported)
{
    const QString folder = makeExtension(temp.filePath("z.orbelext"), manifest({"shoe"}));
    EXPECT_FALSE(Templates::importOrbelextItem(store(), folder));
    // A target list holding only shoe is unsupported, and the message quotes the list as JSON.
    EXPECT_EQ(store().status(), std::optional<std::string>("読めません: 非対応の対象: [\"shoe\"]"));
}

TEST_F(TemplateImport, AScriptLinkLeadingOutsideReadsAsNoScript)
{
    writeFile(temp.filePath("secret.js"), "function go() {}\n");
    const QString folder = temp.filePath("l.orbelext");
    writeFile(folder + "/manifest.json", QByteArray::fromStdString(Json::write(manifest({"tov"}))));
    // main.js is a link to a file outside the extension folder.
    ASSERT_TRUE(QFile::link(temp.filePath("secret.js"), folder + "/main.js"));
    const auto d = Templates::importOrbelextItem(store(), folder);
    // Either outcome passes: no draft at all, or a draft whose script is empty.
    EXPECT_TRUE(!d || d->script.empty());
}

TEST_F(TemplateImport, AnArchiveIsUnpackedAndTheFirstExtensionInNameOrderTaken)
{
    nlohmann::json first = manifest({"tov"});
    first["name"] = "A";
    nlohmann::json second = manifest({"tov"});
    second["name"] = "B";
    // b is written before a, so only name order can make A the one chosen.
    makeExtension(temp.filePath("pack/top/b.orbelext"), second);
    makeExtension(temp.filePath("pack/top/a.orbelext"), first);
    ASSERT_TRUE(ZipArchive::pack(temp.filePath("pack/top"), temp.filePath("two.orbelext.zip")));
    const auto d = Templates::importOrbelextItem(store(), temp.filePath("two.orbelext.zip"));
    ASSERT_TRUE(d) << store().status().value_or("");
    EXPECT_EQ(d->name, "A");
}

TEST_F(TemplateImport, TheUnpackedCopyIsPrivateAndGoesAfterSuccessAsAfterFailure)
{
    ASSERT_TRUE(QDir().mkpath(temp.filePath("tmp")));
    // TMPDIR points into the test folder, so any unpacked copy left behind would show up there.
    env.set("TMPDIR", QFile::encodeName(temp.filePath("tmp")));
    makeExtension(temp.filePath("pack/top/a.orbelext"), manifest({"tov"}));
    ASSERT_TRUE(ZipArchive::pack(temp.filePath("pack/top"), temp.filePath("good.zip")));
    writeFile(temp.filePath("plain/notes/readme.txt"), "hello");
    ASSERT_TRUE(ZipArchive::pack(temp.filePath("plain/notes"), temp.filePath("plain.zip")));
    // After a good archive, an archive with no extension, and a missing file alike, the temporary
    // folder is empty again.
    for (const char *zip : {"good.zip", "plain.zip", "absent.zip"}) {
        Templates::importOrbelextItem(store(), temp.filePath(zip));
        EXPECT_EQ(QDir(temp.filePath("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList()) << zip;
    }
    // A TempFolder made directly must have mode 0700, so only its owner can enter it.
    const TempFolder made(QStringLiteral("imp-"));
    ASSERT_FALSE(made.path().isEmpty());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(made.path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(TemplateImport, AnArchiveWithoutAnExtensionEndsSilently)
{
    writeFile(temp.filePath("plain/notes/readme.txt"), "hello");
    ASSERT_TRUE(ZipArchive::pack(temp.filePath("plain/notes"), temp.filePath("plain.zip")));
    store().flash("before", true);
    // An archive with no extension in it fails without changing the status.
    EXPECT_FALSE(Templates::importOrbelextItem(store(), temp.filePath("plain.zip")));
    EXPECT_EQ(store().status(), std::optional<std::string>("before"));
}

TEST_F(TemplateImport, AHostileArchiveIsRefusedWithItsReason)
{
    // An archive whose entry climbs out of the unpacking folder.
    makeExtension(temp.filePath("evil/a.orbelext"), manifest({"tov"}));
    // Packing the extension folder itself makes every entry path begin with "a.orbelext/".
    ASSERT_TRUE(ZipArchive::pack(temp.filePath("evil/a.orbelext"), temp.filePath("evil.zip")));
    QByteArray bytes = readFile(temp.filePath("evil.zip"));
    // Rename "a.orbelext" to "../orbelx" in every header (same length keeps the zip valid).
    bytes.replace("a.orbelext/", "../orbelxt/");
    // Both "a.orbelext/" and "../orbelxt/" are 11 bytes, so sizes and offsets in the zip still
    // hold while the entries now climb one level up.
    writeFile(temp.filePath("evil.zip"), bytes);
    EXPECT_FALSE(Templates::importOrbelextItem(store(), temp.filePath("evil.zip")));
    ASSERT_TRUE(store().status());
    EXPECT_EQ(store().status()->rfind("読めません: ", 0), 0u);
    // No orbelxt folder may appear beside the unpacking folder in the temporary directory.
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/orbelxt"));
}

TEST_F(TemplateImport, FindingTheExtensionNeverGoesThroughALink)
{
    makeExtension(temp.filePath("outside/real.orbelext"), manifest({"tov"}));
    ASSERT_TRUE(QDir().mkpath(temp.filePath("tree/b")));
    ASSERT_TRUE(QFile::link(temp.filePath("outside/real.orbelext"), temp.filePath("tree/a.orbelext")));
    // One link points at an extension and the other at a folder that holds one; neither may be
    // followed.
    ASSERT_TRUE(QFile::link(temp.filePath("outside"), temp.filePath("tree/b/inner")));
    EXPECT_EQ(Templates::findOrbelext(temp.filePath("tree")), std::nullopt);
    makeExtension(temp.filePath("tree/b/c.orbelext"), manifest({"tov"}));
    // Once a real extension exists under b, the search finds it at its own path.
    EXPECT_EQ(Templates::findOrbelext(temp.filePath("tree")), temp.filePath("tree/b/c.orbelext"));
}
