/*
 * Holds the pieces several exam request prints share, in two groups: calls that build part of a
 * page and calls that read data for it. The builders set the paper and add the logo, stamp and
 * footer, and hand back the labels and pictures that the print fills later. The fillers turn a row
 * or the data module into captions or short texts. Where a date, bed or user is missing they give
 * an empty text, so a report object used again doesn't keep the previous patient's value.
 */
#include "printing/requests/xPreencheSolicitacaoExame.h"

#include <QDateTime>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/Shape.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"

namespace impresso {

void PaginaSolicitacaoExame(report::Report& r)
{
    r.previewMinimizeButton = false;
    r.page.setPaper(report::Paper::A4);
    r.page.margins = {10, 8, 10, 8};
    r.printIfEmpty = true;
}

report::Picture* LogoSolicitacaoExame(report::Band& cabecalho)
{
    auto* logo = cabecalho.add<report::Picture>(QRectF(0, 0, 26, 20));
    logo->stretch = logo->keepRatio = true;
    return logo;
}

// The comparison is made after trimming, since a fixed-width column may bring "E " for "E". It is
// case-sensitive: "e" gives an empty text like any unknown letter.
QString TipoExameImpresso(const QString& tipoproc)
{
    const QString t = tipoproc.trimmed();
    return t == QLatin1String("E") ? QStringLiteral("Externo") : t == QLatin1String("I") ? QStringLiteral("Interno") : QString();
}

void PoeDataHora(report::Label& data, report::Label& hora, const QVariant& datahora)
{
    // An invalid or null value converts to an invalid QDateTime, and both captions are then
    // overwritten with an empty text rather than left as they were.
    const QDateTime dh = datahora.toDateTime();
    data.caption = dh.isValid() ? dh.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    hora.caption = dh.isValid() ? dh.toString(QStringLiteral("hh:mm")) : QString();
}

// `valores` must already hold NASC and IDADE, because the result of value() is used at once and is
// null for a missing name. The age is counted up to A_DATAFAT, not today, so a later reprint shows
// the same age.
void PoeNascimentoEIdade(const QMap<QString, report::Label*>& valores, const QVariantMap& linha)
{
    const QDate nasc = linha.value(QStringLiteral("NASC")).toDate();
    valores.value(QStringLiteral("NASC"))->caption =
        nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    valores.value(QStringLiteral("IDADE"))->caption =
        nasc.isValid() ? QString::number(IdadeAnos(linha.value(QStringLiteral("A_DATAFAT")).toDate(), nasc)) : QString();
}

QString AlaLeitoAgora(TDados& dados, int codigocps)
{
    // Code 0 means no attendance, so no query is made.
    if (!codigocps)
        return {};
    const LeitoMomento l = LeitoNoMomento(*dados.conexoes().Fatura, dados.conexoes().TransFatura, codigocps,
                                          QDateTime::currentDateTime());
    // A found record with bed number 0 counts as out of a bed. Ward "ALA A" and bed "12" give "ALA
    // A,12".
    return l.encontrado && l.leito != 0 ? l.nomeAla.trimmed() + QLatin1Char(',') + l.nomeLeito.trimmed() : QString();
}

bool EmpresaSomenteSUS(TDados& dados)
{
    // findField is tested for null, so a company table without TIPOEMPRESA answers false instead
    // of failing.
    db::Field* tipoEmpresa = dados.Empresas->findField(QStringLiteral("TIPOEMPRESA"));
    return tipoEmpresa && tipoEmpresa->asString().trimmed() == QLatin1String("3");
}

QString NomeDigitador(TDados& dados)
{
    return dados.Vendedor && dados.Vendedor->active() ? dados.Vendedor->field(QStringLiteral("A_NOME")).asString()
                                                      : QString();
}

bool PacienteAssinaSolicitacao(const QVariantMap& linha)
{
    return linha.value(QStringLiteral("FROMCONVENIO")).toString().trimmed() == QLatin1String("10") &&
           linha.value(QStringLiteral("CODIGOPLA")).toInt() == 2;
}

CarimboSolicitante CriaCarimboSolicitante(report::Band& banda, qreal w, bool linhaPaciente)
{
    CarimboSolicitante c;
    // Centred by hand: with w = 190 the picture runs from 65 to 125 and the line below it from 55
    // to 135.
    c.assinatura = banda.add<report::Picture>(QRectF(w / 2 - 30, 2, 60, 14));
    c.assinatura->enabled = false;
    c.assinatura->center = true;
    banda.add<report::Shape>(QRectF(w / 2 - 40, 17, 80, 0.4), report::ShapeType::HorizontalLine);
    c.medico = rotuloArial(banda, QRectF(0, 18, w, 4), QString(), 8, report::Bold);
    c.medico->alignment = Qt::AlignHCenter;
    c.conselho = rotuloArial(banda, QRectF(0, 22, w, 4), QString());
    c.conselho->alignment = Qt::AlignHCenter;
    // Without the patient's line both of its pointers stay null, so a caller must test them before
    // use.
    if (linhaPaciente) {
        c.linhaPaciente = banda.add<report::Shape>(QRectF(w / 2 - 40, 33, 80, 0.4), report::ShapeType::HorizontalLine);
        c.assinaturaPaciente =
            rotuloArial(banda, QRectF(0, 34, w, 4), QString::fromUtf8("Assisnatura Paciente/Responsável"));
        c.assinaturaPaciente->alignment = Qt::AlignHCenter;
    }
    return c;
}

report::Label* RodapeComDigitador(report::Band& rodape, qreal w, const QString& nomeImpresso)
{
    // The shared footer call returns the x where the "Digitador:" caption begins, so this text
    // follows its width.
    const qreal x = rodapeDataHoraPagina(rodape, 0, 34);
    rotuloArial(rodape, QRectF(x, 0.5, 14, 3.5), QStringLiteral("Digitador:"), 7);
    report::Label* digitador = rotuloArial(rodape, QRectF(x + 14, 0.5, 50, 3.5), QString(), 7);
    rotuloArial(rodape, QRectF(w - 30, 0.5, 30, 3.5), nomeImpresso, 7)->alignment = Qt::AlignRight;
    return digitador;
}

}  // namespace impresso
