/*
 * Paints the attendance list and decides, from an attendance's values, which pictures and colours
 * a cell gets. The picture choosers return positions in the list that IconesListaAtendimento
 * builds, so its order is a contract: moving an entry changes what the numbers in IconeEstadoLista
 * and IconesSinaisLista show. The grid itself knows none of these rules; it asks its
 * iconesDaCelula callback for positions and draws the matching entries of icones. Position 1 is
 * the blank picture, used where there is nothing to show.
 */
#include "consultation/xGradeListaPaciente.h"

#include <QPainter>
#include <QPixmap>

#include "data/xClasseRisco.h"

namespace {
namespace WS_UNIDADE {

// One picture: a rounded square in `cor` with a short mark, so that the pictures of one
// column stay told apart when several are stacked.
QIcon figuraLista(const QColor& cor, const QString& marca)
{
    QPixmap p(16, 16);
    // A new pixmap holds undefined pixels, and the clear background lets the cell's colours show
    // around the square.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    if (cor.isValid()) {
        pintor.setPen(cor.darker(160));
        pintor.setBrush(cor);
        pintor.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    }
    if (!marca.isEmpty()) {
        QFont fonte = pintor.font();
        fonte.setPixelSize(10);
        fonte.setBold(true);
        pintor.setFont(fonte);
        // Lightness runs from 0 to 255: the green (0, 170, 0) has 85 and gets a white mark, the
        // grey (150, 150, 150) a black one.
        pintor.setPen(cor.isValid() && cor.lightness() < 140 ? Qt::white : Qt::black);
        pintor.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, marca);
    }
    pintor.end();
    return QIcon(p);
}

}  // namespace WS_UNIDADE
}  // namespace

TGradeListaPaciente::TGradeListaPaciente(db::DataSource* fonte, QWidget* parent) : ui::DBGrid(fonte, parent) {}

void TGradeListaPaciente::drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    ui::DBGrid::drawCell(painter, option, index);
    if (!iconesDaCelula)
        return;
    const ui::GridColumn* coluna = gridModel()->column(index.column());
    if (!coluna)
        return;
    QList<int> indices;
    // The callback must run inside readRow, where the fields stand on the row being drawn; only
    // the positions are carried out for painting.
    gridModel()->readRow(index.row(), [&] { indices = iconesDaCelula(coluna->fieldName); });
    // Positions outside icones are skipped, so a state number without a picture leaves the cell as
    // it was.
    for (const int i : indices)
        if (i >= 0 && i < icones.size())
            painter->drawPixmap(option.rect, icones.at(i).pixmap(option.rect.size()));
}

QList<QIcon> IconesListaAtendimento()
{
    using WS_UNIDADE::figuraLista;
    // 0 gave up, 1 nothing (blank), 2 to 7 the states, 8 exam done, 9 spare, 10 state
    // 99, 11 spare, 12 reports, 13 spare, 14 called, 15 temperature taken, 16 respiratory
    // case confirmed, 17 suspected, 18 sepsis, 19 suicide risk, 20 autism.
    return {
        figuraLista(QColor(20, 20, 20), QStringLiteral("D")),
        figuraLista(QColor(), QString()),
        figuraLista(QColor(0, 170, 0), QStringLiteral("2")),
        figuraLista(QColor(255, 140, 0), QStringLiteral("A")),
        figuraLista(QColor(0, 100, 0), QStringLiteral("F")),
        figuraLista(QColor(200, 0, 0), QStringLiteral("5")),
        figuraLista(QColor(128, 0, 160), QStringLiteral("P")),
        figuraLista(QColor(218, 165, 32), QStringLiteral("7")),
        figuraLista(QColor(0, 150, 150), QStringLiteral("E")),
        figuraLista(QColor(90, 90, 90), QStringLiteral("9")),
        figuraLista(QColor(60, 60, 200), QStringLiteral("*")),
        figuraLista(QColor(150, 150, 150), QStringLiteral("11")),
        figuraLista(QColor(0, 90, 200), QStringLiteral("L")),
        figuraLista(QColor(150, 150, 150), QStringLiteral("13")),
        figuraLista(QColor(240, 220, 0), QStringLiteral("C")),
        figuraLista(QColor(255, 180, 180), QStringLiteral("T")),
        figuraLista(QColor(220, 0, 0), QStringLiteral("R")),
        figuraLista(QColor(255, 200, 0), QStringLiteral("R")),
        figuraLista(QColor(140, 0, 0), QStringLiteral("S")),
        figuraLista(QColor(90, 0, 120), QStringLiteral("!")),
        figuraLista(QColor(0, 120, 220), QStringLiteral("∞")),
    };
}

int IconeEstadoLista(const QVariant& estado, bool temTemperatura, int laudos, int status)
{
    if (estado.isNull() || !estado.isValid())
        return temTemperatura ? 15 : 1;
    const int e = estado.toInt();
    if (e == 8)
        return 8;
    // Exam reports are tested before 99 and the gave-up case, so state 3 with two reports shows 12
    // even when status is 9; with no reports it shows 0.
    if (e != 4 && e != 6 && laudos > 0)
        return 12;
    if (e == 99)
        return 10;
    if (e == 3 && status == 9)
        return 0;
    return e;
}

QList<int> IconesSinaisLista(const QString& coronavirus, const QString& sepse, const QString& suicidio,
                             const QString& autismo)
{
    const QString c = coronavirus.trimmed();
    // The first entry is present in every result, blank when neither letter matches; "C", "S",
    // empty and "S" give 16, 18 and 20.
    QList<int> r{c == QLatin1String("C") ? 16 : c == QLatin1String("S") ? 17 : 1};
    if (sepse.trimmed() == QLatin1String("S"))
        r << 18;
    if (suicidio.trimmed() == QLatin1String("S"))
        r << 19;
    if (autismo.trimmed() == QLatin1String("S"))
        r << 20;
    return r;
}

bool SituacaoImpedeAtendimento(const QString& situacao)
{
    const QString s = situacao.trimmed();
    return s == QLatin1String("1") || s == QLatin1String("6") || s == QLatin1String("7");
}

CorCelulaLista CorDaCelulaLista(const QString& situacao, int numeroLinha, bool colunaRisco, const QString& gravidade,
                                const QColor& corGrade)
{
    // The risk column comes first, so it keeps its class colour even in situations 1, 6 and 7.
    // Text equal to the background hides the value, leaving a plain block of colour.
    if (colunaRisco) {
        const ClasseRisco c = ClasseDeRisco(gravidade);
        const QColor cor(c.vermelho, c.verde, c.azul);
        return {cor, cor};
    }
    if (SituacaoImpedeAtendimento(situacao))
        return {QColor(255, 128, 128), Qt::black};
    return {numeroLinha % 2 == 1 ? corGrade : QColor(Qt::white), Qt::black};
}
