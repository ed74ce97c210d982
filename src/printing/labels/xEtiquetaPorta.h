// The raw label channel of the clinical labels: a job is opened on a port, written line
// by line (each line followed by CR LF) and closed, which sends its bytes in Windows-1252
// through the process's label printer. The port names of the settings are resolved here,
// so that every label of the attendance record reads its port the same way.
//
//   EtiquetaPorta job(PortasEtiqueta::portprint2());
//   job.escreveLinha(epl::comando("N"));   // "N\r\n" + the line's "\r\n"
//   job.fecha();
#pragma once

#include <QString>
#include <QStringList>

namespace util {
class IniFile;
}

class EtiquetaPorta {
public:
    // Opens the job on `porta` ("LPT1", "LPT2", "LPT3" or whatever the setting holds).
    explicit EtiquetaPorta(QString porta);
    // A job left open is closed, sending what was written; errors are then swallowed.
    ~EtiquetaPorta();
    EtiquetaPorta(const EtiquetaPorta&) = delete;
    EtiquetaPorta& operator=(const EtiquetaPorta&) = delete;

    void escreveLinha(const QString& texto);
    // Sends the job; raises devices::DeviceError when the port cannot take it.
    void fecha();

    // The device or queue of a port name: "LPT1" and "LPT2" as the label channel reads
    // them, "LPT3" config.ini [impressao] lpt3 (/dev/usb/lp2 when unset). A path naming
    // a regular file is refused with the device error: only a character device or a FIFO
    // is a printer, and a mistyped setting would truncate the file.
    static QString destino(const QString& porta, const util::IniFile* config);

    // One whole job: the lines written in order, then closed.
    static void imprime(const QString& porta, const QStringList& linhas);

private:
    QString porta_;
    QString texto_;
    bool aberta_ = true;
};

// The ports of the settings, each with its default.
namespace PortasEtiqueta {
// user.ini [impressao] portprint, "LPT1".
QString portprint();
// user.ini [impressao] portprint2, `padrao` ("LPT2"; the standard attendance label "LPT1").
QString portprint2(const QString& padrao = QStringLiteral("LPT2"));
// The GT-420t label: portprint, "LPT2" when the key is empty.
QString gt420t();
// The EPL2 laboratory labels: the parameter portaPadraoTLP2844 when set and not "LPT1",
// else "LPT1".
QString tlp2844();
// user.ini [etiquetacodbarralab] esquerda, the left offset in dots (0).
int esquerda();
// user.ini [impressao] modo: "1" makes the simple label raw text.
QString modo();
// The fixed ports of the Bematech label and of the ZPL bench labels.
inline const QString bematech = QStringLiteral("LPT1");
inline const QString bancadaZPL = QStringLiteral("LPT3");
}  // namespace PortasEtiqueta

// EPL2 command strings, each already ending in CR LF as the printers' manuals write them.
namespace epl {
QString comando(const QString& texto);
// A x,y,rot,fonte,1,1,N,"dado"
QString texto(int x, int y, int rotacao, int fonte, const QString& dado);
// B x,y,rot,tipo,estreita,larga,altura,N,"dado"
QString barra(int x, int y, int rotacao, int tipo, int estreita, int larga, int altura, const QString& dado);
}  // namespace epl
