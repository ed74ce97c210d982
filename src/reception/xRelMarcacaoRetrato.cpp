/*
 * Lists appointments as the seats of a trip, by handing TRelListaMarcacao a query, a sort order
 * and a table of columns. The constructor sets up the professional and date groups first, because
 * the detail is attached to the date group. Columns without a field name take their text from the
 * lambda, which reads the current row of Query1.
 */
#include "reception/xRelMarcacaoRetrato.h"

#include "platform/db/DataSet.h"
#include "reception/xRelMarcacaoMoldura.h"

namespace {
namespace WS_UNIDADE {

// The inner join leaves out an appointment whose professional is not in MEDICOS; one without a
// group or a registered patient stays, with those columns null.
const char* const kPassageiros =
    "SELECT Marcacao.A_MEDICOS, Marcacao.DATA, Marcacao.HORA, Marcacao.PACIENTE, Marcacao.CODIGOPAC,\n"
    "  Marcacao.OBSERVACAO, Marcacao.ACOMPANHANTE, MEDICOS.A_NOME AS NOME_MEDICO, GRUPOMED.A_NOMEGRUPO,\n"
    "  PACIENTE.IDENTIDADE, PACIENTE.A_CPF, PACIENTE.CERTIDAONASC, PACIENTE.NASC\n"
    "FROM MARCACAO Marcacao\n"
    "INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = Marcacao.A_MEDICOS)\n"
    "LEFT JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.A_GRUPOM)\n"
    "LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = Marcacao.CODIGOPAC)\n"
    "WHERE %1\n"
    "ORDER BY %2";

}  // namespace WS_UNIDADE
}  // namespace

TRelMarcacaoRetrato::TRelMarcacaoRetrato(TDados& dados)
    : TRelListaMarcacao(dados, QStringLiteral("Relatório de Agendamentos"), QStringLiteral("RelMarcacaoRetrato"), false,
                        WS_UNIDADE::kPassageiros,
                        QStringLiteral("MEDICOS.A_NOME, Marcacao.A_MEDICOS, Marcacao.DATA, Marcacao.HORA"))
{
    GrupoProfissional(QStringLiteral("Profissional:"), true);
    auto* data = GrupoData();
    Detalhe(data,
            {{"Poltrona", 0, 50, nullptr},
             {"Paciente", 52, 190, "PACIENTE"},
             {"Acompanhante", 244, 70, "ACOMPANHANTE"},
             {"Cod. Pac.", 316, 55, "CODIGOPAC"},
             {"Documento", 373, 95, nullptr},
             {"Data Nasc.", 470, 65, "NASC", "dd/mm/yyyy"},
             {"Hospital", 537, 180, nullptr, nullptr, true}},
            [this](int coluna) -> QString {
                if (coluna == 0)
                    return QString::number(contador_);
                // The first document filled in wins: with IDENTIDADE blank and A_CPF "123" the
                // cell shows "123".
                if (coluna == 4) {
                    for (const char* c : {"IDENTIDADE", "A_CPF", "CERTIDAONASC"}) {
                        const QString v = Query1->field(QLatin1String(c)).asString().trimmed();
                        if (!v.isEmpty())
                            return v;
                    }
                    return {};
                }
                // What remains is column 6, Hospital, which shows the appointment's note.
                return ObservacaoMarcacao(*Query1);
            });
}
