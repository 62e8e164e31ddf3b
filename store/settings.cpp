/*
 * Loads and saves the settings JSON file: load keeps the stored target only when it is a string
 * naming a known target and otherwise returns the defaults, while save creates the folder and
 * writes the target as pretty JSON with a closing newline.
 */
#include "store/settings.h"

#include "store/xdgdirs.h"
#include "support/jsonread.h"
#include "support/jsonwriter.h"
#include "support/safefile.h"

#include <QDir>
#include <QFileInfo>

QString Settings::defaultFile()
{
    return XdgDirs::configHome() + QStringLiteral("/Orbel Composer/settings.json");
}

Settings Settings::load(const QString &file)
{
    Settings settings;
    const auto text = SafeFile::read(file.toStdString());
    // An unreadable file or unparsable text leaves `stored` empty, so the defaults come back.
    const auto stored = text ? JsonRead::parse(*text) : std::nullopt;
    if (!stored || !stored->is_object())
        return settings;
    const auto target = stored->find("target");
    if (target != stored->end() && target->is_string()) {
        if (const auto known = Target::fromRaw(target->get_ref<const std::string &>()))
            settings.target = *known;
    }
    return settings;
}

bool Settings::save(const QString &file) const
{
    // The folder must exist before the file inside it can be written.
    QDir().mkpath(QFileInfo(file).absolutePath());
    const nlohmann::json stored = {{"target", std::string(target.raw())}};
    return !SafeFile::writeAtomically(file.toStdString(), Json::write(stored, Json::Layout::Pretty) + "\n");
}
