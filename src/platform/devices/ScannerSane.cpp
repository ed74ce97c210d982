// The scanner of the SANE library: the devices it lists, one page read with the
// device's default options, in grey or colour, 1, 8 or 16 bits a sample.
#include <sane/sane.h>

#include <QByteArray>

#include "platform/devices/Scanner.h"

#include "platform/devices/DeviceError.h"

namespace devices {

namespace {
namespace WS_UNIDADE {

QString textoStatus(SANE_Status s)
{
    return QString::fromLocal8Bit(sane_strstatus(s));
}

// Turns any status but GOOD into an exception with SANE's own text, so a status that carries
// another meaning, such as end of data, must be tested before calling it.
void confere(SANE_Status s)
{
    if (s != SANE_STATUS_GOOD)
        throw DeviceError(textoStatus(s));
}

// The bytes read, turned into a picture by the frame parameters.
QImage montaImagem(const SANE_Parameters& p, const QByteArray& dados)
{
    const int largura = p.pixels_per_line;
    const int porLinha = p.bytes_per_line;
    if (largura <= 0 || porLinha <= 0)
        return {};
    // The line count is not positive when the device does not know the length beforehand; the data
    // decides then. With 300 bytes a line, 1000 bytes give 3 lines and the last 100 are dropped. A
    // known count is still capped by what arrived, so no row reads past the buffer.
    const int linhas = p.lines > 0 ? std::min<int>(p.lines, int(dados.size() / porLinha)) : int(dados.size() / porLinha);
    if (linhas <= 0)
        return {};
    const bool cor = p.format == SANE_FRAME_RGB;
    // Colour sent as separate red, green and blue frames ends here with a null picture, which
    // lePagina reports as an unsupported format.
    if (!cor && p.format != SANE_FRAME_GRAY)
        return {};
    QImage img(largura, linhas, cor ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    for (int y = 0; y < linhas; ++y) {
        const auto* origem = reinterpret_cast<const uchar*>(dados.constData()) + qsizetype(y) * porLinha;
        uchar* destino = img.scanLine(y);
        for (int x = 0; x < largura; ++x) {
            if (!cor) {
                uchar v = 0;
                // Eight pixels share a byte, the leftmost in the highest bit: x = 10 tests bit
                // 0x20 of byte 1.
                if (p.depth == 1)
                    v = (origem[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;   // 1 is black
                else if (p.depth == 16)
                    v = origem[x * 2 + 1];
                else
                    v = origem[x];
                destino[x] = v;
            } else {
                int r = 0, g = 0, b = 0;
                if (p.depth == 16) {
                    // Six bytes a pixel, two for each colour. The second byte of a sample is kept,
                    // the high one in little-endian order: 0x12F0 arrives as F0 12 and gives 0x12.
                    // Grey does the same with two bytes a pixel.
                    r = origem[x * 6 + 1];
                    g = origem[x * 6 + 3];
                    b = origem[x * 6 + 5];
                } else {
                    r = origem[x * 3];
                    g = origem[x * 3 + 1];
                    b = origem[x * 3 + 2];
                }
                reinterpret_cast<QRgb*>(destino)[x] = qRgb(r, g, b);
            }
        }
    }
    return img;
}

class ScannerSane : public Scanner {
public:
    ~ScannerSane() override
    {
        if (iniciado_)
            sane_exit();
    }

    void start() override
    {
        if (iniciado_)
            return;
        SANE_Int versao = 0;
        confere(sane_init(&versao, nullptr));
        // Set only once sane_init has succeeded, since the destructor calls sane_exit on the
        // strength of it.
        iniciado_ = true;
    }

    QList<ScannerSource> sources() override
    {
        if (!iniciado_)
            throw DeviceError(QStringLiteral("A biblioteca do scanner não foi iniciada"));
        const SANE_Device** lista = nullptr;
        // SANE_TRUE limits the list to devices attached to this machine. SANE owns the
        // null-terminated list, so its names are copied into QStrings.
        confere(sane_get_devices(&lista, SANE_TRUE));
        if (!lista)
            throw DeviceError(QStringLiteral("SANE não listou os dispositivos"));
        QList<ScannerSource> r;
        for (int i = 0; lista[i]; ++i)
            r << ScannerSource{QString::fromLocal8Bit(lista[i]->name),
                               QStringLiteral("%1 %2").arg(QString::fromLocal8Bit(lista[i]->vendor),
                                                           QString::fromLocal8Bit(lista[i]->model))};
        return r;
    }

    QImage acquire(const QString& source) override
    {
        if (!iniciado_)
            throw DeviceError(QStringLiteral("A biblioteca do scanner não foi iniciada"));
        SANE_Handle h = nullptr;
        confere(sane_open(source.toLocal8Bit().constData(), &h));
        // Built only after a successful open, so the handle is cancelled and closed on every way
        // out, exceptions from lePagina included; cancelling also ends a scan that finished
        // normally.
        struct Fecha {
            SANE_Handle h;
            ~Fecha()
            {
                sane_cancel(h);
                sane_close(h);
            }
        } fecha{h};
        return lePagina(h);
    }

private:
    static QImage lePagina(SANE_Handle h)
    {
        confere(sane_start(h));
        SANE_Parameters p{};
        // Asked for after sane_start, when the parameters describe the actual frame and not an
        // estimate.
        confere(sane_get_parameters(h, &p));
        QByteArray dados;
        if (p.lines > 0 && p.bytes_per_line > 0)
            dados.reserve(qsizetype(p.lines) * p.bytes_per_line);
        SANE_Byte bloco[64 * 1024];
        for (;;) {
            SANE_Int lidos = 0;
            const SANE_Status s = sane_read(h, bloco, SANE_Int(sizeof bloco), &lidos);
            if (s == SANE_STATUS_EOF)
                break;
            confere(s);
            // A read may fill only part of the block, so just the first lidos bytes count.
            dados.append(reinterpret_cast<const char*>(bloco), lidos);
        }
        QImage img = montaImagem(p, dados);
        if (img.isNull())
            throw DeviceError(QStringLiteral("O scanner entregou uma página em formato não suportado"));
        return img;
    }

    bool iniciado_ = false;
};

}  // namespace WS_UNIDADE
}  // namespace

std::unique_ptr<Scanner> createSaneScanner()
{
    return std::make_unique<WS_UNIDADE::ScannerSane>();
}

}  // namespace devices
