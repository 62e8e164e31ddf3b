#pragma once
// A chat-completions server for tests: listens on 127.0.0.1 on a port the OS
// picks, keeps the body of every request and answers each with a canned
// status and body, or not at all.

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

class FakeModelServer {
public:
    FakeModelServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(&m_server);
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { read(socket); });
            }
        });
    }

    QUrl baseUrl() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/v1").arg(m_server.serverPort()));
    }

    //! Every request from now on gets this status and body.
    void answer(int status, const std::string &body)
    {
        m_status = status;
        m_body = body;
    }
    //! Answers with a completion whose message content is `content`.
    void complete(const std::string &content)
    {
        answer(200, nlohmann::json{{"choices", {{{"index", 0}, {"finish_reason", "stop"},
                                                 {"message", {{"role", "assistant"}, {"content", content}}}}}}}
                        .dump());
    }
    //! Requests from now on are read but never answered.
    void stayQuiet() { m_status.reset(); }

    const std::vector<nlohmann::json> &requests() const { return m_requests; }
    const std::vector<std::string> &paths() const { return m_paths; }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QByteArray head = buffer.left(headerEnd).toLower();
        qsizetype length = 0;
        const qsizetype at = head.indexOf("content-length:");
        if (at >= 0)
            length = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        m_paths.push_back(buffer.left(buffer.indexOf("\r\n")).toStdString());
        m_requests.push_back(nlohmann::json::parse(buffer.mid(headerEnd + 4, length).toStdString(), nullptr, false));
        buffer.clear();
        if (!m_status)
            return;
        const QByteArray body = QByteArray::fromStdString(m_body);
        socket->write("HTTP/1.1 " + QByteArray::number(*m_status) + " Canned\r\nContent-Type: application/json\r\n"
                      "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    std::optional<int> m_status = 200;
    std::string m_body = "{}";
    std::map<QTcpSocket *, QByteArray> m_buffers;
    std::vector<nlohmann::json> m_requests;
    std::vector<std::string> m_paths;
};
