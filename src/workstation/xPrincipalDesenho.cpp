/*
 * Maps the values of a list row to what is painted in its cells: a background colour, an icon
 * index or a risk-class colour. The functions share no state. An icon index is turned into a
 * picture by Icone, and SemIcone stands for a cell without an icon. Text codes are trimmed before
 * they are compared, so padded values still match, while lower-case letters do not.
 */
#include "workstation/xPrincipalDesenho.h"

#include <QPainter>
#include <QVariant>

#include "data/xIndicacaoSepse.h"

namespace desenholistas {

QPixmap Icone(int indice)
{
    // Pictures of the developer's own: a coloured disc with its index, except the few
    // whose meaning the lists rely on.
    QPixmap figura(16, 16);
    figura.fill(Qt::transparent);
    // Covers SemIcone too: the caller gets a fully transparent picture.
    if (indice < 0)
        return figura;
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    // 47 has no common factor with 360, so indexes 0 to 359 each start from a different hue; index
    // 8 gives 376 % 360 = 16.
    QColor cor = QColor::fromHsv((indice * 47) % 360, 160, 200);
    switch (indice) {
    case 5:  cor = QColor(0xC0, 0x00, 0x40); break;   // sepsis indication
    case 15: cor = QColor(0xFF, 0x80, 0x00); break;   // fever
    case 16: cor = QColor(0xB0, 0x00, 0x00); break;   // respiratory syndrome confirmed
    case 17: cor = QColor(0xFF, 0xC0, 0x00); break;   // respiratory symptoms
    case 21: cor = QColor(0x30, 0x70, 0xD0); break;   // autism
    case 22: cor = QColor(0x00, 0x90, 0x30); break;   // patient called
    default: break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawEllipse(QRect(1, 1, 14, 14));
    p.setPen(Qt::white);
    QFont fonte = p.font();
    fonte.setPixelSize(8);
    p.setFont(fonte);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(indice));
    return figura;
}

QColor FundoListrado(int registro, const QColor& listra)
{
    return registro % 2 == 1 ? listra : QColor(Qt::white);
}

QColor FundoInternado(int registro, int sepse, const QColor& listra)
{
    if (IndicaSepse(sepse))
        return QColor(0xFF, 0xC1, 0xE0);   // 14729727
    return FundoListrado(registro, listra);
}

int IconeVSR(const QString& coronavirus, const QString& autista)
{
    const QString c = coronavirus.trimmed();
    if (c == QLatin1String("C"))
        return 16;
    if (c == QLatin1String("S"))
        return 17;
    if (autista.trimmed() == QLatin1String("S"))
        return 21;
    return SemIcone;
}

int IconeSepse(int nivel, double temperatura)
{
    // Sepsis is tested before fever: level 2 at 39.0 gives 5, not 15.
    if (IndicaSepse(nivel))
        return 5;
    if (IndicaFebre(nivel, temperatura))
        return 15;
    return SemIcone;
}

int IconeEstado(const QVariant& estado)
{
    // toInt() turns a null into 0, so the null test has to come first.
    return estado.isNull() ? 1 : estado.toInt();
}

QColor CorGravidade(const QString& gravidade)
{
    const QString g = gravidade.trimmed();
    if (g == QLatin1String("O"))
        return QColor(0xFF, 0x00, 0x00);
    if (g == QLatin1String("L"))
        return QColor(0xFF, 0x80, 0x40);   // 4227327
    if (g == QLatin1String("A"))
        return QColor(0xFF, 0xFF, 0x00);
    if (g == QLatin1String("Z"))
        return QColor(0x00, 0x00, 0xFF);
    if (g == QLatin1String("E"))
        return QColor(0x00, 0x80, 0x00);
    if (g == QLatin1String("B"))
        return QColor(0xC0, 0xC0, 0xC0);
    return QColor(Qt::white);
}

}  // namespace desenholistas
