/*
 * Reads plan data for the procedure lookup through one null-tolerant accessor, and takes the fee
 * tables from the registered pricing rules when they are installed, otherwise from the plan's own
 * row or a query.
 */
#include "data/consulta/xConsultaProcDados.h"

#include "data/xDados.h"
#include "data/xTabelaPrecoRegistro.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace consultaproc {

QVariant valor(db::DataSet* dataSet, const char* campo)
{
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return {};
    db::Field* f = dataSet->findField(QLatin1String(campo));
    return f ? f->value() : QVariant();
}

void BuscaTabelasDoPlano(TDados& dados)
{
    if (RegrasTabelaPrecoInstaladas()) {
        dados.BuscarTabela();
        return;
    }
    const int cbhpm = valor(dados.Convenio, "TABCBHPM").toInt();
    // A zero or missing TABCBHPM falls back to TABHON: 0 and 12 give 12, while 5 and 12 give 5.
    dados.TabProc = cbhpm != 0 ? cbhpm : valor(dados.Convenio, "TABHON").toInt();
    dados.TabTaxa = valor(dados.Convenio, "TABTAXA").toInt();
}

bool TabelaDoPlanoESus(TDados& dados, int convenio)
{
    if (RegrasTabelaPrecoInstaladas())
        return dados.checaTipoTabelaConv(convenio);
    // Only the table in TABHON is examined here, even for a plan whose TABCBHPM is set.
    const QVariant padrao = db::scalar(*dados.conexoes().Fatura,
                                       QStringLiteral("SELECT T.PADRAO FROM CONVENIO C JOIN TABELAHON T ON T.NUMERO = C.TABHON "
                                                      "WHERE C.CONVENIO = :CONVENIO"),
                                       {{"CONVENIO", convenio}}, dados.conexoes().TransFatura);
    return padrao.toString() == QLatin1String("8");
}

}  // namespace consultaproc
