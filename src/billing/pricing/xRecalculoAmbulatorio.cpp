#include "billing/pricing/xRecalculoAmbulatorio.h"

#include "billing/pricing/xPosicionaConvenio.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/util/Currency.h"

namespace {
namespace WS_UNIDADE {

// The item's code assigned again, in its edit, its quantity kept: the pricing runs anew.
void codigoDeNovo(db::DataSet& itens, const QString& campoCodigo)
{
    const QVariant quantidade = itens.field(QStringLiteral("QUANTIDADE")).value();
    if (itens.state() == db::State::Browse)
        itens.edit();
    db::Field& codigo = itens.field(campoCodigo);
    codigo.setValue(codigo.value());
    itens.field(QStringLiteral("QUANTIDADE")).setValue(quantidade);
}

}  // namespace WS_UNIDADE
}  // namespace

namespace conta {

void ParaCadaItem(db::DataSet& itens, const QString& chave, const std::function<void()>& passo)
{
    QList<QVariant> chaves;
    for (itens.first(); !itens.eof(); itens.next())
        chaves << itens.field(chave).value();
    for (const QVariant& k : chaves) {
        if (!itens.locate(chave, k))
            continue;
        try {
            passo();
        } catch (...) {
            if (itens.state() == db::State::Edit || itens.state() == db::State::Insert)
                itens.cancel();
            throw;
        }
    }
}

std::optional<double> PorteDoServico(TDados& dados, const QVariant& codigoServ)
{
    db::Statement st(*dados.CPS2->database(), dados.CPS2->transaction());
    st.setSql(QStringLiteral("SELECT COALESCE(A_PORTE, 0) FROM SERVICOS WHERE CODIGOSERV = :C"));
    st.param(QStringLiteral("C")).setValue(codigoServ);
    st.execute();
    if (!st.next())
        return std::nullopt;
    return st.value(0).toDouble();
}

void RecalculaAmbulatorio(TDados& dados)
{
    namespace u = WS_UNIDADE;
    PosicionaConvenio(dados, dados.CPS1->field(QStringLiteral("CONVENIO")).asInteger());
    db::DataSet& convenio = *dados.Convenio;
    const bool sus = convenio.active() && !convenio.isEmpty()
                     && convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10;
    db::DataSet& proc = *dados.CPS2;
    if (!proc.active())
        proc.open();
    ParaCadaItem(proc, QStringLiteral("INDICE"), [&] {
        if (proc.field(QStringLiteral("CODIGOAMB")).asString().startsWith(QLatin1String("1712")))
            return;
        if (sus && !proc.field(QStringLiteral("GRAUPARTICIPACAO")).asString().trimmed().isEmpty())
            return;
        const std::optional<double> porte = PorteDoServico(dados, proc.field(QStringLiteral("CODIGOSERV")).value());
        if (!porte || *porte >= 1 || proc.field(QStringLiteral("GRUPOSUS")).asString().left(2) == QLatin1String("04"))
            return;
        u::codigoDeNovo(proc, QStringLiteral("CODIGOAMB"));
        db::Field& valor = proc.field(QStringLiteral("VALOR"));
        valor.setAsFloat(util::Currency::cents(valor.asFloat()).toDouble());
        proc.post();
    });

    db::DataSet& matmed = *dados.CPS3;
    if (!matmed.active())
        matmed.open();
    ParaCadaItem(matmed, QStringLiteral("INDICE"), [&] {
        u::codigoDeNovo(matmed, QStringLiteral("CODIGOMM"));
        // TOTAL is the database's product of the quantity and the unit price, already to
        // the cent: nothing to round here.
        matmed.post();
    });
}

}  // namespace conta
