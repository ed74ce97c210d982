#include "billing/pricing/xRecalculoAmbulatorio.h"

#include "billing/pricing/xGravaRecalculo.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/pricing/xRegrasMatMedConta.h"
#include "billing/pricing/xTotalConta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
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

std::optional<double> PorteDoServico(TDados& dados, const QVariant& codigoServ, db::Transaction* tr)
{
    db::Statement st(*dados.CPS2->database(), tr ? tr : dados.CPS2->transaction());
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
    db::DataSet& matmed = *dados.CPS3;
    const QVariant codigocps = dados.CPS1->field(QStringLiteral("CODIGOCPS")).value();
    db::Database& banco = *proc.database();

    // The rows' versions first, then the items as stored now: the pricing works on them
    // without any lock, and the write finds out what changed since.
    TGravaRecalculo gravacao(banco, codigocps);
    gravacao.leVersoes(QStringLiteral("CPS2"), QStringLiteral("INDICE"), QStringLiteral("CODIGOCPS2"));
    gravacao.leVersoes(QStringLiteral("CPS3"), QStringLiteral("INDICE"), QStringLiteral("CODIGOCPS"));
    for (db::DataSet* itens : {&proc, &matmed}) {
        itens->close();
        itens->open();
    }
    db::Transaction leitura(banco);
    leitura.setParams({.readOnly = true});
    // Each item is priced in its edit and the edit given up: what the pricing changed is
    // written at the end, all together. The companions an item's pricing notes are already
    // on the account: they are forgotten with the edit, not posted again.
    TRegrasItensConta* regrasProc = RegrasItensConta(dados);
    ParaCadaItem(proc, QStringLiteral("INDICE"), [&] {
        if (proc.field(QStringLiteral("CODIGOAMB")).asString().startsWith(QLatin1String("1712")))
            return;
        if (sus && !proc.field(QStringLiteral("GRAUPARTICIPACAO")).asString().trimmed().isEmpty())
            return;
        const std::optional<double> porte = PorteDoServico(dados, proc.field(QStringLiteral("CODIGOSERV")).value(), &leitura);
        if (!porte || *porte >= 1 || proc.field(QStringLiteral("GRUPOSUS")).asString().left(2) == QLatin1String("04"))
            return;
        u::codigoDeNovo(proc, QStringLiteral("CODIGOAMB"));
        db::Field& valor = proc.field(QStringLiteral("VALOR"));
        valor.setAsFloat(util::Currency::cents(valor.asFloat()).toDouble());
        if (regrasProc)
            regrasProc->AjustaParaGravar(proc);
        gravacao.anota(QStringLiteral("CPS2"), proc, QStringLiteral("INDICE"));
        proc.cancel();
    });
    leitura.commit();

    TRegrasMatMedConta* regrasMatMed = RegrasMatMedConta(dados);
    ParaCadaItem(matmed, QStringLiteral("INDICE"), [&] {
        u::codigoDeNovo(matmed, QStringLiteral("CODIGOMM"));
        // TOTAL is the database's product of the quantity and the unit price, already to
        // the cent: nothing to round here.
        if (regrasMatMed)
            regrasMatMed->AjustaParaGravar(matmed);
        gravacao.anota(QStringLiteral("CPS3"), matmed, QStringLiteral("INDICE"));
        matmed.cancel();
    });

    // A sent outpatient or emergency account is not priced again.
    const bool recusaEnviada = dados.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() < 3;
    if (!gravacao.vazio())
        gravacao.grava(recusaEnviada ? std::optional(QStringLiteral("Conta já enviada. Impossível alteração")) : std::nullopt);
    // The account as stored after the write.
    for (db::DataSet* itens : {&proc, &matmed}) {
        itens->close();
        itens->open();
    }
    dados.CPS1->refresh();
    CalculaTotalCPS(dados);
}

}  // namespace conta
