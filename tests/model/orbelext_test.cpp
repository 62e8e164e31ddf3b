/*
 * Tests reading an .orbelext folder, made of manifest.json and the script file it names, into a
 * Draft through OrbelJSON::fromOrbelext, which returns an optional draft and a list of problem
 * texts. The fixture makes a temporary x.orbelext folder, and write() puts a pretty-printed
 * manifest and a script into it. sum hashes the compact manifest without its "composer" object, a
 * NUL byte and then the script, using SHA-256 in hex. stamp stores that sum in the manifest only
 * when reading gives no problems, and stamped reports whether the stored sum still matches the
 * folder.
 */
#include "model/orbeljson.h"

#include "support/jsonwriter.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Problems = std::vector<std::string>;

// A check that adds no problems, so only the problems found in the folder itself are reported.
const OrbelJSON::DraftCheck kNoCheck = [](const Draft &) { return Problems{}; };

const char kScript[] = "function go() {\n  tov.flash(\"こんにちは\");\n}\n";

void writeFile(const fs::path &file, const std::string &bytes)
{
    // Binary mode keeps the bytes exact, so the hashed content matches what the test builds; the
    // temporary stream closes at the end of the statement.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

json validManifest()
{
    return json::parse(R"({"format": "orbels.extension", "version": 2, "id": "org.example.orbel.user.u1",
        "name": "動く", "icon": "sf:bell", "targets": ["tov"], "script": "main.js", "color": "green",
        "beta": true, "controls": [{"type": "button", "label": "動かす", "run": "go"}]})");
}

class ExtensionFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before any file is written to an invalid path.
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path().toStdString();
        m_folder = m_root / "x.orbelext";
        fs::create_directory(m_folder);
    }

    void write(const json &manifest, const std::string &script = kScript)
    {
        // The manifest is written pretty, yet the sum test expects a compact text, so sum must
        // write the parsed manifest again rather than hash the file.
        writeFile(m_folder / "manifest.json", Json::write(manifest, Json::Layout::Pretty));
        writeFile(m_folder / "main.js", script);
    }

    OrbelJSON::Read read() const { return OrbelJSON::fromOrbelext(m_folder, kNoCheck); }

    QTemporaryDir m_dir;
    fs::path m_root;
    fs::path m_folder;
};

TEST_F(ExtensionFolder, ReadsBackIntoADraft)
{
    write(validManifest());
    const auto result = read();
    ASSERT_TRUE(result.draft) << testing::PrintToString(result.problems);
    const Draft &d = *result.draft;
    EXPECT_EQ(d.target, Target::tov);
    EXPECT_EQ(d.name, "動く");
    // The "sf:" prefix is stripped from the icon to give the symbol.
    EXPECT_EQ(d.symbol, "bell");
    EXPECT_EQ(d.color, "green");
    EXPECT_TRUE(d.beta);
    EXPECT_EQ(d.version, 2);
    EXPECT_EQ(d.script, kScript);
    ASSERT_EQ(d.controls.size(), 1u);
    EXPECT_EQ(d.controls[0].run, "go");
}

TEST_F(ExtensionFolder, FirstScriptTargetWins)
{
    json manifest = validManifest();
    // The first script target in the list decides: glm comes before tov, and shoe does not count.
    manifest["targets"] = {"shoe", "glm", "tov"};
    write(manifest);
    ASSERT_TRUE(read().draft);
    EXPECT_EQ(read().draft->target, Target::glm);
}

TEST_F(ExtensionFolder, FallbacksOfTheManifest)
{
    json manifest = validManifest();
    // An icon without "sf:" falls back to a fixed symbol and an unknown color to pink, neither
    // reported. A missing beta gives false, though a new Draft defaults to true.
    manifest["icon"] = "star.png";
    manifest["color"] = "teal";
    manifest.erase("beta");
    manifest["permissions"] = {{"camera", true}, {"speech", false}};
    write(manifest);
    const auto result = read();
    // Only camera is reported, because speech is a known permission.
    EXPECT_EQ(result.problems, Problems{"非対応の権限: camera"});

    manifest.erase("permissions");
    // A known permission turns its flag on whatever its value, so false and null both enable
    // speech and ai.
    manifest["permissions"] = {{"speech", false}, {"ai", nullptr}};
    write(manifest);
    const auto draft = read().draft;
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->symbol, "puzzlepiece.extension");
    EXPECT_EQ(draft->color, "pink");
    EXPECT_FALSE(draft->beta);
    EXPECT_TRUE(draft->speech);
    EXPECT_TRUE(draft->ai);
}

