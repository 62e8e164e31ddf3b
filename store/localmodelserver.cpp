/*
 * Sends one chat-completion request per respond() call to an HTTP or HTTPS server using the
 * OpenAI-style JSON shape, and turns the reply into a LanguageModel::Answer. The constructor
 * either fixes the target URL or leaves it empty; an empty URL makes available() false, and
 * respond() then fails on a later event-loop turn. Each request gets its own deadline timer and a
 * shared Outcome that records whether the timer or the size guard aborted it, so the finished
 * handler can tell those aborts from network errors. Replies are children of m_network, which the
 * destructor walks to silence and abort whatever still runs.
 */
#include "store/localmodelserver.h"

#include "support/jsonread.h"
#include "support/jsonwriter.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <memory>

namespace {

const QString chatCompletionsPath = QStringLiteral("/chat/completions");

// Decoding through QString turns malformed UTF-8 into replacement characters, so the request body
// carries valid UTF-8 whatever the caller passed.
std::string validUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString();
}

// 1500 ms becomes 1.5 here, shown in the timeout message.
std::string secondsText(std::chrono::milliseconds timeout)
{
    return Json::numberText(double(timeout.count()) / 1000.0);
}

// The server's own words about a failed request: OpenAI-style servers send
// {"error": {"message": ...}}, others {"error": "..."}.
std::string serverMessage(const QByteArray &body)
{
    const auto parsed = JsonRead::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    if (!parsed || !parsed->is_object() || !parsed->contains("error"))
        return {};
    const nlohmann::json &json = *parsed;
    const auto &error = json["error"];
    if (error.is_string())
        return error.get<std::string>();
    if (error.is_object() && error.contains("message") && error["message"].is_string())
        return error["message"].get<std::string>();
    return {};
}

// Why the server could not be reached, in the user's words: Qt's own texts
// are English whatever the user's language.
std::string unreachableReason(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return "接続を断られました";
    case QNetworkReply::RemoteHostClosedError:
        return "サーバーが接続を切りました";
    case QNetworkReply::HostNotFoundError:
        return "サーバーが見つかりません";
    case QNetworkReply::TimeoutError:
        return "接続が時間切れになりました";
    case QNetworkReply::SslHandshakeFailedError:
        return "安全な接続 (TLS) を始められません";
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return "ネットワークが使えません";
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return "プロキシにつながりません";
    case QNetworkReply::ProtocolUnknownError:
        return "このアドレスの方式には対応していません";
    case QNetworkReply::ProtocolFailure:
        return "サーバーの答え方が正しくありません";
    default:
        // Errors not listed above are shown by their Qt enum number.
        return "通信に失敗しました (エラー番号 " + std::to_string(static_cast<int>(error)) + ")";
    }
}

LanguageModel::Answer failure(std::string error)
{
    return {false, {}, std::move(error)};
}

// Only the first choice is read. A non-empty refusal string, or a content_filter finish reason, is
// reported as a refusal before content is looked at, so a refused answer never comes back as ok
// even when it carries content.
LanguageModel::Answer readCompletion(const QByteArray &body)
{
    const auto unreadable = failure("言語モデルの答えが読めません");
    const auto parsed = JsonRead::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    if (!parsed)
        return unreadable;
    const nlohmann::json &json = *parsed;
    if (!json.is_object() || !json.contains("choices") || !json["choices"].is_array() || json["choices"].empty())
        return unreadable;
    const auto &choice = json["choices"][0];
    if (!choice.is_object() || !choice.contains("message") || !choice["message"].is_object())
        return unreadable;
    const auto &message = choice["message"];
    if (message.contains("refusal") && message["refusal"].is_string() && !message["refusal"].get<std::string>().empty())
        return failure("言語モデルが断りました: " + message["refusal"].get<std::string>());
    if (choice.contains("finish_reason") && choice["finish_reason"] == "content_filter")
        return failure("言語モデルが断りました");
    if (!message.contains("content") || !message["content"].is_string())
        return unreadable;
    return {true, message["content"].get<std::string>(), {}};
}

} // namespace

