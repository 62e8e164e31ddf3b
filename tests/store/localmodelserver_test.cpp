/*
 * Tests LocalModelServer against FakeModelServer on the loopback address. Each case sets the
 * fake's canned reply, sends one request through ask(), and checks the Answer's ok, text and
 * error. Together the tests fix the request's path, model, stream flag and message roles. They
 * also fix the error wording for HTTP failures, refusals, unreadable or oversized bodies, timeouts
 * and refused connections, and how the base URL and model name are read from the environment and
 * checked.
 */
#include "store/localmodelserver.h"

#include "fakemodelserver.h"

#include <QEventLoop>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

// Turns the callback into a blocking call. A local event loop runs until the callback or a 10 s
// timer quits it, so a model that never answers fails the 'never answered' check instead of
// hanging the test. A second callback is also reported. Returns a default Answer if none arrived.
LanguageModel::Answer ask(LanguageModel &model, const std::string &instructions, const std::string &prompt)
{
    std::optional<LanguageModel::Answer> answer;
    QEventLoop loop;
    model.respond(instructions, prompt, [&](const LanguageModel::Answer &given) {
        EXPECT_FALSE(answer) << "answered twice";
        answer = given;
        loop.quit();
    });
    QTimer::singleShot(10s, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(answer) << "never answered";
    return answer.value_or(LanguageModel::Answer{});
}

// Sets a variable for its lifetime and, on destruction, restores the earlier value or unsets it if
// it was absent. A null QByteArray unsets the variable; an empty but non-null value sets it.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(LocalModelServer, SendsInstructionsAndWishAsAChatWithDefaultOptions)
{
    FakeModelServer server;
    server.complete("function go() {}");
    LocalModelServer model(server.baseUrl(), QStringLiteral("small-coder"));
    ASSERT_TRUE(model.available());

    const auto answer = ask(model, "指示", "願い");
    EXPECT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.text, "function go() {}");

    // Exactly one request goes to chat/completions under the base URL's /v1 path. Streaming is
    // off, and the instructions are sent as the system message ahead of the prompt as the user
    // message.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.paths()[0], "POST /v1/chat/completions HTTP/1.1");
    EXPECT_EQ(server.requests()[0],
              nlohmann::json::parse(R"({"model": "small-coder", "stream": false, "messages": [
                  {"role": "system", "content": "指示"}, {"role": "user", "content": "願い"}]})"));
}

TEST(LocalModelServer, FailuresComeBackAsOneClearDescription)
{
    FakeModelServer server;
    LocalModelServer model(server.baseUrl(), QStringLiteral("m"));
    struct Row {
        int status;
        std::string body;
        std::string error;
    };
    // The error text comes from error.message or from a string error, and is dropped when the body
    // is not JSON. A refusal field or a content_filter finish turns a 200 into a refusal. No
    // choices, or a body that is not JSON, is an unreadable answer.
    const std::vector<Row> rows = {
        {500, R"({"error": {"message": "model not loaded"}})", "言語モデルのエラー: HTTP 500 model not loaded"},
        {404, R"({"error": "no such model"})", "言語モデルのエラー: HTTP 404 no such model"},
        {503, "<html>busy</html>", "言語モデルのエラー: HTTP 503"},
        {200, R"({"choices": [{"message": {"role": "assistant", "content": null, "refusal": "できません"}}]})",
         "言語モデルが断りました: できません"},
        {200, R"({"choices": [{"finish_reason": "content_filter", "message": {"content": ""}}]})",
         "言語モデルが断りました"},
        {200, R"({"choices": []})", "言語モデルの答えが読めません"},
        {200, "not json", "言語モデルの答えが読めません"},
        // Nesting past the reader's limit is refused like any unreadable answer.
        {200, R"({"choices": [{"message": {"content": "x", "deep": )" + std::string(300, '[')
                  + std::string(300, ']') + "}}]}",
         "言語モデルの答えが読めません"},
        {500, R"({"error": )" + std::string(300, '[') + std::string(300, ']') + "}", "言語モデルのエラー: HTTP 500"},
    };
    // One model object serves every row, so each answer must not depend on the rows before it.
    for (const Row &row : rows) {
        server.answer(row.status, row.body);
        const auto answer = ask(model, "i", "p");
        EXPECT_FALSE(answer.ok) << row.body;
        EXPECT_TRUE(answer.text.empty());
        EXPECT_EQ(answer.error, row.error);
    }
}

