// Reading a text aloud: whether the workstation has a speech engine, and say a text.
// `create()` gives the Qt TextToSpeech engine; tests assign `speechFactory()` with the
// recording double below.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace devices {

class Speech {
public:
    virtual ~Speech() = default;
    // False where no speech engine is installed: nothing can be read aloud.
    virtual bool available() const = 0;
    // Starts reading `text`; an empty text says nothing.
    virtual void say(const QString& text) = 0;

    static std::unique_ptr<Speech> create();
};

std::function<std::unique_ptr<Speech>()>& speechFactory();

// The engines of Qt TextToSpeech (speech-dispatcher on Linux), in the Brazilian
// Portuguese voice when the engine has one.
std::unique_ptr<Speech> createQtSpeech();

// A stand-in that keeps what it was asked to say.
class RecordingSpeech : public Speech {
public:
    explicit RecordingSpeech(std::shared_ptr<QStringList> said, bool available = true)
        : said_(std::move(said)), available_(available)
    {
    }
    bool available() const override { return available_; }
    void say(const QString& text) override
    {
        if (!text.isEmpty())
            said_->append(text);
    }

private:
    std::shared_ptr<QStringList> said_;
    bool available_;
};

}  // namespace devices
