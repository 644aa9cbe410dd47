#pragma once

#include <QObject>
#include <QString>

namespace trelm::lang {

// Interface languages, numbered as the host hands them over.
enum class Language : int { Portuguese = 1, Spanish = 2, English = 3 };

// One text in the three languages; Spanish or English left empty fall back to Portuguese.
struct Text {
    QString pt;
    QString es;
    QString en;
    QString operator()() const; // in the current language
    QString in(Language language) const;
};

// The language dispatcher: holds the interface language, and tells the windows when it changes
// so that they can put their texts in it.
class Dispatcher : public QObject {
    Q_OBJECT
public:
    static Dispatcher& instance();

    Language language() const { return language_; }
    // Takes the number handed over by the host; anything but 1, 2 or 3 means Portuguese.
    void setLanguage(int number);
    void setLanguage(Language language);

signals:
    void languageChanged(trelm::lang::Language language);

private:
    Dispatcher() = default;
    Language language_ = Language::Portuguese;
};

Language current();
// The text in the current language.
QString tr3(const QString& pt, const QString& es, const QString& en);

} // namespace trelm::lang
