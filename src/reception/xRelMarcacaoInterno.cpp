/*
 * Lists the day's imaging requests in one run without groups; the SQL fixes what is listed, and
 * the constructor already prepares the report, so it can print at once.
 */
#include "reception/xRelMarcacaoInterno.h"

#include <QDate>

#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// The parentheses around %1 keep an OR in the condition from escaping the fixed filters. The day
// is the database's own, from CURRENT_DATE up to but not including the next.
const char* const kInternos =
    "SELECT CPS6.CODIGOAMB, CPS6.PROCEDIMENTO, CPS6.DICOM, CPS1.CODIGOPAC, PACIENTE.A_NOME AS PACIENTE,\n"
    "  MEDICOS.A_NOME AS NOME_SOLICITANTE\n"
    "FROM CPS6\n"
    "INNER JOIN CPS1 ON (CPS1.CODIGOCPS = CPS6.CODIGOCPS6)\n"
    "LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)\n"
    "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)\n"
    "WHERE (%1) AND CPS6.TIPO = 'I' AND CPS6.DICOM IS NOT NULL\n"
    "  AND CPS1.A_DATAFAT >= CURRENT_DATE AND CPS1.A_DATAFAT < CURRENT_DATE + 1\n"
    "ORDER BY %2";

}  // namespace WS_UNIDADE
}  // namespace

TRelMarcacaoInterno::TRelMarcacaoInterno(TDados& dados)
    : TRelListaMarcacao(dados, QStringLiteral("Relatório de Marcação de Exames"), QStringLiteral("RelMarcacaoInterno"),
                        true, WS_UNIDADE::kInternos, QStringLiteral("CPS6.CODIGOAMB, CPS6.SEQUENCIA"))
{
    // Has no height of its own; the headings hang from it as a child.
    auto* cab = addBand(report::BandType::ColumnHeader, 0);
    cab->name = QStringLiteral("ColumnHeaderBand1");
    Detalhe(cab,
            {{"Ord.", 0, 30, nullptr},
             {"Cod. Pac.", 32, 60, "CODIGOPAC"},
             {"Paciente", 94, 250, "PACIENTE"},
             {"Méd. Solic.", 346, 180, "NOME_SOLICITANTE"},
             {"Procedimento", 528, 380, "PROCEDIMENTO", nullptr, true},
             {"DICOM", 910, 80, "DICOM"}},
            [this](int) { return QString::number(contador_); });
    PreparaHoje();
}

void TRelMarcacaoInterno::PreparaHoje()
{
    // The condition is always true, and the dates only fill the header.
    Prepara(QStringLiteral("1 = 1"), {}, QDate::currentDate(), QDate::currentDate());
}
