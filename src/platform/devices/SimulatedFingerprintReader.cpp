/*
 * Answers the reader interface from memory, driven by the shared Script. Each overridden method
 * logs its call first and only then may throw, so the log also shows steps that failed. Templates
 * given to addTemplate stay with this one reader object.
 */
#include "platform/devices/SimulatedFingerprintReader.h"

#include "platform/devices/DeviceError.h"

namespace devices {
namespace {

void failIfScripted(const QString& reason)
{
    if (!reason.isEmpty())
        throw DeviceError(reason);
}

}  // namespace

void SimulatedFingerprintReader::addTemplate(const QString& storedTemplate, const QString& user)
{
    script_->calls << QStringLiteral("index ") + user;
    failIfScripted(script_->indexError);
    index_.emplace_back(storedTemplate, user);
}

QString SimulatedFingerprintReader::identify(const QString& storedTemplate, int securityLevel)
{
    script_->calls << QStringLiteral("identify %1").arg(securityLevel);
    if (storedTemplate.isEmpty())
        return {};
    for (const auto& [t, user] : index_)
        if (t == storedTemplate)
            return user;
    return {};
}

void SimulatedFingerprintReader::open()
{
    script_->calls << QStringLiteral("open");
    failIfScripted(script_->openError);
    open_ = true;
}

void SimulatedFingerprintReader::close()
{
    script_->calls << QStringLiteral("close");
    // Cleared before the scripted failure, so a close that throws still leaves the reader closed
    // and a later capture is refused.
    open_ = false;
    failIfScripted(script_->closeError);
}

QString SimulatedFingerprintReader::capture()
{
    script_->calls << QStringLiteral("capture");
    if (!open_)
        throw DeviceError(QStringLiteral("O leitor não foi aberto"));
    failIfScripted(script_->captureError);
    if (script_->finger.isEmpty())
        throw DeviceError(QStringLiteral("Nenhum dedo no leitor"));
    return templateOf(script_->finger);
}

QString SimulatedFingerprintReader::enroll(const QString& user)
{
    script_->calls << QStringLiteral("enroll ") + user;
    // Goes through capture, so one enrolment logs "enroll ana" and then "capture" and meets the
    // same checks; the index is not changed.
    return capture();
}

}  // namespace devices
