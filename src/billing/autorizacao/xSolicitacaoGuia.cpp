/*
 * Creates authorization requests for exams without a form: one header and one item, written
 * through two datasets that share a transaction. The header is posted first because the item needs
 * its number, and a single commit then covers both. LigaSolicitacaoGuia installs the function
 * through which the prescription side gets here; it creates the object on the first request and
 * finds it again afterwards. As the object is reused, a failed post must not leave a dataset in
 * insert.
 */
#include "billing/autorizacao/xSolicitacaoGuia.h"

#include <QDateTime>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "inpatient/prescription/xTravaPrescricao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

// Being a child of TDados, the object is deleted along with it and can be found by findChild in
// LigaSolicitacaoGuia.
TSolicitacaoGuia::TSolicitacaoGuia(TDados& dados) : QObject(&dados), d(dados)
{
    setObjectName(QStringLiteral("SolicitacaoGuia"));
    db::Database* banco = d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;
    Solicitacao = new db::DataSet(banco, tr, this);
    Solicitacao->sql().setLines({QStringLiteral("SELECT * FROM SOLICITAGUIA"), QStringLiteral("WHERE NUMERO = :NUMERO")});
    Solicitacao->setUpdateTable(QStringLiteral("SOLICITAGUIA"), QStringLiteral("NUMERO"));
    // NUMERO comes from the generator, so SolicitaExame does not set it and reads it back after
    // post.
    Solicitacao->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_SOLICITAGUIA"));
    // With 0 as the number both datasets are meant to open without rows; they serve for appending,
    // not for browsing.
    Solicitacao->param(QStringLiteral("NUMERO")).setValue(0);
    Solicitacao2 = new db::DataSet(banco, tr, this);
    Solicitacao2->sql().setLines(
        {QStringLiteral("SELECT * FROM SOLICITAGUIA2"), QStringLiteral("WHERE CODIGOCPS2 = :NUMERO")});
    Solicitacao2->setUpdateTable(QStringLiteral("SOLICITAGUIA2"), QStringLiteral("INDICE"));
    Solicitacao2->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_SOLICITAGUIA2"));
    Solicitacao2->param(QStringLiteral("NUMERO")).setValue(0);
    // Defaults for each new item. The header's number is read from Solicitacao at that moment, so
    // the header must already be posted and current when an item is appended.
    Solicitacao2->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOCPS2")).setValue(Solicitacao->field(QStringLiteral("NUMERO")).value());
        ds.field(QStringLiteral("QUANTIDADE")).setValue(1);
        ds.field(QStringLiteral("USER1")).setValue(d.UsuarioLogado());
        ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("STATUS")).setValue(0);
        ds.field(QStringLiteral("DESATIVAR")).setValue(0);
    };
}

// SolicitaExame calls this right after append, so ds must be in insert. If the attendance is not
// found, the four copied fields become null and nothing is refused.
void TSolicitacaoGuia::SolicitacaoNewRecord(db::DataSet& ds, int codigocps)
{
    const QVariantMap a = agenda::Linha(
        d, QStringLiteral("SELECT CODIGOPAC, CONVENIO, MATRICULA, A_CID FROM CPS1 WHERE CODIGOCPS = :C"),
        {{QStringLiteral("C"), codigocps}});
    const QDateTime agora = QDateTime::currentDateTime();
    ds.field(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    // These columns have the same names in CPS1 and in the request, which is why one loop can copy
    // them.
    for (const char* c : {"CODIGOPAC", "CONVENIO", "MATRICULA", "A_CID"})
        ds.field(QString::fromLatin1(c)).setValue(a.value(QString::fromLatin1(c)));
    // A request of the prescription starts without history.
    ds.field(QStringLiteral("HISTORICO")).setValue(QStringLiteral(" "));
    ds.field(QStringLiteral("USER1")).setValue(d.UsuarioLogado());
    ds.field(QStringLiteral("DATA1")).setValue(agora);
    ds.field(QStringLiteral("A_DATA")).setValue(QDateTime(agora.date(), QTime(0, 0)));
    ds.field(QStringLiteral("A_HORA")).setValue(agenda::HoraDoDia(agora.time()));
}

// Returns the number of the new request. Errors in either post are passed on to the caller after
// the dataset concerned has left insert.
int TSolicitacaoGuia::SolicitaExame(const PedidoAutorizacaoExame& p)
{
    db::DataSet& s = *Solicitacao;
    if (!s.active())
        s.open();
    try {
        s.append();
        SolicitacaoNewRecord(s, p.codigocps);
        // p.medico is the doctor's key, while the request stores A_CREMEB and the specialty. An
        // unknown doctor leaves both null.
        const QVariantMap medico =
            agenda::Linha(d, QStringLiteral("SELECT A_CREMEB, ESPECIAL FROM MEDICOS WHERE A_MEDICOS = :M"),
                          {{QStringLiteral("M"), p.medico}});
        s.field(QStringLiteral("STATUS")).setValue(0);
        s.field(QStringLiteral("CNPJ")).setValue(
            agenda::Valor(d, QStringLiteral("SELECT FIRST 1 CNPJ FROM EMPRESAS ORDER BY CODIGO"), {}));
        s.field(QStringLiteral("MEDRESP")).setValue(medico.value(QStringLiteral("A_CREMEB")));
        s.field(QStringLiteral("COD_ESP")).setValue(medico.value(QStringLiteral("ESPECIAL")));
        s.field(QStringLiteral("TIPOGUIA")).setValue(3);
        s.field(QStringLiteral("TIPOINTERNACAO")).setValue(1);
        s.field(QStringLiteral("SUBTIPO")).setValue(QStringLiteral("E"));
        s.field(QStringLiteral("PROVADIAG")).setValue(p.justificativa);
        s.field(QStringLiteral("TPATENDMED")).setValue(QVariant());
        s.field(QStringLiteral("DIARIAS")).setValue(0);
        s.post();
    } catch (...) {
        // Without the cancel, the next request through this same object would find the dataset
        // still holding the failed row.
        if (s.state() == db::State::Insert)
            s.cancel();
        throw;
    }
    // Only valid after post, when the generator's number is in the row.
    const int numero = s.field(QStringLiteral("NUMERO")).asInteger();
    db::DataSet& i = *Solicitacao2;
    if (!i.active())
        i.open();
    try {
        i.append();
        i.field(QStringLiteral("CODIGOCPS2")).setValue(numero);
        i.field(QStringLiteral("CODIGOSERV")).setValue(p.codigoServ);
        i.field(QStringLiteral("CODIGOAMB")).setValue(p.codigoAMB);
        i.field(QStringLiteral("QUANTIDADE")).setValue(p.quantidade);
        i.post();
    } catch (...) {
        // The header is already posted at this point, but the commit below is not reached.
        if (i.state() == db::State::Insert)
            i.cancel();
        throw;
    }
    // Commits the shared transaction, so anything else pending in it is made permanent together
    // with the header and the item.
    s.transaction()->commitWork();
    return numero;
}

// Must run before the first request is made through SolicitaAutorizacaoExame. Each TDados gets one
// TSolicitacaoGuia of its own, created when first needed.
void LigaSolicitacaoGuia()
{
    SolicitaAutorizacaoExame() = [](TDados& dados, const PedidoAutorizacaoExame& p) {
        auto* guia = dados.findChild<TSolicitacaoGuia*>();
        if (!guia)
            guia = new TSolicitacaoGuia(dados);
        return guia->SolicitaExame(p);
    };
}
