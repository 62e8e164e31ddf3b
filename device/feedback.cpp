#include "device/feedback.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace {

// The device's sound names and the freedesktop sound-theme events that come
// closest to them in character.
constexpr std::array<std::pair<std::string_view, const char *>, 8> themeEvents{{
    {"Tink", "message"},
    {"Glass", "complete"},
    {"Pop", "bell"},
    {"Ping", "message-new-instant"},
    {"Purr", "dialog-information"},
    {"Submarine", "dialog-warning"},
    {"Hero", "service-login"},
    {"Funk", "dialog-error"},
}};

// A sound is at most one short process of the theme player, started without a
// shell and with fixed arguments. At high simulation speeds a program can ask
// for many sounds per real second; one per 50 ms is all anyone can hear.
class DesktopFeedback final : public Feedback {
public:
    DesktopFeedback() : player_(QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play"))) {}

    void levelChange() override {}

    void playSound(std::string_view name) override
    {
        if (player_.isEmpty())
            return;
        for (const auto &[sound, event] : themeEvents) {
            if (sound != name)
                continue;
            if (sinceLast_.isValid() && sinceLast_.elapsed() < 50)
                return;
            sinceLast_.start();
            QProcess::startDetached(player_, {QStringLiteral("-i"), QString::fromLatin1(event)});
            return;
        }
    }

private:
    QString player_;
    QElapsedTimer sinceLast_;
};

} // namespace

Feedback &Feedback::system()
{
    static DesktopFeedback feedback;
    return feedback;
}
