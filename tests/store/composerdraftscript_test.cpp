/*
 * Tests script drafting through the store against a fake model server reached over a
 * LocalModelServer. The fixture's draft() call runs a local event loop until the store's callback
 * delivers an answer or a 10-second guard quits. The cases cover a fenced answer that comes back
 * bare, HTTP errors and refusals that are flashed, a timeout, a store without a model, and a call
 * from a worker thread whose answer still arrives on the store's thread.
 */
#include "store/composer.h"

#include "store/localmodelserver.h"
#include "store/scriptdrafting.h"

#include "fakemodelserver.h"
#include "storefixture.h"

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
    std::optional<std::string> draft(Composer &composer, const Draft &draft, const std::string &wish)
    {
        // The outer optional is empty while no answer has come; the inner one is empty when
        // drafting failed.
        std::optional<std::optional<std::string>> result;
        QEventLoop loop;
        composer.draftScript(draft, wish, [&](std::optional<std::string> script) {
            // Every answer has to be delivered on the thread the store lives on.
            EXPECT_EQ(QThread::currentThread(), composer.thread());
            result = std::move(script);
            loop.quit();
        });
        QTimer::singleShot(10s, &loop, &QEventLoop::quit);
        // An answer delivered before exec() would leave quit() without effect, so the loop runs
        // only while nothing has come yet.
        if (!result)
            loop.exec();
        EXPECT_TRUE(result) << "no answer";
        // A missing answer is reported above and then returned as nothing.
        return result.value_or(std::nullopt);
    }

    // Gives the store a LocalModelServer aimed at the fake server, with the model name "m" and the
    // timeout given.
    Composer &startWithServer(std::chrono::milliseconds timeout = LocalModelServer::defaultTimeout)
    {
        Composer &composer = start();
        composer.setLanguageModel(std::make_unique<LocalModelServer>(server.baseUrl(), QStringLiteral("m"), timeout));
        return composer;
    }

    FakeModelServer server;
};

// The fence and the trailing newline are stripped; the request carries the target's instructions
// first and the wish second, and a success leaves no status.
TEST_F(ScriptDraftingStore, FencedAnswerComesBackBare)
{
    Composer &composer = startWithServer();
    EXPECT_TRUE(composer.modelAvailable());
    server.complete("```javascript\nfunction go() {\n  tov.flash(\"やあ\");\n}\n```\n");
    const Draft tov = Draft::blank(Target::tov);

    EXPECT_EQ(draft(composer, tov, "挨拶して"), "function go() {\n  tov.flash(\"やあ\");\n}");
    ASSERT_EQ(server.requests().size(), 1u);
    const auto &messages = server.requests()[0]["messages"];
    EXPECT_EQ(messages[0]["content"], ScriptDrafting::instructions(tov));
    EXPECT_EQ(messages[1]["content"], "挨拶して");
    EXPECT_FALSE(composer.status());
}

// Both failures return nothing and leave a status that is not marked done: the HTTP code with the
// server's message, and the refusal text when content is null.
TEST_F(ScriptDraftingStore, ErrorsAndRefusalsAreFlashedAndReturnNothing)
{
    Composer &composer = startWithServer();
    server.answer(500, R"({"error": {"message": "out of memory"}})");
    EXPECT_EQ(draft(composer, Draft::blank(Target::glm), "w"), std::nullopt);
    EXPECT_EQ(composer.status(), "言語モデルのエラー: HTTP 500 out of memory");
    EXPECT_FALSE(composer.done());

    server.answer(200, R"({"choices": [{"message": {"content": null, "refusal": "お断りします"}}]})");
    EXPECT_EQ(draft(composer, Draft::blank(Target::glm), "w"), std::nullopt);
    EXPECT_EQ(composer.status(), "言語モデルが断りました: お断りします");
    EXPECT_FALSE(composer.done());
}

// The 250 ms timeout is reported in seconds, as 0.25.
TEST_F(ScriptDraftingStore, ServerThatDoesNotAnswerTimesOut)
{
    Composer &composer = startWithServer(250ms);
    server.stayQuiet();
    EXPECT_EQ(draft(composer, Draft::blank(Target::snv), "w"), std::nullopt);
    EXPECT_EQ(composer.status(), "言語モデルが 0.25 秒以内に答えませんでした");
}

// With the variable unset the store starts without a model, answers with nothing and names the
// variable in its status.
TEST_F(ScriptDraftingStore, WithoutAModelNothingIsAsked)
{
    qunsetenv("ORBEL_MODEL_URL");
    Composer &composer = start();
    EXPECT_FALSE(composer.modelAvailable());
    EXPECT_EQ(draft(composer, Draft::blank(Target::tov), "w"), std::nullopt);
    EXPECT_THAT(composer.status().value_or(""), HasSubstr("ORBEL_MODEL_URL"));
}

TEST_F(ScriptDraftingStore, CalledFromAnotherThreadItAnswersOnTheMainThread)
{
    Composer &composer = startWithServer();
    server.complete("function go() {}");
    std::optional<std::optional<std::string>> result;
    QEventLoop loop;
    const Draft tov = Draft::blank(Target::tov);
    // The request is made on a worker thread; the callback has to come through the main thread's
    // loop, which is running when it arrives.
    QThread *worker = QThread::create([&] {
        composer.draftScript(tov, "w", [&](std::optional<std::string> script) {
            EXPECT_EQ(QThread::currentThread(), composer.thread());
            result = std::move(script);
            loop.quit();
        });
    });
    worker->start();
    QTimer::singleShot(10s, &loop, &QEventLoop::quit);
    loop.exec();
    worker->wait();
    delete worker;
    EXPECT_EQ(result, std::optional<std::string>("function go() {}"));
}
