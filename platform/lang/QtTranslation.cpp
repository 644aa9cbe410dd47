/*
 * Keeps at most one Qt translator on the application, owned by a function-local static. Installing
 * removes the previous one first, so English, or a failed load, leaves Qt's built-in texts
 * showing.
 */
#include "platform/lang/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace trelm::lang {

namespace {

std::unique_ptr<QTranslator>& installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool installQtTranslation(Language language)
{
    removeQtTranslation();
    if (language == Language::English || !QCoreApplication::instance())
        return true;
    const QString name = language == Language::Spanish ? QStringLiteral("qtbase_es") : QStringLiteral("qtbase_pt_BR");
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // The application holds a bare pointer, so ownership must last as long as the installation.
    installed() = std::move(translator);
    return true;
}

void removeQtTranslation()
{
    // Moving out empties the slot, so a repeated call does nothing; the translator is destroyed
    // after the application has let go of it.
    if (auto translator = std::move(installed()); translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(translator.get());
}

} // namespace trelm::lang
