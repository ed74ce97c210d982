// Raw label printing: the label languages the printers speak (plain text with a few
// control characters, ZPL) go out as bytes, untouched by any driver, either to a CUPS
// queue set to raw or to a device file (/dev/usb/lp0). Every label of the program goes
// through this one channel, so that the text is always Windows-1252 and no printed
// value can carry a command of the layout.
//
//   const QString destino = PortaEtiqueta::destino(portprint, IniConfig);   // "LPT1" -> [impressao] lpt1
//   PortaEtiqueta::imprime(destino, QStringLiteral("^XA\r\n") + PortaEtiqueta::limpaValor(nome, LinguagemEtiqueta::ZPL) ...);
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace util {
class IniFile;
}

namespace devices {

enum class LinguagemEtiqueta {
    Texto,   // line printers: control characters switch fonts and feed paper
    ZPL,     // "^" and "~" start commands
    EPL2,    // a '"' ends the field's text, a '\\' escapes the next character
};

// How the bytes of one job reach a printer; the tests install a double that keeps them.
class ImpressoraEtiqueta {
public:
    virtual ~ImpressoraEtiqueta() = default;
    // One print job. Raises DeviceError when the destination cannot be opened or written.
    virtual void imprime(const QString& destino, const QByteArray& bytes) = 0;
};

// A destination that is a path ("/dev/usb/lp0") is a device file; any other name is a
// CUPS queue, which must be a raw queue.
class ImpressoraEtiquetaSistema : public ImpressoraEtiqueta {
public:
    void imprime(const QString& destino, const QByteArray& bytes) override;
};

// Keeps every job in memory and writes it to a file of `pasta` ("etiqueta-1.prn" ...);
// refuses every job while `recusa` is set.
class ImpressoraEtiquetaArquivo : public ImpressoraEtiqueta {
public:
    struct Trabalho {
        QString destino;
        QByteArray bytes;
        QString arquivo;
    };
    explicit ImpressoraEtiquetaArquivo(QString pasta = {}) : pasta_(std::move(pasta)) {}
    std::vector<Trabalho> trabalhos;
    bool recusa = false;
    void imprime(const QString& destino, const QByteArray& bytes) override;

private:
    QString pasta_;
};

struct PortaEtiqueta {
    // The destination of a port named in the settings: the Windows names "LPT1" and
    // "LPT2" (any case) are config.ini [impressao] lpt1 and lpt2 (/dev/usb/lp0 and
    // /dev/usb/lp1 when unset); any other name is taken as it is.
    static QString destino(const QString& porta, const util::IniFile* config);

    // A value placed in a label without the characters that would be read as commands
    // of the layout: control characters always (PPLA's and the line printers' commands
    // start with them), "^" and "~" in ZPL (its field data has no other escape: no
    // layout turns on ^FH), '"' and '\\' in EPL2.
    static QString limpaValor(const QString& valor, LinguagemEtiqueta linguagem);
    // The label's text in the printers' code page.
    static QByteArray codifica(const QString& texto);

    // The process's printer: the system's until another is installed; null puts it back.
    static ImpressoraEtiqueta& impressora();
    static void instala(ImpressoraEtiqueta* impressora);
    // One job of a label's text.
    static void imprime(const QString& destino, const QString& texto);
};

}  // namespace devices
