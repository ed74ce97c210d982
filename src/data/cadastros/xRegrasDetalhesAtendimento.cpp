// Rules of the detail datasets that follow the current attendance: the link a new row
// takes, the observation row every attendance has, the commits after prescription lines
// and bed movements, and the guards of bed movements and inpatient items once the
// patient was discharged or the account was sent.
#include "data/cadastros/xChecaDocumentos.h"
#include "data/cadastros/xRegrasInternas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {

bool temAtendimento(TDados& dados)
{
    return dados.CPS1->active() && !dados.CPS1->isEmpty();
}

QVariant atendimento(TDados& dados)
{
    return temAtendimento(dados) ? dados.CPS1->field("CODIGOCPS").value() : QVariant();
}

// Every attendance has its observation row; opening the dataset on one without it
// starts that row at once. Without an attendance there is nothing to link it to.
void CPSOBSAfterOpen(TDados& dados, db::DataSet& obs)
{
    if (obs.isEmpty() && temAtendimento(dados))
        obs.append();
}

void gravaNoServidor(db::DataSet& ds)
{
    if (db::Transaction* tr = ds.transaction())
        tr->commitWork();
}

void Inter4BeforeInsert(TDados& dados, db::DataSet&)
{
    db::DataSet& periodo = *dados.Inter2;
    if (periodo.active() && !periodo.isEmpty() && DataPreenchida(periodo.field("A_DATAFIM")))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Paciente se encontra de Alta impossivel Incluir"));
}

void Inter4BeforeEdit(TDados& dados, db::DataSet&)
{
    if (temAtendimento(dados) && DataPreenchida(dados.CPS1->field("DATASAIDA")))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Paciente se encontra de Alta impossivel Alterar"));
}

void Inter4BeforeDelete(TDados& dados, db::DataSet&)
{
    if (temAtendimento(dados) && DataPreenchida(dados.CPS1->field("DATASAIDA")))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Paciente se encontra de Alta impossivel Excluir"));
}

void Inter4AfterPost(db::DataSet& movimentos)
{
    gravaNoServidor(movimentos);
    movimentos.reopen();
}

void Inter32BeforeInsert(TDados& dados, db::DataSet&)
{
    dados.BloqueaCPSConferido();
    db::DataSet& periodo = *dados.Inter2;
    if (!periodo.active() || periodo.isEmpty())
        return;
    if (!DataPreenchida(periodo.field("A_ENVIO")) && !DataPreenchida(periodo.field("A_DATADIA")))
        return;
    ui::Dialogs::error(QStringLiteral("Conta com data de Envio\rImpossivel Modificar Item"));
    const bool superAcesso = dados.Vendedor->active() && !dados.Vendedor->isEmpty()
                             && dados.Vendedor->field("SUPERACESSO2").asString() == QStringLiteral("S");
    if (dados.UsuarioLogado() != 1 && !superAcesso)
        throw db::Abort();
}

// The professional linked to the logged user, as the phrases select them.
QString profissionalDoUsuario(TDados& dados)
{
    db::DataSet& u = *dados.Vendedor;
    return u.active() && !u.isEmpty() ? u.field("MEDICO").asString() : QString();
}

}  // namespace

void LigaRegrasDetalhesAtendimento(TDados& dados)
{
    const auto liga = [&dados](db::DataSet::Event& evento, void (*regra)(TDados&, db::DataSet&)) {
        TDados::Encadeia(evento, [&dados, regra](db::DataSet& ds) { regra(dados, ds); });
    };
    const auto ligaAtendimento = [&dados](db::DataSet& ds, const char* coluna) {
        TDados::Encadeia(ds.afterInsert, [&dados, coluna = QString::fromLatin1(coluna)](db::DataSet& d) {
            d.field(coluna).setValue(atendimento(dados));
        });
    };

    liga(dados.CPSOBS->afterOpen, CPSOBSAfterOpen);
    ligaAtendimento(*dados.CPSOBS, "CODIGOCPS");
    ligaAtendimento(*dados.CPS7, "CODIGOCPS7");
    ligaAtendimento(*dados.CPSControle, "CODIGOCPS");
    ligaAtendimento(*dados.ATENDIMENTOOBS, "CODIGOCPS");
    ligaAtendimento(*dados.Inter4, "CODIGOINT");

    TDados::Encadeia(dados.CPS7->afterPost, gravaNoServidor);
    TDados::Encadeia(dados.CPS7->afterDelete, gravaNoServidor);

    TDados::Encadeia(dados.Frases->beforeOpen, [&dados](db::DataSet& ds) {
        // No linked professional: only the phrases shared by all.
        const QString medico = profissionalDoUsuario(dados);
        ds.param(QStringLiteral("PROFISSIONAL")).setValue(medico.isEmpty() ? QVariant() : QVariant(medico.toInt()));
    });
    TDados::Encadeia(dados.Frases->afterInsert, [&dados](db::DataSet& ds) {
        const QString medico = profissionalDoUsuario(dados);
        ds.field("PROFISSIONAL").setValue(medico.isEmpty() ? QVariant() : QVariant(medico.toInt()));
    });

    liga(dados.Inter4->beforeInsert, Inter4BeforeInsert);
    liga(dados.Inter4->beforeEdit, Inter4BeforeEdit);
    liga(dados.Inter4->beforeDelete, Inter4BeforeDelete);
    TDados::Encadeia(dados.Inter4->afterPost, Inter4AfterPost);
    TDados::Encadeia(dados.Inter4->afterDelete, Inter4AfterPost);

    liga(dados.Inter32->beforeInsert, Inter32BeforeInsert);
}

void LigaRegrasTabelasPreco(TDados& dados)
{
    TDados::Encadeia(dados.PrecoM->afterInsert, [&dados](db::DataSet& ds) {
        db::DataSet& plano = *dados.Convenio;
        if (plano.active() && !plano.isEmpty())
            ds.field("CONVENIO").setValue(plano.field("CONVENIO").value());
    });
    TDados::Encadeia(dados.MMPreco->afterInsert, [&dados](db::DataSet& ds) {
        db::DataSet& material = *dados.MatMed;
        if (material.active() && !material.isEmpty())
            ds.field("CODIGOMM").setValue(material.field("CODIGOMM").value());
    });
}
