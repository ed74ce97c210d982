#include "platform/devices/Speech.h"

#include <QLocale>
#include <QTextToSpeech>

namespace devices {

namespace speech_detail {

class QtSpeech : public Speech {
public:
    QtSpeech()
    {
        const QStringList engines = QTextToSpeech::availableEngines();
        // The "mock" engine of Qt's own tests is no engine for a user.
        for (const QString& e : engines)
            if (e != QLatin1String("mock")) {
                engine_ = std::make_unique<QTextToSpeech>(e);
                break;
            }
        if (engine_ && engine_->state() != QTextToSpeech::Error) {
            const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
            if (engine_->availableLocales().contains(brasil))
                engine_->setLocale(brasil);
        }
    }
    bool available() const override { return engine_ && engine_->state() != QTextToSpeech::Error; }
    void say(const QString& text) override
    {
        if (available() && !text.trimmed().isEmpty())
            engine_->say(text);
    }

private:
    std::unique_ptr<QTextToSpeech> engine_;
};

}  // namespace speech_detail

std::function<std::unique_ptr<Speech>()>& speechFactory()
{
    static std::function<std::unique_ptr<Speech>()> factory;
    return factory;
}

std::unique_ptr<Speech> createQtSpeech()
{
    return std::make_unique<speech_detail::QtSpeech>();
}

std::unique_ptr<Speech> Speech::create()
{
    return speechFactory() ? speechFactory()() : createQtSpeech();
}

}  // namespace devices
