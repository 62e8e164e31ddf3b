#pragma once
// Sets environment variables for the length of a scope and puts the earlier
// values back afterwards, so a test can point XDG_DATA_HOME, HOME and the
// like at temporary folders without leaking them into the next test.

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;
    ~ScopedEnv()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    void set(const char *name, const QByteArray &value)
    {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char *name)
    {
        remember(name);
        qunsetenv(name);
    }

private:
    void remember(const char *name)
    {
        std::optional<QByteArray> old;
        if (qEnvironmentVariableIsSet(name))
            old = qgetenv(name);
        saved_.emplace_back(name, std::move(old));
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};
