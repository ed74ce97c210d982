// The kind icons of the documents that are no picture: a sheet with a folded corner in
// the kind's colour and its short name.
#include <QPainter>
#include <QPainterPath>

#include "support/images/xBancoImagens.h"

namespace {
namespace WS_UNIDADE {

// Draws the 64 by 64 kind icons that fill ImageList1. CriaIcones passes each name and colour to
// desenha and keeps the results in list order, which is the order IndiceIcone counts on.
struct Icone {
    const char* nome;
    QColor cor;
};

QImage desenha(const Icone& icone)
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath folha;
    folha.moveTo(10, 2);
    // The outline cuts the corner from (42, 2) to (54, 14); dobra then fills that triangle in grey
    // as the fold.
    folha.lineTo(42, 2);
    folha.lineTo(54, 14);
    folha.lineTo(54, 62);
    folha.lineTo(10, 62);
    folha.closeSubpath();
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(folha);
    QPainterPath dobra;
    dobra.moveTo(42, 2);
    dobra.lineTo(42, 14);
    dobra.lineTo(54, 14);
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    p.drawPath(dobra);
    p.setPen(Qt::NoPen);
    p.setBrush(icone.cor);
    // The band runs from 4 to 60 while the sheet runs from 10 to 54, so it sticks out 6 on each
    // side.
    p.drawRect(QRectF(4, 30, 56, 20));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 30, 56, 20), Qt::AlignCenter, QString::fromLatin1(icone.nome));
    return img;
}

}  // namespace WS_UNIDADE
}  // namespace

void TBancoImagens::CriaIcones()
{
    // Drawn once, on the first call; later calls reuse the same images.
    static const QList<QImage> icones = [] {
        using WS_UNIDADE::Icone;
        // The position is the index: XLS is 0 and EML is 10. Add new kinds at the end, or renumber
        // IndiceIcone.
        const Icone lista[] = {
            {"XLS", QColor(0x1D, 0x6F, 0x42)}, {"MP3", QColor(0x8E, 0x44, 0xAD)}, {"PDF", QColor(0xC0, 0x39, 0x2B)},
            {"PTW", QColor(0x2C, 0x3E, 0x50)}, {"WAV", QColor(0x6C, 0x34, 0x83)}, {"DOC", QColor(0x2B, 0x57, 0x9A)},
            {"ZIP", QColor(0x7F, 0x8C, 0x8D)}, {"AVI", QColor(0xD3, 0x54, 0x00)}, {"TXT", QColor(0x50, 0x50, 0x50)},
            {"XML", QColor(0x16, 0xA0, 0x85)}, {"EML", QColor(0xF3, 0x9C, 0x12)},
        };
        QList<QImage> r;
        for (const Icone& i : lista)
            r << WS_UNIDADE::desenha(i);
        return r;
    }();
    ImageList1 = icones;
}
