#include "app/start/qttexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtTexts {

bool useJapanese(QCoreApplication &app)
{
    static bool installed = false;
    if (installed)
        return true;
    auto *translator = new QTranslator(&app);
    // "qt" is Qt's catalogue of catalogues: qtbase, qtdeclarative and the rest.
    if (!translator->load(QLocale(QLocale::Japanese), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    installed = QCoreApplication::installTranslator(translator);
    return installed;
}

} // namespace QtTexts
