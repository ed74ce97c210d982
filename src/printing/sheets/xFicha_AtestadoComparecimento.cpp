/*
 * Builds the attendance declaration as one memo, a right-aligned place and date line and a
 * signature line. The constructor lays out empty controls, and PreencheImpresso fills them on each
 * print from the attendance data and a single moment. The text and date functions receive that
 * moment as a parameter and read no clock themselves.
 */
#include "printing/sheets/xFicha_AtestadoComparecimento.h"

#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

QString NomeMesAtestado(int mes)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Month 3 picks nomes[2], "Março". A month outside 1 to 12, such as the 0 of an invalid QDate,
    // gives an empty string instead of reading past the table.
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

QString LocalDataAtestado(const QString& cidade, const QDate& hoje)
{
    // The day carries no leading zero: day 5 of month 3 reads "5 de Março de" and then the year.
    return cidade + QStringLiteral(", ") + QString::number(hoje.day()) + QStringLiteral(" de ") +
           NomeMesAtestado(hoje.month()) + QStringLiteral(" de ") + QString::number(hoje.year());
}

QString TextoAtestadoComparecimento(const DadosFicha& d, const QTime& agora, bool observacao)
{
    // An exit time of blanks counts as missing, and the given moment then closes the period, as in
    // "09:05".
    const QString fim = d.horaCps("HORASAIDA").trimmed().isEmpty() ? agora.toString(QStringLiteral("hh:mm")) : d.horaCps("HORASAIDA");
    QString texto = QStringLiteral("Declaro que Sr(a) ") + d.pac("A_NOME") + QStringLiteral(", ") +
                    QStringLiteral("Portador(a) do documento de identidade sob o nº ") + d.pac("IDENTIDADE") +
                    QStringLiteral(" expedido por ") + d.pac("RGORGAO") +
                    QStringLiteral(" compareceu a esta unidade de saúde em ") + d.cps("A_DATAFAT") +
                    QStringLiteral(", das ") + d.horaCps("A_HORA") + QStringLiteral(" às ") + fim +
                    QStringLiteral(" horas, conforme registro de atendimento nº:") + d.cps("CODIGOCPS") +
                    QStringLiteral("\n\n");
    // The text so far ends in two line breaks, so the observation line comes after one blank line.
    if (observacao)
        texto += QStringLiteral("Obs.:") + QString(100, QLatin1Char('_'));
    return texto;
}

TFicha_AtestadoComparecimento::TFicha_AtestadoComparecimento()
    : TImpressoAtendimento(QStringLiteral("ATESTADO DE COMPARECIMENTO"), QStringLiteral("Ficha_AtestadoComparecimento"))
{
    using report::px;
    const qreal w = largura();
    report::Band* corpo = banda(520, "Corpo");
    auto* titulo = TextoFicha(corpo, 0, 10, w, QStringLiteral("ATESTADO DE COMPARECIMENTO"), 14, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    // The memo spans 70 to 270, clear of the date line at 330; longer text needs both moved.
    w_MEMO = corpo->add<report::Memo>(QRectF(px(30), px(70), px(w - 60), px(200)));
    w_MEMO->name = QStringLiteral("w_MEMO");
    w_MEMO->wordWrap = true;
    w_MEMO->font = report::font(QStringLiteral("Arial"), 12);
    LocaleData = TextoFicha(corpo, 30, 330, w - 60, QString(), 12);
    LocaleData->name = QStringLiteral("LocaleData");
    LocaleData->alignment = Qt::AlignRight;
    corpo->add<report::Shape>(QRectF(px(w / 2 - 150), px(430), px(300), px(2)), report::ShapeType::HorizontalLine);
    TextoFicha(corpo, w / 2 - 150, 434, 300, QStringLiteral("Assinatura e Carimbo"), 9)->alignment = Qt::AlignHCenter;
}

void TFicha_AtestadoComparecimento::PreencheImpresso(const DadosFicha& d)
{
    // The moment is taken once, so the closing time and the date line cannot fall on different
    // sides of midnight.
    const QDateTime momento = agora.isValid() ? agora : QDateTime::currentDateTime();
    // The installation that configured it prints no observation line.
    const bool observacao = !SimFicha("InstFicha_AtestadoComparecimento");
    // The memo takes a list of lines, hence the split; without the observation the list ends in
    // two empty lines.
    w_MEMO->lines = TextoAtestadoComparecimento(d, momento.time(), observacao).split(QLatin1Char('\n'));
    LocaleData->caption = LocalDataAtestado(d.emp("CIDADE"), momento.date());
}
