/*
 * Tests publishing a draft to the store: the site repository's build script runs, then npx deploys
 * the site folder, all through fake python3 and npx in a temporary home. Publish reports through
 * store(): it is busy at once, and the tests wait with waitForReport before reading the final
 * status. A deploy counts only when it exits normally with status 0 and prints the exact text
 * "Deployment complete". publishCommand runs one single-quoted command line in a login shell, so
 * folder names reach the shell only as text.
 */
#include "deliveryfixture.h"

#include "model/orbeljson.h"
#include "store/extensionbundle.h"
#include "store/publishing.h"
#include "store/publishservice.h"

#include <QFileDevice>

namespace {

// A blank tov draft with a non-ASCII name; its published folder name comes from
// ExtensionBundle::slug of this draft.
Draft extension()
{
    Draft d = Draft::blank(Target::tov);
    d.name = "出す拡張";
    return d;
}

} // namespace

// A site repository in a temporary home whose login profile puts fake python3
// and npx first on the PATH: npx prints what the test asks and exits with the
// status it asks for, and notes the folder it ran in.
//
// The store works out the repository's place once per process, so every test
// of a process shares one home; its name is made to trip any shell that took
// it for more than text.
class ComposerPublish : public DeliveryTest {
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        // Static, so every SetUp in the process gets the same home, as the store's
        // once-per-process repository place requires.
        static QTemporaryDir processTemp;
        home = processTemp.filePath("it's $(touch pwned) `touch pwned2` \"home\"");
        // Since home is shared, this clears the previous test's repository, fake tools and npx
        // notes.
        QDir(home).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(home));
        env.set("HOME", home.toUtf8());
    }

    QString home;

    // Both .profile and .zprofile put $HOME/bin first, because the login shell is zsh where it is
    // executable and sh otherwise.
    void makeRepository(const QByteArray &npxOutput, int npxStatus)
    {
        const QString repo = home + "/work/hodomi";
        writeFile(repo + "/tools/build_site.py", "print('built')\n");
        ASSERT_TRUE(QDir().mkpath(repo + "/site"));
        writeFile(home + "/.profile", "PATH=\"$HOME/bin:$PATH\"; export PATH\n");
        writeFile(home + "/.zprofile", "PATH=\"$HOME/bin:$PATH\"; export PATH\n");
        // The fake python3 exits 9 unless it is given tools/build_site.py, so a wrong working
        // folder or script path fails the build.
        writeExecutable(home + "/bin/python3", "#!/bin/sh\n[ \"$1\" = tools/build_site.py ] || exit 9\n"
                                               "echo 'lots of build output'\n");
        // npxOutput sits inside single quotes in the script, so none of the outputs used here
        // contain a single quote.
        writeExecutable(home + "/bin/npx", "#!/bin/sh\npwd > \"$HOME/npx-ran-in\"\necho \"$@\" > \"$HOME/npx-args\"\n"
                                           "printf '%s\\n' '" + npxOutput + "'\nexit " + QByteArray::number(npxStatus) + "\n");
    }

    void writeExecutable(const QString &path, const QByteArray &bytes)
    {
        writeFile(path, bytes);
        // Owner read, write and execute, so the login shell can run the fake tools.
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

// No makeRepository call, so canPublish is false, and publish sets its status at once without
// running anything.
TEST_F(ComposerPublish, NeedsTheSiteRepository)
{
    EXPECT_FALSE(Publishing::canPublish());
    store().publishing().publish(extension());
    EXPECT_EQ(store().status(), std::optional<std::string>("確かめてから"));
    EXPECT_FALSE(store().done());
}

TEST_F(ComposerPublish, CopiesStampsAndDeploys)
{
    makeRepository("✨ Deployment complete! Take a peek over at https://x.pages.dev", 0);
    ASSERT_TRUE(Publishing::canPublish());
    const Draft d = extension();
    store().publishing().publish(d);
    // Still busy right after publish returns, because the deploy runs in the background until its
    // report arrives.
    EXPECT_TRUE(store().busy());
    EXPECT_EQ(store().status(), std::optional<std::string>("Store に出しています"));
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(store().status(), std::optional<std::string>("Store に出しました"));
    EXPECT_TRUE(store().done());

    // The published folder is <repo>/orbelext/u<slug>.orbelext.
    const QString published = home + "/work/hodomi/orbelext/u" + QString::fromStdString(ExtensionBundle::slug(d)) + ".orbelext";
    EXPECT_EQ(Publishing::publishedFolder(d), published);
    EXPECT_TRUE(OrbelJSON::stamped(published.toStdString()));
    EXPECT_EQ(readFile(published + "/main.js").toStdString(), d.script);
    // npx ran in the site folder because the command does "cd site" before calling it.
    EXPECT_EQ(readFile(home + "/npx-ran-in").trimmed(), (home + "/work/hodomi/site").toUtf8());
    EXPECT_EQ(readFile(home + "/npx-args").trimmed(),
              "-y wrangler@4 pages deploy --project-name hodomi --branch main --commit-dirty=true");

    // Again: the earlier published folder is replaced.
    writeFile(published + "/stale", "x");
    store().publishing().publish(d);
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(store().status(), std::optional<std::string>("Store に出しました"));
    EXPECT_FALSE(QFile::exists(published + "/stale"));
}

TEST_F(ComposerPublish, SucceedsOnlyOnStatusZeroWithTheCompletionText)
{
    struct Case {
        QByteArray output;
        int status;
    };
    // Each case lacks one condition: the completion text with status 1, then status 0 without the
    // text.
    for (const Case &c : {Case{"Deployment complete", 1}, Case{"Uploaded 3 files", 0}}) {
        makeRepository(c.output, c.status);
        store().publishing().publish(extension());
        ASSERT_TRUE(waitForReport());
        EXPECT_EQ(store().status(), std::optional<std::string>("出せませんでした")) << c.output.toStdString();
        EXPECT_FALSE(store().done());
    }
}

TEST_F(ComposerPublish, NoFolderNameChangesWhatTheShellRuns)
{
    makeRepository("Deployment complete", 0);
    store().publishing().publish(extension());
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(store().status(), std::optional<std::string>("Store に出しました"));
    EXPECT_EQ(readFile(home + "/npx-ran-in").trimmed(), (home + "/work/hodomi/site").toUtf8());
    // The parent of home and each folder the command changes into are where a substituted touch
    // would have left its file.
    for (const QString &folder : {QFileInfo(home).absolutePath(), home, home + "/work/hodomi", home + "/work/hodomi/site"}) {
        EXPECT_FALSE(QFile::exists(folder + "/pwned")) << folder.toStdString();
        EXPECT_FALSE(QFile::exists(folder + "/pwned2")) << folder.toStdString();
    }
}

TEST_F(ComposerPublish, TheCommandRunsInALoginShell)
{
    // A path with a space, to show that it is single-quoted whole in the command.
    const QStringList command = Publishing::publishCommand("/home/a b/work/hodomi");
    ASSERT_EQ(command.size(), 3);
    EXPECT_EQ(command[0], QFileInfo("/bin/zsh").isExecutable() ? "/bin/zsh" : "/bin/sh");
    EXPECT_EQ(command[1], "-lc");
    EXPECT_EQ(command[2], "cd '/home/a b/work/hodomi' && python3 tools/build_site.py >/dev/null && cd site && "
                          "npx -y wrangler@4 pages deploy --project-name hodomi --branch main --commit-dirty=true");
}

TEST(PublishResult, NeedsANormalExitZeroAndTheCompletionText)
{
    const auto result = [](bool started, bool normal, int code, const char *output) {
        CommandRunner::Result r;
        r.started = started;
        r.exitedNormally = normal;
        r.exitCode = code;
        r.output = output;
        return Publishing::publishSucceeded(r);
    };
    EXPECT_TRUE(result(true, true, 0, "x\nDeployment complete\n"));
    // Invalid UTF-8 bytes around the text still pass, so the match is made on raw bytes.
    EXPECT_TRUE(result(true, true, 0, "\xff\xfe Deployment complete \xff"));
    EXPECT_FALSE(result(true, true, 1, "Deployment complete"));
    EXPECT_FALSE(result(true, false, 0, "Deployment complete"));
    EXPECT_FALSE(result(false, false, 0, "Deployment complete"));
    // Lowercase fails: the completion text is matched case-sensitively.
    EXPECT_FALSE(result(true, true, 0, "deployment complete"));
}
