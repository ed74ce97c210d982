/*
 * Holds the building blocks the schedule prints share: a condition travels as SQL text together
 * with its values, and AbreConsultaMarcacao puts it into a query and opens it. The rest builds the
 * heading with its period line and the text bookings are grouped by.
 */
#include "inpatient/surgery/xImpressoMarcacao.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"


// The cast drops any time part of DATA, so a booking stored with an hour still matches its day.
CondicaoMarcacao CondicaoProfissionalDia(int medico, const QDate& dia)
{
    return {QStringLiteral("WHERE MarcaCirurgia.A_Medicos = :A_MEDICOS AND CAST(MarcaCirurgia.DATA AS DATE) = :DATA"),
            {{QStringLiteral("A_MEDICOS"), medico}, {QStringLiteral("DATA"), dia}}};
}

// The line is replaced, not appended, so one query can be reopened with different conditions. The
// text goes in before the values because the parameter names belong to it, and old values are
// cleared since conditions differ in their names: FEITO, for one, is not always there.
void AbreConsultaMarcacao(db::DataSet& consulta, int linhaCondicao, const CondicaoMarcacao& condicao)
{
    consulta.close();
    consulta.sql().setLine(linhaCondicao, condicao.linha);
    consulta.params().clearValues();
    for (auto it = condicao.valores.cbegin(); it != condicao.valores.cend(); ++it)
        consulta.param(it.key()).setValue(it.value());
    consulta.open();
}

RotulosPeriodo CabecalhoMarcacao(report::Report& relatorio, const QString& titulo)
{
    using report::px;
    report::Band* cabecalho = CabecalhoImpressoProfissional(relatorio, titulo);
    // The old height is where the new row starts; the band then grows by 18 px to hold it.
    const qreal y = cabecalho->height;
    cabecalho->height += px(18);
    cabecalho->addLabel(QRectF(0, y, px(40), px(16)), QStringLiteral("Data:"));
    cabecalho->addLabel(QRectF(px(42), y, px(20), px(16)), QStringLiteral("de"));
    RotulosPeriodo r;
    // Both date labels start empty; the caller writes the captions once it knows the period.
    r.inicial = cabecalho->addLabel(QRectF(px(64), y, px(80), px(16)), {});
    cabecalho->addLabel(QRectF(px(146), y, px(24), px(16)), QStringLiteral("até"));
    r.final = cabecalho->addLabel(QRectF(px(172), y, px(80), px(16)), {});
    r.inicial->name = QStringLiteral("w_DataInicial");
    r.final->name = QStringLiteral("w_DataFinal");
    return r;
}

// No separator is put between the parts, and an invalid day leaves only the room, "Sala 2" for
// example.
QString GrupoDiaSala(const QDate& dia, const QString& sala)
{
    return (dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString()) + sala;
}