LocalModelServer::LocalModelServer(const QUrl &endpoint, const QString &model, std::chrono::milliseconds timeout)
    : m_model(model), m_timeout(timeout)
{
    const QString scheme = endpoint.scheme();
    if (model.isEmpty() || !endpoint.isValid() || endpoint.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    m_url = endpoint;
    QString path = m_url.path();
    if (!path.endsWith(chatCompletionsPath)) {
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        m_url.setPath(path + chatCompletionsPath);
    }
}

LocalModelServer::~LocalModelServer()
{
    // Requests still running end without calling back into callers that may be gone.
    for (QNetworkReply *reply : m_network.findChildren<QNetworkReply *>()) {
        // Disconnecting before abort() keeps the finished() that the abort emits from reaching the
        // handler, and so from calling a done that may no longer be valid.
        reply->disconnect();
        reply->abort();
    }
}

std::unique_ptr<LocalModelServer> LocalModelServer::fromEnvironment()
{
    return std::make_unique<LocalModelServer>(QUrl(qEnvironmentVariable("ORBEL_MODEL_URL")),
                                              qEnvironmentVariable("ORBEL_MODEL_NAME"));
}

bool LocalModelServer::available() const
{
    return !m_url.isEmpty();
}

LanguageModel::Cancel LocalModelServer::respond(const std::string &instructions, const std::string &prompt, Done done)
{
    // The shared flag links the zero-delay timer to the returned cancel function. A cancel that
    // comes before the timer fires suppresses done. Either way, done never runs inside respond()
    // itself.
    if (!available()) {
        auto cancelled = std::make_shared<bool>(false);
        QTimer::singleShot(0, [done, cancelled] {
            if (!*cancelled)
                done(failure("言語モデルがありません (ORBEL_MODEL_URL と ORBEL_MODEL_NAME で設定します)"));
        });
        return [cancelled] { *cancelled = true; };
    }

    // Default generation options: no temperature, sampling or token limit.
    const nlohmann::json body = {
        {"model", m_model.toStdString()},
        {"messages",
         {{{"role", "system"}, {"content", validUtf8(instructions)}},
          {{"role", "user"}, {"content", validUtf8(prompt)}}}},
        {"stream", false},
    };
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    QNetworkReply *reply = m_network.post(request, QByteArray::fromStdString(Json::write(body)));

    struct Outcome {
        bool timedOut = false;
        bool tooLarge = false;
    };
    auto outcome = std::make_shared<Outcome>();
    // The timer is parented to the reply, so it is deleted along with it.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, outcome] {
        outcome->timedOut = true;
        reply->abort();
    });
    deadline->start(m_timeout);
    // Aborting alone would surface only as a network error. The tooLarge flag lets the finished
    // handler report the size instead.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, outcome](qint64 received, qint64) {
        if (received > maxAnswerBytes) {
            outcome->tooLarge = true;
            reply->abort();
        }
    });

    const std::string timeoutText = "言語モデルが " + secondsText(m_timeout) + " 秒以内に答えませんでした";
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, outcome, timeoutText, done] {
        // Scheduling deletion first frees the reply on every return path below.
        reply->deleteLater();
        // The two abort flags are checked before the status, because an aborted reply also carries
        // an error.
        if (outcome->timedOut)
            return done(failure(timeoutText));
        if (outcome->tooLarge)
            return done(failure("言語モデルの答えが大きすぎます"));
        const QByteArray answer = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A 2xx status together with an error means the body broke off after the headers arrived,
        // so it counts as unreachable rather than as an unreadable answer.
        const bool cut = reply->error() != QNetworkReply::NoError && status >= 200 && status <= 299;
        // A status of 0 means no HTTP response arrived at all.
        if (status == 0 || cut)
            return done(failure("言語モデルにつながりません: " + unreachableReason(reply->error())));
        if (status < 200 || status > 299) {
            const std::string message = serverMessage(answer);
            return done(failure("言語モデルのエラー: HTTP " + std::to_string(status)
                                + (message.empty() ? "" : " " + message)));
        }
        done(readCompletion(answer));
    });
    // Cut loose first, so that the abort's own finished() reaches nobody.
    return [guard = QPointer<QNetworkReply>(reply)] {
        // Once the reply has been deleted (done already ran, or an earlier cancel went through),
        // the guard is null, so a late or repeated cancel does nothing.
        QNetworkReply *const live = guard.data();
        if (!live)
            return;
        live->disconnect();
        live->abort();
        live->deleteLater();
    };
}
