/*
 * Tests how the store drafts scripts through a language model, with a fake model server standing
 * in for the network. Each test starts a store, points its script service at the fake server,
 * scripts the server's reply, and then reads the `Drafted` result that the callback hands back.
 * The `draft` helper turns the callback into a blocking call by running a local event loop. The
 * tests check that the reply is stripped to a bare script, that errors and refusals come back as
 * failures and never as store status, that cancelling works, and that answers always arrive on the
 * composer's thread.
 */
#include "store/composer.h"

#include "store/localmodelserver.h"
#include "store/scriptdrafting.h"
#include "store/scriptsandbox.h"
#include "store/scriptservice.h"

#include "casename.h"
#include "fakemodelserver.h"
#include "storefixture.h"
#include "waitfor.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing::HasSubstr;

class ScriptDraftingStore : public StoreTest {
protected:
    //! Drafts a script for `draft` and waits for the answer.
    ScriptDrafting::Drafted draft(Composer &composer, const Draft &draft, const std::string &wish)
    {
        std::optional<ScriptDrafting::Drafted> result;
        QEventLoop loop;
        composer.scripts().draftScript(draft, wish, [&](ScriptDrafting::Drafted drafted) {
            EXPECT_EQ(QThread::currentThread(), composer.thread());
            result = std::move(drafted);
            loop.quit();
        });
        // The ten-second timer ends the loop if no answer ever comes, so a broken drafting fails
        // the test instead of hanging it.
        QTimer::singleShot(10s, &loop, &QEventLoop::quit);
        // The answer can arrive before this point; a quit() issued before exec() would be lost and
        // the loop would then wait the full ten seconds.
        if (!result)
            loop.exec();
        EXPECT_TRUE(result) << "no answer";
        // An empty `Drafted` lets the test go on to its other checks after the "no answer"
        // failure.
        return result.value_or(ScriptDrafting::Drafted{});
    }

    Composer &startWithServer(std::chrono::milliseconds timeout = LocalModelServer::defaultTimeout)
    {
        Composer &composer = start();
        // Swaps in a model client aimed at the fake server's address, with model name "m" and the
        // given timeout.
        composer.scripts().setLanguageModel(std::make_unique<LocalModelServer>(server.baseUrl(), QStringLiteral("m"), timeout));
        return composer;
    }

    FakeModelServer server;
};

TEST_F(ScriptDraftingStore, FencedAnswerComesBackBare)
{
    Composer &composer = startWithServer();
    EXPECT_TRUE(composer.scripts().modelAvailable());
    // The reply wraps the script in a javascript fence; the expected script below has the fence
    // and its trailing newline removed.
    server.complete("```javascript\nfunction go() {\n  tov.flash(\"やあ\");\n}\n```\n");
    const Draft tov = Draft::blank(Target::tov);

    EXPECT_EQ(draft(composer, tov, "挨拶して").script, "function go() {\n  tov.flash(\"やあ\");\n}");
    ASSERT_EQ(server.requests().size(), 1u);
    // Exactly one chat request was sent: message 0 holds the target's instructions and message 1
    // holds the user's wish verbatim.
    const auto &messages = server.requests()[0]["messages"];
    EXPECT_EQ(messages[0]["content"], ScriptDrafting::instructions(tov));
    EXPECT_EQ(messages[1]["content"], "挨拶して");
    // A successful drafting leaves the store's status line empty.
    EXPECT_FALSE(composer.status());
}

// Failures come back to the caller, which keeps them on its status line;
// nothing flashes on the store's.
TEST_F(ScriptDraftingStore, ErrorsAndRefusalsComeBackAsFailures)
{
    Composer &composer = startWithServer();
    // An HTTP 500 with an error body becomes a failure that joins the status code and the server's
    // message.
    server.answer(500, R"({"error": {"message": "out of memory"}})");
    ScriptDrafting::Drafted drafted = draft(composer, Draft::blank(Target::glm), "w");
    EXPECT_EQ(drafted.script, std::nullopt);
    EXPECT_EQ(drafted.failure, "言語モデルのエラー: HTTP 500 out of memory");

    // A 200 reply whose content is null but which carries a refusal is a failure too, and it
    // quotes the refusal text.
    server.answer(200, R"({"choices": [{"message": {"content": null, "refusal": "お断りします"}}]})");
    drafted = draft(composer, Draft::blank(Target::glm), "w");
    EXPECT_EQ(drafted.script, std::nullopt);
    EXPECT_EQ(drafted.failure, "言語モデルが断りました: お断りします");
    EXPECT_FALSE(composer.status());
}

