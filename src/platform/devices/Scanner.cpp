/*
 * Chooses the scanner the program gets, the assigned factory's or else the SANE one, and
 * implements the scripted double. The double reads its script at each call, so a test may change
 * it between calls; a missing library, a missing source list or a null page becomes a DeviceError.
 */
#include "platform/devices/Scanner.h"

#include "platform/devices/DeviceError.h"

namespace devices {

std::function<std::unique_ptr<Scanner>()>& scannerFactory()
{
    static std::function<std::unique_ptr<Scanner>()> factory;
    return factory;
}

std::unique_ptr<Scanner> Scanner::create()
{
    return scannerFactory() ? scannerFactory()() : createSaneScanner();
}

void SimulatedScanner::start()
{
    if (!script_->libraryInstalled)
        throw DeviceError(QStringLiteral("scanning library not installed"));
}

QList<ScannerSource> SimulatedScanner::sources()
{
    if (!script_->sources)
        throw DeviceError(QStringLiteral("the sources cannot be listed"));
    return *script_->sources;
}

QImage SimulatedScanner::acquire(const QString& source)
{
    // Logged before the page is checked, so refused acquisitions are recorded too.
    script_->acquiredFrom << source;
    if (script_->page.isNull())
        throw DeviceError(script_->error);
    return script_->page;
}

}  // namespace devices