TEST(LocalModelServer, ServerThatNeverAnswersTimesOut)
{
    FakeModelServer server;
    server.stayQuiet();
    // A 300 ms timeout appears in the error as 0.3 seconds.
    LocalModelServer model(server.baseUrl(), QStringLiteral("m"), 300ms);
    const auto answer = ask(model, "i", "p");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, "言語モデルが 0.3 秒以内に答えませんでした");
}

TEST(LocalModelServer, NoServerListening)
{
    // The probe binds a port and releases it when the block ends, so nothing is listening there
    // when the model connects.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    LocalModelServer model(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)), QStringLiteral("m"));
    const auto answer = ask(model, "i", "p");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, "言語モデルにつながりません: 接続を断られました");
}

TEST(LocalModelServer, AddressAndModelComeFromTheEnvironment)
{
    {
        // With the URL unset the model is unavailable, yet asking still calls back, with an error
        // that names the variable.
        EnvironmentVariable url("ORBEL_MODEL_URL", QByteArray());
        EnvironmentVariable name("ORBEL_MODEL_NAME", "m");
        auto model = LocalModelServer::fromEnvironment();
        EXPECT_FALSE(model->available());
        const auto answer = ask(*model, "i", "p");
        EXPECT_FALSE(answer.ok);
        EXPECT_THAT(answer.error, HasSubstr("ORBEL_MODEL_URL"));
    }
    {
        // A URL without a model name is also unavailable.
        EnvironmentVariable url("ORBEL_MODEL_URL", "http://127.0.0.1:9/v1/");
        EnvironmentVariable name("ORBEL_MODEL_NAME", QByteArray());
        EXPECT_FALSE(LocalModelServer::fromEnvironment()->available());
    }
    {
        EnvironmentVariable url("ORBEL_MODEL_URL", "http://127.0.0.1:9/v1/");
        EnvironmentVariable name("ORBEL_MODEL_NAME", "m");
        auto model = LocalModelServer::fromEnvironment();
        EXPECT_TRUE(model->available());
        // The trailing slash on the base is not doubled when chat/completions is appended.
        EXPECT_EQ(model->chatCompletionsUrl().toString(), "http://127.0.0.1:9/v1/chat/completions");
    }
}

TEST(LocalModelServer, OnlyHttpAddressesCount)
{
    // file and ftp schemes, a bare host:port and an http URL without a host are all rejected.
    for (const char *address : {"file:///etc/passwd", "ftp://127.0.0.1/v1", "127.0.0.1:8080", "http://"})
        EXPECT_FALSE(LocalModelServer(QUrl(QString::fromLatin1(address)), QStringLiteral("m")).available()) << address;
    // A URL that already ends in chat/completions is used unchanged, and https is accepted.
    EXPECT_EQ(LocalModelServer(QUrl(QStringLiteral("https://models.lan/v1/chat/completions")), QStringLiteral("m"))
                  .chatCompletionsUrl()
                  .toString(),
              "https://models.lan/v1/chat/completions");
}

TEST(LocalModelServer, RefusesAnAnswerTooLargeToHold)
{
    FakeModelServer server;
    // The message content alone is maxAnswerBytes + 1 bytes, so the whole reply is over the limit.
    server.complete(std::string(size_t(LocalModelServer::maxAnswerBytes) + 1, 'x'));
    LocalModelServer model(server.baseUrl(), QStringLiteral("m"));
    const auto answer = ask(model, "i", "p");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, "言語モデルの答えが大きすぎます");
}