// One scripted server reply and the result it must give: the exact script, or a failure whose
// opening must match.
struct ReplyRow {
    std::string name;
    std::string content;
    std::optional<std::string> script;
    std::string failure; //!< how it starts, when there is no script
};

class ScriptDraftingReply : public ScriptDraftingStore, public testing::WithParamInterface<ReplyRow> {};

// Whatever the server says, the caller gets a script to put in place of the
// user's, or a failure that leaves the user's script alone.
TEST_P(ScriptDraftingReply, NeverGivesAScriptThatWouldDestroyTheUsers)
{
    Composer &composer = startWithServer();
    server.complete(GetParam().content);
    const ScriptDrafting::Drafted drafted = draft(composer, Draft::blank(Target::tov), "w");
    EXPECT_EQ(drafted.script, GetParam().script);
    // The failure is matched as a prefix, so the empty failure in the ProseAroundTheCode row
    // matches any failure text.
    EXPECT_THAT(drafted.failure, testing::StartsWith(GetParam().failure));
    EXPECT_FALSE(composer.status());
}

// The Huge row puts maxScriptBytes + 4096 semicolons inside a fence, so even the bare script is
// over the sandbox's limit and the result is a failure.
INSTANTIATE_TEST_SUITE_P(
    Replies, ScriptDraftingReply,
    testing::Values(
        ReplyRow{"Empty", "", std::nullopt, "言語モデルの答えが空でした"},
        ReplyRow{"Prose", "ごめんなさい、よく分かりませんでした。もう少し詳しく教えてください。", std::nullopt,
                 "言語モデルの答えにスクリプトがありません"},
        ReplyRow{"ProseAroundTheCode", "どうぞ。\n```js\nfunction go() { tov.flash(1); }\n```\n以上です。",
                 "function go() { tov.flash(1); }", ""},
        ReplyRow{"Huge", "```js\n" + std::string(ScriptSandbox::maxScriptBytes + 4096, ';') + "\n```",
                 std::nullopt, "言語モデルの答えが長すぎます (1024 KiB まで)"}),
    CaseName());

TEST_F(ScriptDraftingStore, ACancelledDraftingIsNeverAnswered)
{
    Composer &composer = startWithServer();
    // The server holds the request unanswered, so the cancel below lands while the drafting is
    // still in flight.
    server.stayQuiet();
    int cancelledAnswers = 0;
    LanguageModel::Cancel cancel =
        composer.scripts().draftScript(Draft::blank(Target::tov), "w", [&](ScriptDrafting::Drafted) { ++cancelledAnswers; });
    // Waits until the request has really reached the server; cancelling earlier would test a
    // different case.
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1; }));
    cancel();
    cancel(); // twice does nothing

    // A later drafting is answered while the cancelled one stays silent.
    server.complete("function go() {}");
    EXPECT_EQ(draft(composer, Draft::blank(Target::tov), "w").script, "function go() {}");
    EXPECT_EQ(cancelledAnswers, 0);
}

TEST_F(ScriptDraftingStore, CalledFromAnotherThreadItAnswersOnTheMainThread)
{
    Composer &composer = startWithServer();
    server.complete("function go() {}");
    // The outer optional records whether the callback ran at all; the inner one is the drafted
    // script.
    std::optional<std::optional<std::string>> result;
    QEventLoop loop;
    const Draft tov = Draft::blank(Target::tov);
    // The worker only starts the drafting and then ends, while the answer must still come back on
    // the composer's thread.
    QThread *worker = QThread::create([&] {
        composer.scripts().draftScript(tov, "w", [&](ScriptDrafting::Drafted drafted) {
            EXPECT_EQ(QThread::currentThread(), composer.thread());
            result = std::move(drafted.script);
            loop.quit();
        });
    });
    worker->start();
    QTimer::singleShot(10s, &loop, &QEventLoop::quit);
    // The main thread runs its loop so that the answer can be delivered there.
    loop.exec();
    // The worker is joined before it is deleted, because deleting a running QThread is not
    // allowed.
    worker->wait();
    delete worker;
    EXPECT_EQ(result, std::optional<std::string>("function go() {}"));
}
