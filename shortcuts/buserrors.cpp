/*
 * Builds each error BusAnswer the service returns: a D-Bus error name paired with a Japanese
 * message filled in from the call's values.
 */
#include "shortcuts/buserrors.h"

namespace Shortcuts::BusErrors {
namespace {

const QString kFailed = QStringLiteral("org.freedesktop.DBus.Error.Failed");

QString listed(const QStringList &values) { return values.join(QStringLiteral(", ")); }

// The division truncates, so a limit of 1.5 MiB reads as "1 MiB".
QString mebibytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)) + QStringLiteral(" MiB"); }

} // namespace

QString invalidArgsName() { return QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"); }

QString noDisplayName() { return QStringLiteral("app.orbelcomposer.Error.NoDisplay"); }

BusAnswer notAChoice(const QString &raw, const QString &parameter, const QStringList &choices)
{
    return BusAnswer::error(invalidArgsName(), QStringLiteral("\"%1\" は %2 に使える値ではありません (使える値: %3)")
                                                   .arg(raw, parameter, listed(choices)));
}

BusAnswer unknownOption(const QString &key, const QStringList &known)
{
    // Calls that take no options get a message without a list of allowed keys, since that list
    // would be empty.
    if (known.isEmpty())
        return BusAnswer::error(invalidArgsName(),
                                QStringLiteral("この呼び出しはオプションを取りません: \"%1\"").arg(key));
    return BusAnswer::error(invalidArgsName(),
                            QStringLiteral("知らないオプションです: \"%1\" (使えるもの: %2)").arg(key, listed(known)));
}

BusAnswer wrongOptionType(const QString &key, OptionType expected)
{
    // Spaced where Japanese meets Latin letters or digits, not between Japanese words.
    QString type;
    switch (expected) {
    case OptionType::text:
        type = QStringLiteral("文字列 (s) ");
        break;
    case OptionType::integer:
        type = QStringLiteral(" 64 ビットの符号付き整数に収まる整数");
        break;
    case OptionType::boolean:
        type = QStringLiteral("真偽値 (b) ");
        break;
    }
    return BusAnswer::error(invalidArgsName(), QStringLiteral("オプション %1 には%2を渡してください").arg(key, type));
}

BusAnswer textTooLong(std::size_t maxBytes)
{
    return BusAnswer::error(invalidArgsName(),
                            QStringLiteral("呼び出しの文字列が、アクションの受け取れる長さ (%1) を超えています")
                                .arg(mebibytes(static_cast<qint64>(maxBytes))));
}

BusAnswer replyTooLong(qsizetype maxBytes)
{
    // This error uses the LimitsExceeded name instead of InvalidArgs, because the call itself was
    // valid and only its result was too long.
    return BusAnswer::error(QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"),
                            QStringLiteral("結果が長すぎて送れません (%1 まで)").arg(mebibytes(maxBytes)));
}

// Both this answer and ending() use the generic Failed name, since neither concerns the call's
// arguments.
BusAnswer unanswered() { return BusAnswer::error(kFailed, QStringLiteral("答える前にサービスが終わりました")); }

BusAnswer ending() { return BusAnswer::error(kFailed, QStringLiteral("サービスが終わるところなので受け付けません")); }

BusAnswer noDisplay()
{
    return BusAnswer::error(noDisplayName(),
                            QStringLiteral("動いているサービスは画面を使えないので、ウインドウを開けるように終わります"));
}

} // namespace Shortcuts::BusErrors
