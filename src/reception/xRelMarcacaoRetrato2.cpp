/*
 * Lists attended appointments by professional and date, giving TRelListaMarcacao its own query and
 * columns. The parentheses round %1 keep the state condition in force when the selection holds an
 * OR: (a OR b) AND state, not a OR (b AND state). A null STATUS fails NOT IN, so that row is left
 * out too.
 */
#include "reception/xRelMarcacaoRetrato2.h"

#include "platform/db/DataSet.h"
#include "reception/xRelMarcacaoMoldura.h"

namespace {
namespace WS_UNIDADE {

// The state condition is the report's own too, whatever the caller's selection says.
const char* const kAtendidos =
    "SELECT Marcacao.A_MEDICOS, Marcacao.DATA, Marcacao.HORA, Marcacao.PACIENTE, Marcacao.OBSERVACAO,\n"
    "  MEDICOS.A_NOME AS NOME_MEDICO, GRUPOMED.A_NOMEGRUPO, CONVENIO.A_NOME, SERVICOS.A_NOME AS A_NOME1\n"
    "FROM MARCACAO Marcacao\n"
    "INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = Marcacao.A_MEDICOS)\n"
    "LEFT JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.A_GRUPOM)\n"
    "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = Marcacao.CONVENIO)\n"
    "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = Marcacao.CODIGOPROC)\n"
    "WHERE (%1) AND Marcacao.STATUS NOT IN (0, 1)\n"
    "ORDER BY %2";

}  // namespace WS_UNIDADE
}  // namespace

// The professional's code follows the name in the sort, so the rows of two people with the same
// name are not mixed.
TRelMarcacaoRetrato2::TRelMarcacaoRetrato2(TDados& dados)
    : TRelListaMarcacao(dados, QStringLiteral("Lista de Atendidos"), QStringLiteral("RelMarcacaoRetrato2"), false,
                        WS_UNIDADE::kAtendidos,
                        QStringLiteral("MEDICOS.A_NOME, Marcacao.A_MEDICOS, Marcacao.DATA, Marcacao.HORA"))
{
    GrupoProfissional(QStringLiteral("Profissional:"), true);
    auto* data = GrupoData();
    Detalhe(data,
            {{"Ord.", 0, 30, nullptr},
             {"Hora", 32, 40, "HORA", "hh:nn"},
             {"Paciente", 74, 230, "PACIENTE"},
             {"Convênio", 306, 130, "A_NOME"},
             {"Observação", 438, 280, nullptr, nullptr, true}},
            [this](int coluna) -> QString {
                if (coluna == 0)
                    return QString::number(contador_);
                // Column 4, the note, is the other one without a field name.
                return ObservacaoMarcacao(*Query1);
            });
}
