/*
 * Lists exam appointments by professional and day, on bands the base class builds from the column
 * list. This class supplies just the SQL, the default order and a callback for the three columns
 * that are not tied directly to a field.
 */
#include "reception/xRelMarcacaoLaudo.h"

#include "platform/db/DataSet.h"
#include "reception/xRelMarcacaoMoldura.h"

namespace {
namespace WS_UNIDADE {

// The requesting doctor is matched as text: CREMEB is cast and SOLCREMEB trimmed, so a value that
// is not a number finds nobody instead of failing to convert. FIRST 1 holds the subquery to one
// row even if the code is repeated.
const char* const kExames =
    "SELECT Marcacao.A_MEDICOS, Marcacao.DATA, Marcacao.HORA, Marcacao.PACIENTE, Marcacao.CODIGOPAC,\n"
    "  Marcacao.OBSERVACAO, Marcacao.TELEFONE, Marcacao.CONTRASTE, Marcacao.ANESTESIA, Marcacao.DICOM,\n"
    "  MEDICOS.A_NOME AS NOME_MEDICO, GRUPOMED.A_NOMEGRUPO, CONVENIO.A_NOME, SERVICOS.A_NOME AS A_NOME1,\n"
    "  USUARIOS.A_NOME AS A_NOME2,\n"
    "  (SELECT FIRST 1 S.NOME FROM MEDICOSOLICITANTE S\n"
    "     WHERE CAST(S.CREMEB AS VARCHAR(20)) = TRIM(Marcacao.SOLCREMEB)) AS NOME_SOLICITANTE\n"
    "FROM MARCACAO Marcacao\n"
    "INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = Marcacao.A_MEDICOS)\n"
    "LEFT JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.A_GRUPOM)\n"
    "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = Marcacao.CONVENIO)\n"
    "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = Marcacao.CODIGOPROC)\n"
    "LEFT JOIN USUARIOS ON (USUARIOS.CODIGO = Marcacao.CODIGO)\n"
    "WHERE %1\n"
    "ORDER BY %2";

}  // namespace WS_UNIDADE
}  // namespace

// The order must follow the groups made below, professional and then date; the code after the name
// keeps apart two professionals with the same name.
TRelMarcacaoLaudo::TRelMarcacaoLaudo(TDados& dados)
    : TRelListaMarcacao(dados, QStringLiteral("Relatório de Marcação de Exames"), QStringLiteral("RelMarcacaoLaudo"),
                        true, WS_UNIDADE::kExames,
                        QStringLiteral("MEDICOS.A_NOME, Marcacao.A_MEDICOS, Marcacao.DATA, Marcacao.HORA"))
{
    GrupoProfissional(QStringLiteral("Profissional/Serviço:"), false);
    auto* data = GrupoData();
    Detalhe(data,
            {{"Ord.", 0, 28, nullptr},
             {"Hora", 30, 38, "HORA", "hh:nn"},
             {"Paciente", 70, 170, "PACIENTE"},
             {"Méd. Solic.", 242, 110, "NOME_SOLICITANTE"},
             {"Observação", 354, 140, nullptr, nullptr, true},
             {"Cod. Pac.", 496, 50, "CODIGOPAC"},
             {"Telefone", 548, 80, "TELEFONE"},
             {"Convênio", 630, 90, "A_NOME"},
             {"Procedimento", 722, 120, "A_NOME1"},
             {"Usuário", 844, 70, nullptr},
             {"Con", 916, 25, "CONTRASTE"},
             {"Anes", 943, 40, "ANESTESIA"},
             {"DICOM", 985, 50, "DICOM"}},
            [this](int coluna) -> QString {
                // `coluna` is the position in the list above; 0, 4 and 9 have no field, and 9 is
                // the one that falls through to the last return.
                if (coluna == 0)
                    return QString::number(contador_);
                if (coluna == 4)
                    return ObservacaoMarcacao(*Query1);
                // The booking user of a booked slot only.
                return Query1->field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty()
                           ? QString()
                           : Query1->field(QStringLiteral("A_NOME2")).asString();
            });
}
