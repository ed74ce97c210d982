#include "platform/devices/Speech.h"

#include <QLocale>
#include <QTextToSpeech>

namespace devices {

namespace speech_detail {

// The engine is started on the first text: connecting to speech-dispatcher takes seconds,
// and a form that offers reading aloud must not wait for it when it opens.
class QtSpeech : public Speech {
public:
    QtSpeech()
    {
        // The "mock" engine of Qt's own tests is no engine for a user.
        for (const QString& e : QTextToSpeech::availableEngines())
            if (e != QLatin1String("mock")) {
                engineName_ = e;
                break;
            }
    }
    bool available() const override
    {
        if (engine_)
            return engine_->state() != QTextToSpeech::Error;
        return !engineName_.isEmpty();
    }
    void say(const QString& text) override
    {
        if (text.trimmed().isEmpty() || !available())
            return;
        if (!engine_)
            start();
        if (available())
            engine_->say(text);
    }

private:
    void start()
    {
        engine_ = std::make_unique<QTextToSpeech>(engineName_);
        if (engine_->state() != QTextToSpeech::Error) {
            const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
            if (engine_->availableLocales().contains(brasil))
                engine_->setLocale(brasil);
        }
    }

    QString engineName_;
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
