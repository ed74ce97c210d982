// A document scanner: the scanning library, its sources, one page acquired with the
// device's own defaults. `cria()` gives the SANE scanner; tests install a factory of
// their own (ScannerSimulado).
//
// `adquire` blocks while the device scans, so callers run it on a worker thread; it
// touches nothing but the scanner, and the picture it returns is stored by the caller
// on the user-interface thread.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace devices {

struct FonteScanner {
    QString nome;        // the device's name ("test:0", "genesys:libusb:001:004")
    QString descricao;   // vendor and model, for the user's choice
};

class Scanner {
public:
    virtual ~Scanner() = default;

    // Loads the scanning library; false when it is missing or cannot start.
    virtual bool inicia() = 0;
    // The sources connected; nothing when they cannot be listed.
    virtual std::optional<QList<FonteScanner>> fontes() = 0;
    // One page from the source; a null picture and the reason in `erro` on failure.
    virtual QImage adquire(const QString& fonte, QString& erro) = 0;

    using Fabrica = std::function<std::unique_ptr<Scanner>()>;
    static std::unique_ptr<Scanner> cria();
    // Replaces the factory (null: the default) and returns the previous one.
    static Fabrica defineFabrica(Fabrica fabrica);
};

// The scanner of the SANE library.
std::unique_ptr<Scanner> criaScannerSane();

// A scanner the tests script.
class ScannerSimulado : public Scanner {
public:
    struct Roteiro {
        bool bibliotecaInstalada = true;
        std::optional<QList<FonteScanner>> fontes = QList<FonteScanner>{{QStringLiteral("simulado:0"), QStringLiteral("Simulado")}};
        QImage pagina;                 // what every acquisition returns
        QString erro;                  // with a null page: the reason
        QStringList adquiridas;        // sources acquired from, in order
    };
    explicit ScannerSimulado(Roteiro* roteiro) : roteiro_(roteiro) {}

    bool inicia() override { return roteiro_->bibliotecaInstalada; }
    std::optional<QList<FonteScanner>> fontes() override { return roteiro_->fontes; }
    QImage adquire(const QString& fonte, QString& erro) override;

private:
    Roteiro* roteiro_;
};

}  // namespace devices
