/*
 * Shows the status column of a grid as pictures instead of text. For each cell painted, drawCell
 * asks imagemDaCelula for a picture; a null answer sends the cell to the base grid's own painting.
 * The status number is the index into Imagens, so both functions that build a picture list keep
 * the order 0 to 7.
 */
#include "billing/autorizacao/xGradeStatusAutorizacao.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include "platform/db/Field.h"

QList<QPixmap> TGradeStatusAutorizacao::ImagensPadrao()
{
    // Requested, e-mailed, XML, denied, authorized, booked, cancelled, billed.
    const QColor cores[] = {QColor(0x80, 0x80, 0x80), QColor(0x30, 0x70, 0xD0), QColor(0x70, 0x40, 0xB0),
                            QColor(0xC0, 0x00, 0x00), QColor(0x00, 0x90, 0x30), QColor(0xE0, 0x90, 0x00),
                            QColor(0x40, 0x40, 0x40), QColor(0x00, 0x70, 0x70)};
    QList<QPixmap> figuras;
    for (int i = 0; i < 8; ++i) {
        QPixmap figura(16, 16);
        figura.fill(Qt::transparent);
        QPainter p(&figura);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(cores[i]);
        p.drawEllipse(QRect(1, 1, 14, 14));
        p.setPen(Qt::white);
        QFont fonte = p.font();
        fonte.setPixelSize(9);
        p.setFont(fonte);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(i));
        // Painting ends before the pixmap is copied into the list, so the copy is not taken from
        // one still being painted on.
        p.end();
        figuras << figura;
    }
    return figuras;
}

QList<QPixmap> TGradeStatusAutorizacao::ImagensDaPasta(const QDir& pasta)
{
    QList<QPixmap> figuras;
    for (int i = 0; i < 8; ++i) {
        const QString arquivo = pasta.filePath(QStringLiteral("%1.bmp").arg(i));
        QPixmap figura;
        // One missing or unreadable file rejects the whole folder. Skipping it would shift the
        // later pictures: without "3.bmp", status 4 would sit at index 3.
        if (!QFileInfo::exists(arquivo) || !figura.load(arquivo))
            return {};
        figuras << figura;
    }
    return figuras;
}

QPixmap TGradeStatusAutorizacao::imagemDaCelula(const QModelIndex& index) const
{
    db::Field* campo = gridModel()->fieldOf(index.column());
    if (!campo || campo->fieldName().compare(QLatin1String("STATUS"), Qt::CaseInsensitive) != 0)
        return {};
    QVariant valor;
    gridModel()->readRow(index.row(), [&] { valor = campo->value(); });
    bool numero = false;
    const int status = valor.toInt(&numero);
    // A null status is tested apart, because it can convert to 0 and would then show the picture
    // of status 0.
    if (valor.isNull() || !numero || status < 0 || status >= Imagens.size())
        return {};
    return Imagens.at(status);
}

void TGradeStatusAutorizacao::drawCell(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const QPixmap imagem = imagemDaCelula(index);
    if (imagem.isNull()) {
        ui::DBGrid::drawCell(painter, option, index);
        return;
    }
    // The cell's background is painted first, since the drawn discs have transparent corners.
    const QVariant fundo = index.data(Qt::BackgroundRole);
    painter->fillRect(option.rect, fundo.isValid() ? fundo.value<QBrush>() : option.palette.base());
    painter->drawPixmap(option.rect, imagem);
}
