// A reader the tests drive: they say which finger the next capture or enrolment reads
// and which steps fail; templates are the text "dedo:<name>" and match when the finger
// names are equal, at any security level.
#pragma once

#include <QStringList>
#include <vector>

#include "platform/devices/FingerprintReader.h"

namespace devices {

class SimulatedFingerprintReader : public FingerprintReader {
public:
    // What the tests set before the reader is used. A non-empty reason makes its step
    // throw DeviceError with it.
    struct Script {
        QString finger;            // the finger put on the reader ("" none)
        bool alreadyOpen = false;  // the device was left open before this use
        QString openError;
        QString captureError;
        QString closeError;
        QString indexError;        // for every addTemplate
        // Calls in order ("open", "capture", "close", "identify 6" ...), kept here since
        // the reader itself lives only as long as one use.
        QStringList calls;
    };

    explicit SimulatedFingerprintReader(Script* script) : script_(script), open_(script->alreadyOpen) {}

    static QString templateOf(const QString& finger) { return QStringLiteral("dedo:") + finger; }

    void addTemplate(const QString& storedTemplate, const QString& user) override;
    QString identify(const QString& storedTemplate, int securityLevel) override;
    void open() override;
    void close() override;
    QString capture() override;
    QString enroll(const QString& user) override;

    int indexSize() const { return int(index_.size()); }

private:
    Script* script_;
    std::vector<std::pair<QString, QString>> index_;   // template, user
    bool open_;
};

}  // namespace devices
