#include "platform/devices/FingerprintReader.h"

#include "platform/devices/DeviceError.h"

namespace devices {
namespace {

// Without a device the index still works, so stored templates load without errors; the
// login then stops at the device's failure to open.
class AbsentFingerprintReader : public FingerprintReader {
public:
    void addTemplate(const QString&, const QString&) override {}
    QString identify(const QString&, int) override { return {}; }
    void open() override { fail(); }
    void close() override {}
    QString capture() override { fail(); }
    QString enroll(const QString&) override { fail(); }

private:
    [[noreturn]] static void fail() { throw DeviceError(QStringLiteral("Nenhum leitor biométrico conectado")); }
};

}  // namespace

std::function<std::unique_ptr<FingerprintReader>()>& fingerprintReaderFactory()
{
    static std::function<std::unique_ptr<FingerprintReader>()> factory;
    return factory;
}

std::unique_ptr<FingerprintReader> createAbsentFingerprintReader()
{
    return std::make_unique<AbsentFingerprintReader>();
}

std::unique_ptr<FingerprintReader> FingerprintReader::create()
{
    if (fingerprintReaderFactory())
        return fingerprintReaderFactory()();
    if (auto reader = createFprintReader())
        return reader;
    return createAbsentFingerprintReader();
}

}  // namespace devices