TEST_F(ExtensionFolder, PermissionProblemsComeFirst)
{
    json manifest = validManifest();
    manifest["permissions"] = {{"zebra", 1}, {"camera", 1}};
    manifest["color"] = "pink";
    manifest["icon"] = "sf:nope";
    write(manifest);
    // Permission problems come first, in key order; nlohmann::json keeps object keys sorted, so
    // camera precedes zebra whatever order they were written in. The unknown sf icon is reported
    // after them.
    EXPECT_EQ(read().problems, (Problems{"非対応の権限: camera", "非対応の権限: zebra", "非対応のアイコン: nope"}));
}

TEST_F(ExtensionFolder, RefusalsThatEndTheReading)
{
    // A missing manifest, broken JSON, a non-object and nesting 100000 levels deep all give the
    // same single problem.
    EXPECT_EQ(read().problems, Problems{"manifest.json が読めません"});
    writeFile(m_folder / "manifest.json", "{not json");
    EXPECT_EQ(read().problems, Problems{"manifest.json が読めません"});
    writeFile(m_folder / "manifest.json", "[1]");
    EXPECT_EQ(read().problems, Problems{"manifest.json が読めません"});
    writeFile(m_folder / "manifest.json", std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_EQ(read().problems, Problems{"manifest.json が読めません"});

    json manifest = validManifest();
    manifest["format"] = "orbel.compose";
    write(manifest);
    EXPECT_EQ(read().problems, Problems{"形が orbels.extension ではありません"});

    manifest = validManifest();
    manifest["targets"] = {"shoe"};
    write(manifest);
    // The message lists the targets when none is a script target, but shows an empty list when any
    // entry is not a text.
    EXPECT_EQ(read().problems, Problems{"非対応の対象: [\"shoe\"]"});
    manifest["targets"] = {"shoe", 3};
    write(manifest);
    EXPECT_EQ(read().problems, Problems{"非対応の対象: []"});
}

TEST_F(ExtensionFolder, ScriptOutsideTheFolderIsNotRead)
{
    writeFile(m_root / "secret.js", "outside");
    fs::create_directory(m_folder / "lib");
    writeFile(m_folder / "lib" / "inner.js", "inner");
    fs::create_symlink(m_root / "secret.js", m_folder / "escape.js");
    fs::create_symlink("lib/inner.js", m_folder / "alias.js");
    // Script paths that leave the folder, by "..", an absolute path, or a link pointing outside,
    // give an empty script, as do a directory and a missing file, while the draft is still read. A
    // link that stays inside the folder is followed.
    const struct {
        std::string name;
        std::string script;
    } cases[] = {
        {"../secret.js", ""},
        {(m_root / "secret.js").string(), ""},
        {"lib/../../secret.js", ""},
        {"escape.js", ""},
        {"lib", ""},
        {"missing.js", ""},
        {"lib/inner.js", "inner"},
        {"alias.js", "inner"},
    };
    for (const auto &c : cases) {
        json manifest = validManifest();
        manifest["script"] = c.name;
        manifest["controls"] = json::array();
        write(manifest);
        const auto result = read();
        ASSERT_TRUE(result.draft) << c.name << testing::PrintToString(result.problems);
        EXPECT_EQ(result.draft->script, c.script) << c.name;
    }
}

TEST_F(ExtensionFolder, ManifestLinkedFromOutsideIsUnreadable)
{
    writeFile(m_root / "elsewhere.json", Json::write(validManifest()));
    // A manifest that is a link to a file outside the folder is refused both for reading and for
    // stamping, and the last check shows stamping left the outside file unchanged.
    fs::create_symlink(m_root / "elsewhere.json", m_folder / "manifest.json");
    writeFile(m_folder / "main.js", kScript);
    EXPECT_EQ(read().problems, Problems{"manifest.json が読めません"});
    EXPECT_EQ(OrbelJSON::stamp(m_folder, kNoCheck), Problems{"manifest.json が読めません"});
    EXPECT_EQ(readFile(m_root / "elsewhere.json"), Json::write(validManifest()));
}

TEST_F(ExtensionFolder, SumCoversTheManifestWithoutItsStampAndTheScript)
{
    json manifest = validManifest();
    manifest["composer"] = {{"v", 1}, {"sum", "old"}};
    manifest["name"] = "a/b";
    write(manifest);
    json bare = manifest;
    bare.erase("composer");
    // Covered bytes are the compact manifest without "composer", one NUL byte, then the script.
    // The slash check shows the compact writer does not escape "/".
    const std::string covered = Json::write(bare) + std::string(1, '\0') + kScript;
    EXPECT_NE(covered.find("\"a/b\""), std::string::npos);
    const QByteArray expected = QCryptographicHash::hash(QByteArray::fromStdString(covered), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(OrbelJSON::sum(m_folder), std::optional<std::string>(expected.toStdString()));

    manifest["script"] = "missing.js";
    write(manifest);
    // With the script missing, the sum covers only the manifest and the NUL byte.
    const std::string manifestOnly = Json::write([&] { json m = manifest; m.erase("composer"); return m; }()) + std::string(1, '\0');
    EXPECT_EQ(OrbelJSON::sum(m_folder),
              std::optional<std::string>(QCryptographicHash::hash(QByteArray::fromStdString(manifestOnly), QCryptographicHash::Sha256).toHex().toStdString()));

    fs::remove(m_folder / "manifest.json");
    // Without a manifest there is no sum.
    EXPECT_FALSE(OrbelJSON::sum(m_folder));
}

TEST_F(ExtensionFolder, StampMarksTheFolderUntilItChanges)
{
    write(validManifest());
    EXPECT_FALSE(OrbelJSON::stamped(m_folder));
    ASSERT_EQ(OrbelJSON::stamp(m_folder, kNoCheck), Problems{});
    EXPECT_TRUE(OrbelJSON::stamped(m_folder));

    const json first = json::parse(readFile(m_folder / "manifest.json"));
    EXPECT_EQ(first["composer"]["v"], 1);
    // The stamp holds v 1, a 64-digit lowercase hex sum and a UTC time to the second.
    EXPECT_THAT(first["composer"]["sum"].get<std::string>(), testing::MatchesRegex("[0-9a-f]{64}"));
    EXPECT_THAT(first["composer"]["at"].get<std::string>(),
                testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"));
    // stamp writes the manifest back in the pretty layout.
    EXPECT_EQ(readFile(m_folder / "manifest.json"), Json::write(first, Json::Layout::Pretty));

    ASSERT_EQ(OrbelJSON::stamp(m_folder, kNoCheck), Problems{});
    const json second = json::parse(readFile(m_folder / "manifest.json"));
    // Stamping again keeps the same sum, since the "composer" object is left out of what is
    // hashed.
    EXPECT_EQ(second["composer"]["sum"], first["composer"]["sum"]);

    // One extra byte in the script changes the sum, so the folder no longer counts as stamped.
    writeFile(m_folder / "main.js", std::string(kScript) + " ");
    EXPECT_FALSE(OrbelJSON::stamped(m_folder));
}

TEST_F(ExtensionFolder, StampOfABadFolderWritesNothing)
{
    json manifest = validManifest();
    manifest["color"] = "teal";
    manifest["icon"] = "sf:nope";
    write(manifest);
    const std::string before = readFile(m_folder / "manifest.json");
    // The unknown color is tolerated, but the unknown icon is a problem, so stamp returns it and
    // writes nothing.
    EXPECT_EQ(OrbelJSON::stamp(m_folder, kNoCheck), Problems{"非対応のアイコン: nope"});
    const auto failing = [](const Draft &) { return Problems{"名前がありません"}; };
    manifest["icon"] = "sf:bell";
    write(manifest);
    const std::string valid = readFile(m_folder / "manifest.json");
    // Problems from the draft check also stop stamping, and the manifest is left byte for byte as
    // written.
    EXPECT_EQ(OrbelJSON::stamp(m_folder, failing), Problems{"名前がありません"});
    EXPECT_EQ(readFile(m_folder / "manifest.json"), valid);
    EXPECT_NE(before, valid);
}

TEST_F(ExtensionFolder, StampedNeedsASumText)
{
    json manifest = validManifest();
    // stamped needs "composer" to be an object with a text sum; a numeric sum or a bare text reads
    // as not stamped.
    manifest["composer"] = {{"sum", 5}};
    write(manifest);
    EXPECT_FALSE(OrbelJSON::stamped(m_folder));
    manifest["composer"] = "x";
    write(manifest);
    EXPECT_FALSE(OrbelJSON::stamped(m_folder));
}

} // namespace
