// The central error handler: every exception that escapes an event handler ends here.
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "core/xSGBD.h"
#include "core/xTrataErroBanco.h"

namespace {

// Messages that grids and the data layer raise while they redraw; never worth a box.
const QStringList mensagensIgnoradas = {
    QStringLiteral("Indice de grade fora de faixa"),
    QStringLiteral("Grid index out range"),
    QStringLiteral("Grid index out of range"),
    QStringLiteral("XSQLDA index out of range"),
};

ui::Buttons botoes(const CaixaErroBanco& caixa)
{
    return caixa.simNao ? ui::Buttons{ui::Button::Yes, ui::Button::No} : ui::Buttons{ui::Button::Ok};
}

}  // namespace

void TSGBD::ControleDeErroException(QObject*, std::exception_ptr erro)
{
    QString texto;
    try {
        std::rethrow_exception(erro);
    } catch (const db::Abort&) {
        return;
    } catch (const db::EngineError& e) {
        TrataErroBanco(e);
        return;
    } catch (const db::DataError& e) {
        texto = e.message();
    } catch (const std::exception& e) {
        texto = QString::fromUtf8(e.what());
    } catch (...) {
        texto = QStringLiteral("Erro inesperado");
    }
    if (mensagensIgnoradas.contains(texto))
        return;
    ui::Dialogs::message(ui::Warning, texto, {ui::Button::Ok});
}

void TSGBD::TrataErroBanco(const db::EngineError& erro)
{
    using Fim = TratamentoErroBanco::Fim;
    const TratamentoErroBanco plano = PlanoErroBanco(erro, erro.afterLostConnection() && BancoSemResposta());
    if (plano.donoDaTrava) {
        MostraDonoDaTrava(erro);
        return;
    }

    bool todasSim = true;
    bool algumNao = false;
    bool primeiraSim = false;
    for (const CaixaErroBanco& caixa : plano.caixas) {
        const ui::Button resposta = ui::Dialogs::message(caixa.tipo, caixa.texto, botoes(caixa));
        if (&caixa == &plano.caixas.front())
            primeiraSim = resposta == ui::Button::Yes;
        if (caixa.simNao && resposta != ui::Button::Yes) {
            todasSim = false;
            algumNao = true;
            break;   // a No ends the chain of questions
        }
    }

    const bool encerra = plano.fim == Fim::Encerra || (plano.fim == Fim::EncerraSeSim && todasSim) ||
                         (plano.fim == Fim::EncerraSeNao && algumNao);
    if (!encerra) {
        if (plano.reconecta && primeiraSim)
            ReconectaPerdidos();
        return;
    }
    if (plano.erroFinal)
        ErroFinal = true;
    ui::Application::terminate();
}

bool TSGBD::BancoSemResposta()
{
    for (db::Database* banco : Bancos())
        if (banco && banco->connected() && !banco->alive())
            return true;
    return false;
}

void TSGBD::ReconectaPerdidos()
{
    try {
        for (db::Database* banco : Bancos())
            if (banco && banco->connected() && !banco->alive())
                banco->reconnect();
    } catch (const db::EngineError& e) {
        // Still unreachable: the user is asked again, in the words of the new error.
        TrataErroBanco(e);
    }
}

void TSGBD::MostraDonoDaTrava(const db::EngineError& erro)
{
    const QString transacao = TransacaoDaTrava(erro.text());
    bool ok = false;
    const qint64 numero = transacao.trimmed().toLongLong(&ok);

    std::optional<QString> endereco;
    bool achou = false;
    if (ok && Fatura) {
        try {
            // A transaction of its own: the monitoring tables are a snapshot taken at their
            // first read in a transaction, and the main one lives for the whole run.
            db::Transaction consulta(*Fatura);
            consulta.setParams({.readOnly = true});
            db::Statement q(*Fatura, &consulta);
            q.setSql(QStringLiteral(
                "SELECT m1.\"MON$TRANSACTION_ID\", m1.\"MON$ATTACHMENT_ID\", m2.\"MON$REMOTE_ADDRESS\"\n"
                "FROM \"MON$TRANSACTIONS\" m1\n"
                "INNER JOIN \"MON$ATTACHMENTS\" m2 ON m1.\"MON$ATTACHMENT_ID\"=m2.\"MON$ATTACHMENT_ID\"\n"
                "WHERE m1.\"MON$TRANSACTION_ID\" = :TRANSACAO"));
            q.param("TRANSACAO").setAsLargeInt(numero);
            q.execute();
            if (q.next()) {
                achou = true;
                endereco = q.value(2).toString();
            }
            q.close();
            consulta.commit();
        } catch (...) {
            ok = false;
        }
    }

    if (!ok) {
        ui::Dialogs::message(ui::Error, MensagemTravaSemDono(), {ui::Button::Ok});
        return;
    }
    if (achou)
        ui::Dialogs::message(ui::Error, MensagemDonoDaTrava(*endereco, transacao), {ui::Button::Ok});
    else   // the holder has finished meanwhile: the save did not happen all the same
        ui::Dialogs::message(ui::Warning, MensagemTravaLiberada(), {ui::Button::Ok});
}
