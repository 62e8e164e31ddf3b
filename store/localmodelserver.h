#pragma once
// The language model on Linux: a model server on this machine (or the local
// network) that speaks the OpenAI-compatible chat-completions protocol over
// HTTP. ORBEL_MODEL_URL names the server (its base address such as
// http://127.0.0.1:8080/v1, or the full .../chat/completions address) and
// ORBEL_MODEL_NAME the model; while either is unset there is no model.

#include "store/languagemodel.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

class LocalModelServer : public LanguageModel {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{std::chrono::seconds(120)};
    //! Answers larger than this are refused rather than held in memory.
    static constexpr qint64 maxAnswerBytes = 4 * 1024 * 1024;

    //! `endpoint` is the base address or the chat-completions address; an
    //! empty model name or an address that is not http(s) makes it unavailable.
    LocalModelServer(const QUrl &endpoint, const QString &model,
                     std::chrono::milliseconds timeout = defaultTimeout);
    ~LocalModelServer() override;
    LocalModelServer(const LocalModelServer &) = delete;
    LocalModelServer &operator=(const LocalModelServer &) = delete;

    //! The server named by ORBEL_MODEL_URL and ORBEL_MODEL_NAME.
    static std::unique_ptr<LocalModelServer> fromEnvironment();

    bool available() const override;
    Cancel respond(const std::string &instructions, const std::string &prompt, Done done) override;

    //! Where requests go (empty when unavailable).
    const QUrl &chatCompletionsUrl() const { return m_url; }

private:
    QUrl m_url;
    QString m_model;
    std::chrono::milliseconds m_timeout;
    QNetworkAccessManager m_network;
};
