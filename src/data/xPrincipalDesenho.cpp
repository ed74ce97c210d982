/*
 * Decides the colours and icons of list rows and paints the text of the inpatient cells. The
 * colour and icon rules are plain functions of the values passed in; the icon rules return an
 * index, which Icone turns into a picture. DesenhaTextoInternado reads the fields of the data
 * set's current record and writes them through EscreveNaCelula. Row background and sepsis icon
 * both ask IndicaSepse, so the pink row and icon 5 appear at the same levels.
 */
#include "data/xPrincipalDesenho.h"

#include <QPainter>
#include <QVariant>

#include "data/xIndicacaoSepse.h"
#include "platform/db/DataSet.h"

namespace desenholistas {

QPixmap Icone(int indice)
{
    // Pictures of the developer's own: a coloured disc with its index, except the few
    // whose meaning the lists rely on.
    QPixmap figura(16, 16);
    // A new pixmap has undefined content, so it is cleared before anything else; a negative index
    // such as SemIcone returns it blank.
    figura.fill(Qt::transparent);
    if (indice < 0)
        return figura;
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    // Steps of 47 degrees keep neighbouring indices apart in hue: index 7 gets 329 and index 8
    // gets 376 - 360 = 16.
    QColor cor = QColor::fromHsv((indice * 47) % 360, 160, 200);
    // The fixed colours belong to indices that the icon rules below return, so an index changed
    // there must be changed here too.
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
    // Text is drawn with the pen, so the NoPen set for the disc's outline has to be replaced or
    // the number would not show.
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
    // Sepsis is tested before the stripe, so it colours odd and even rows alike.
    if (IndicaSepse(sepse))
        return QColor(0xFF, 0xC1, 0xE0);   // 14729727
    return FundoListrado(registro, listra);
}

CoresLinha CoresInternado(int registro, int sepse, const QColor& listra, bool selecionada, const QColor& fundoSelecao,
                          const QColor& textoSelecao)
{
    if (!selecionada)
        return {FundoInternado(registro, sepse, listra), QColor(Qt::black)};
    // A selected sepsis row mixes both sources: pink background with the selection's text colour,
    // which therefore has to be readable on pink.
    return {IndicaSepse(sepse) ? FundoInternado(registro, sepse, listra) : fundoSelecao, textoSelecao};
}

int IconeCoronavirus(const QString& coronavirus)
{
    const QString c = coronavirus.trimmed();
    if (c == QLatin1String("C"))
        return 16;
    if (c == QLatin1String("S"))
        return 17;
    return SemIcone;
}

int IconeVSR(const QString& coronavirus, const QString& autista)
{
    // The coronavirus mark wins the cell: "C" together with an autistic patient shows 16, and the
    // autism icon is left out.
    if (const int i = IconeCoronavirus(coronavirus); i != SemIcone)
        return i;
    if (autista.trimmed() == QLatin1String("S"))
        return 21;
    return SemIcone;
}

int IconeSepse(int nivel, double temperatura)
{
    // Sepsis goes first because the cell has room for one icon; a feverish patient at a sepsis
    // level shows 5, not 15.
    if (IndicaSepse(nivel))
        return 5;
    if (IndicaFebre(nivel, temperatura))
        return 15;
    return SemIcone;
}

int IconeEstado(const QVariant& estado)
{
    // A null state is told apart from 0 here, since toInt() alone would turn both into icon 0.
    return estado.isNull() ? 1 : estado.toInt();
}

QColor CorGravidade(const QString& gravidade)
{
    // Blanks around the letter are dropped, but case counts: a lower-case "o" is painted white.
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

void EscreveNaCelula(QPainter* p, const QRect& celula, int topo, const QString& texto, int tamanho, bool negrito,
                     const QColor& cor)
{
    // The font set here stays on the painter after the return, while the pen is put back at the
    // end. Size and weight are set on each call, so one line's bold does not carry into the next.
    QFont fonte = p->font();
    fonte.setPointSize(tamanho);
    fonte.setBold(negrito);
    p->setFont(fonte);
    const QPen antes = p->pen();
    if (cor.isValid())
        p->setPen(cor);
    // The line is 16 pixels high with a margin of 2 on each side, so offsets 0, 16 and 32 stack
    // three lines in 48 pixels without overlap.
    p->drawText(QRect(celula.left() + 2, celula.top() + topo, celula.width() - 4, 16),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
    p->setPen(antes);
}

// The caller must have placed the data set on the row being painted, as the fields are read from
// there and the record is not moved.
bool DesenhaTextoInternado(QPainter* p, const QRect& celula, db::DataSet& d, const QString& coluna)
{
    const auto texto = [&d](const char* campo) { return d.field(QLatin1String(campo)).asString(); };
    const auto data = [&d](const char* campo) {
        const db::Field& f = d.field(QLatin1String(campo));
        // A null date becomes empty text, so its label or line is written without a date.
        return f.isNull() ? QString() : f.asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    };
    if (coluna == QLatin1String("NOMEPACIENTE")) {
        EscreveNaCelula(p, celula, 0, texto("NOMEPACIENTE"), 10, true);
        EscreveNaCelula(p, celula, 16,
                        QStringLiteral("Nascimento:") + data("NASC") + QStringLiteral(" Sexo: ") + texto("SEXO") +
                            QStringLiteral(" Idade: ") + texto("IDADE"),
                        9, false);
        EscreveNaCelula(p, celula, 32, QStringLiteral("Mãe: ") + texto("MAE"), 8, false);
    } else if (coluna == QLatin1String("CODIGOCPS")) {
        EscreveNaCelula(p, celula, 0, texto("CODIGOCPS"), 10, false);
    } else if (coluna == QLatin1String("A_NOME")) {
        EscreveNaCelula(p, celula, 0, QStringLiteral("Ala: ") + texto("NOMEALA"), 9, true);
        EscreveNaCelula(p, celula, 16, QStringLiteral("Leito: ") + texto("A_NOME"), 9, false);
        const QString andar = texto("ANDAR").trimmed();
        // A blank floor drops the third line altogether instead of leaving a bare label.
        if (!andar.isEmpty())
            EscreveNaCelula(p, celula, 32, QStringLiteral("Andar: ") + andar, 8, false);
    } else if (coluna == QLatin1String("A_DATAFAT")) {
        EscreveNaCelula(p, celula, 0, data("A_DATAFAT"), 10, false);
        if (!d.field(QStringLiteral("ALTAMEDICA")).isNull()) {
            EscreveNaCelula(p, celula, 16, QStringLiteral("Alta Medica em"), 8, false);
            EscreveNaCelula(p, celula, 32, data("ALTAMEDICA"), 8, false);
        }
    } else {
        // Nothing has been painted at this point, so the caller can still draw the column its own
        // way.
        return false;
    }
    return true;
}

}  // namespace desenholistas
