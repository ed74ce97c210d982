/*
 * Chooses fee table numbers from the fields of the current plan, the kind of attendance and two
 * parameters, and leaves them in the shared TDados. BuscarTabela relies on Convenio already
 * standing on the right plan, and it overwrites both results on each call. The other routine takes
 * a plan number instead, so the current plan does not matter to it; its first query supplies the
 * table number that the second one looks up.
 */
#include "billing/pricing/xTabelaPreco.h"

#include <QDate>

#include "data/xDados.h"
#include "core/xParametros.h"

namespace {

// The synthetic table stays in use up to and including its last day. An item without a
// date is taken as dated at the start of the calendar, as the stored zero date reads.
bool vigente(const QDate& vencimento, db::DataSet* item, const char* campoData)
{
    if (!vencimento.isValid())
        return false;
    // With no open item dataset there is no date to compare, so a valid expiry date alone is
    // enough.
    if (!item || !item->active())
        return true;
    const QDate data = item->field(QString::fromLatin1(campoData)).asDate();
    // With an expiry on 31 March, an item of 31 March still uses the table and one of 1 April does
    // not.
    return !data.isValid() || vencimento >= data;
}

}  // namespace

void BuscarTabela(TDados& dados)
{
    db::DataSet& convenio = *dados.Convenio;
    // A closed CPS1 gives kind 0, neither inpatient nor outpatient, so the choice falls to
    // TABTAXA.
    const int tipo = dados.CPS1->active() ? dados.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() : 0;
    const bool internado = tipo == 3;
    const bool ambulatorial = tipo == 1 || tipo == 2;
    const QDate vencimento = convenio.field(QStringLiteral("TABTAXA_VENC")).asDate();

    bool sintetica = false;
    if (convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() == 1) {
        const QString inter = ValorParametro("TabelaSinteticaINT");
        const QString amb = ValorParametro("TabelaSinteticaAMB");
        sintetica = (inter == QLatin1String("S") && internado && vigente(vencimento, dados.Inter3, "A_DATA"))
                    || (amb == QLatin1String("S") && ambulatorial && vigente(vencimento, dados.CPS2, "DATA"))
                    || (inter == QLatin1String("X") && internado) || (amb == QLatin1String("X") && ambulatorial);
    }
    dados.TabTaxa = convenio.field(sintetica ? QStringLiteral("TABTAXA1") : QStringLiteral("TABTAXA")).asInteger();
    const int cbhpm = convenio.field(QStringLiteral("TABCBHPM")).asInteger();
    dados.TabProc = cbhpm != 0 ? cbhpm : convenio.field(QStringLiteral("TABHON")).asInteger();
}

bool checaTipoTabelaConv(TDados& dados, int convenio)
{
    db::DataSet& plano = *dados.PesquisaGeral5;
    plano.close();
    plano.sql().setText(QStringLiteral("SELECT TABHON FROM CONVENIO WHERE CONVENIO = :CONVENIO"));
    plano.param(QStringLiteral("CONVENIO")).setValue(convenio);
    plano.open();
    if (plano.isEmpty() || plano.field(QStringLiteral("TABHON")).isNull())
        return false;

    db::DataSet& tabela = *dados.PesquisaGeral6;
    tabela.close();
    tabela.sql().setText(QStringLiteral("SELECT PADRAO FROM TABELAHON WHERE NUMERO = :NUMERO"));
    tabela.param(QStringLiteral("NUMERO")).setValue(plano.field(QStringLiteral("TABHON")).asInteger());
    tabela.open();
    if (tabela.isEmpty())
        return false;
    return tabela.field(QStringLiteral("PADRAO")).asString().trimmed() == QLatin1String("8");
}
