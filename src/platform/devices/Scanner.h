// A document scanner: the scanning library, its sources, one page acquired with the
// device's own defaults. Every failing step throws DeviceError with the device's reason.
// `create()` gives the SANE scanner; tests assign `scannerFactory()` (SimulatedScanner).
//
// `acquire` blocks while the device scans, so callers run it on a worker thread; it
// touches nothing but the scanner, and the picture it returns is stored by the caller
// on the user-interface thread.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace devices {

struct ScannerSource {
    QString name;          // the device's name ("test:0", "genesys:libusb:001:004")
    QString description;   // vendor and model, for the user's choice
};

class Scanner {
public:
    virtual ~Scanner() = default;

    // Loads the scanning library; throws when it is missing or cannot start.
    virtual void start() = 0;
    // The sources connected; throws when they cannot be listed.
    virtual QList<ScannerSource> sources() = 0;
    // One page from the source; throws with the device's reason.
    virtual QImage acquire(const QString& source) = 0;

    static std::unique_ptr<Scanner> create();
};

// What create() gives; unassigned, the SANE scanner.
std::function<std::unique_ptr<Scanner>()>& scannerFactory();

// The scanner of the SANE library.
std::unique_ptr<Scanner> createSaneScanner();

// A scanner the tests script.
class SimulatedScanner : public Scanner {
public:
    struct Script {
        bool libraryInstalled = true;
        // Nothing: the sources cannot be listed.
        std::optional<QList<ScannerSource>> sources = QList<ScannerSource>{{QStringLiteral("simulado:0"), QStringLiteral("Simulado")}};
        QImage page;                   // what every acquisition returns
        QString error;                 // with a null page: the reason thrown
        QStringList acquiredFrom;      // sources acquired from, in order
    };
    explicit SimulatedScanner(Script* script) : script_(script) {}

    void start() override;
    QList<ScannerSource> sources() override;
    QImage acquire(const QString& source) override;

private:
    Script* script_;
};

}  // namespace devices
