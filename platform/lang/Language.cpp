/*
 * Resolves three-language texts against one process-wide language held by the Dispatcher.
 * Resolution happens at the moment of the call, so a string obtained earlier keeps its old
 * language until it is asked for again, which is what languageChanged prompts listeners to do.
 */
#include "platform/lang/Language.h"

namespace trelm::lang {

QString Text::in(Language language) const
{
    switch (language) {
    case Language::Spanish:
        return es.isEmpty() ? pt : es;
    case Language::English:
        return en.isEmpty() ? pt : en;
    case Language::Portuguese:
        break;
    }
    return pt;
}

QString Text::operator()() const { return in(current()); }

Dispatcher& Dispatcher::instance()
{
    static Dispatcher dispatcher;
    return dispatcher;
}

void Dispatcher::setLanguage(int number)
{
    setLanguage(number == 2 ? Language::Spanish : number == 3 ? Language::English : Language::Portuguese);
}

void Dispatcher::setLanguage(Language language)
{
    // Setting the language already held emits nothing.
    if (language == language_)
        return;
    language_ = language;
    emit languageChanged(language);
}

Language current() { return Dispatcher::instance().language(); }

QString tr3(const QString& pt, const QString& es, const QString& en)
{
    return Text{pt, es, en}();
}

} // namespace trelm::lang
