// The attendance's SP/SADT guide printed from a request: the request's procedures join
// the attendance's requested procedures, and the guide's item and material choices.
#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "printing/xParametrosLidos.h"

namespace {

// Consultations, fees and the kinds that never wait for an authorization.
bool foraDosSolicitados(const QString& codigo, const QString& tipo)
{
    static const QStringList codigos = {QStringLiteral("10101012"), QStringLiteral("00010014")};
    static const QStringList tipos = {QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("B"),
                                      QStringLiteral("D")};
    // Either test is enough to leave an item out. An item without a service row arrives with a
    // blank type, so only its code can exclude it.
    return codigos.contains(codigo) || tipos.contains(tipo);
}

}  // namespace

// Copies the request's items into the attendance's requested procedures. Each item stands alone:
// one that fails is reported and the loop goes on. Procedures already present are skipped, so
// running it again does not add them twice.
void TSolicitaInter::ImportaSolicitados()
{
    db::DataSet& sol = *d.CPSAutSol;
    if (!sol.active())
        sol.open();
    struct Item {
        QString codigo, nome, tipo;
        QVariant servico;
        int quantidade;
    };
    // The items are read into a list and the statement ends with its block, so no cursor is open
    // on them while rows are being inserted. The LEFT JOIN keeps items that have no matching
    // service.
    QList<Item> itens;
    {
        db::Statement q(*Solicitacao->database(), Solicitacao->transaction());
        q.setSql(QStringLiteral("SELECT I.CODIGOAMB, I.PROCEDIMENTO, S.A_TIPO, I.CODIGOSERV, I.QUANTIDADE "
                                "FROM SOLICITAGUIA2 I LEFT JOIN SERVICOS S ON S.CODIGOSERV = I.CODIGOSERV "
                                "WHERE I.CODIGOCPS2 = :N ORDER BY I.INDICE"));
        q.param(QStringLiteral("N")).setValue(Solicitacao->field(QStringLiteral("NUMERO")).value());
        q.execute();
        while (q.next())
            itens << Item{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                          q.value(2).toString().trimmed(), q.value(3), q.value(4).toInt()};
    }
    const QVariant atendimento = Solicitacao->field(QStringLiteral("CODIGOCPS")).value();
    bool importou = false;
    for (const Item& i : itens) {
        if (foraDosSolicitados(i.codigo, i.tipo))
            continue;
        // The match is on attendance and procedure code alone, not on quantity: if the code is
        // already there with 1 and the request asks for 3, the existing row stays at 1.
        if (!agenda::Valor(d, QStringLiteral("SELECT FIRST 1 1 FROM CPSAUTSOL WHERE CODIGOCPS = :C AND CODIGOAMB = :A"),
                           {{QStringLiteral("C"), atendimento}, {QStringLiteral("A"), i.codigo}})
                 .isNull())
            continue;
        try {
            sol.append();
            sol.field(QStringLiteral("CODIGOAMB")).setValue(i.codigo);
            sol.field(QStringLiteral("CODIGOSERV")).setValue(i.servico);
            sol.field(QStringLiteral("QUANTSOL")).setValue(i.quantidade);
            // The authorized quantity starts equal to the requested one, so an item of 2 goes in
            // as 2 and 2.
            sol.field(QStringLiteral("QUANTAUT")).setValue(i.quantidade);
            sol.field(QStringLiteral("CODIGOCPS")).setValue(atendimento);
            sol.post();
            importou = true;
        } catch (const db::Abort&) {
            sol.cancel();
            ui::Dialogs::warning(QStringLiteral("Erro na importação do procedimento/serviço: ") + i.nome +
                                 QStringLiteral(" para solicitação."));
        } catch (const std::exception&) {
            // The failure may have come from append itself, before there was a row to drop, so the
            // state is checked before cancelling.
            if (sol.state() == db::State::Insert)
                sol.cancel();
            ui::Dialogs::warning(QStringLiteral("Erro na importação do procedimento/serviço: ") + i.nome +
                                 QStringLiteral(" para solicitação."));
        }
    }
    // One message after the loop, and only if at least one row was posted; a run in which
    // everything was skipped stays silent.
    if (importou)
        ui::Dialogs::warning(QStringLiteral("Procedimentos/Serviços importado para solicitação"));
}

// Fills the order for the guide from the request's attendance: the doctor, which items and
// materials to print, and the signature. It may ask the user up to two questions, and skips those
// whose answer would change nothing.
void TSolicitaInter::PedidoAtendimentoTiss2(PedidoGuiaTiss& pedido)
{
    const QVariant atendimento = Solicitacao->field(QStringLiteral("CODIGOCPS")).value();
    pedido.semServicos = ParametroSim("FichaTissSolAutorizacao");
    const QVariantMap cps = agenda::Linha(d, QStringLiteral("SELECT MEDRESP, TOTALMATMED FROM CPS1 WHERE CODIGOCPS = :C"),
                                          {{QStringLiteral("C"), atendimento}});
    pedido.w_MedResp = cps.value(QStringLiteral("MEDRESP")).toInt();

    // A null COBRAR counts as chargeable, so only items marked otherwise, or worth less than 0.01,
    // are left out.
    const QString aCobrar = QStringLiteral(" WHERE ((CPS2.COBRAR='S') or (CPS2.COBRAR IS NULL)) and cps2.valor>=0.01");
    const bool temNaoCobrar =
        !agenda::Valor(d, QStringLiteral("SELECT FIRST 1 1 FROM CPS2 WHERE CODIGOCPS2 = :C AND COBRAR = 'N'"),
                       {{QStringLiteral("C"), atendimento}})
             .isNull();
    // The question comes up only when some item is marked "N". A yes leaves the condition empty,
    // which lifts the minimum value too; a no, or no such item, keeps the chargeable filter.
    pedido.condicaoItens =
        temNaoCobrar && ui::Dialogs::ask(QStringLiteral("Deseja imprimir também os itens marcados para nao cobrar?"))
            ? QString()
            : aCobrar;

    // Made to match nothing: for attendance 123 no row can have CODIGOCPS equal to both 123 and 0.
    // The parameter stays in the text, so both conditions are used in the same way.
    const QString nenhum = QStringLiteral("WHERE CPS3.CODIGOCPS=:CODIGOCPS AND CPS3.CODIGOCPS=0");
    const QString cobrados = QStringLiteral("WHERE CPS3.CODIGOCPS=:CODIGOCPS AND ((CPS3.COBRAR='S' ) or (CPS3.COBRAR IS NULL))");
    const bool semMateriais = cps.value(QStringLiteral("TOTALMATMED")).toDouble() <= 0;
    const int itens = agenda::Valor(d, QStringLiteral("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C"),
                                    {{QStringLiteral("C"), atendimento}})
                          .toInt();
    // With the parameter at "N" and more than one item, the total decides without asking: 3 items
    // and a total of 50 print the charged materials. With 1 item and the same total the user is
    // asked. A total of 0, or none, prints no materials on either path.
    if (ParametroAparado("perguntatmatmed") == QLatin1String("N") && itens > 1)
        pedido.condicaoMateriais = semMateriais ? nenhum : cobrados;
    else if (semMateriais)
        pedido.condicaoMateriais = nenhum;
    else
        pedido.condicaoMateriais =
            ui::Dialogs::ask(QStringLiteral("Deseja imprimir as totalizações do MatMed?")) ? cobrados : nenhum;

    // Uses the doctor set above, so it has to come after w_MedResp. Without the parameter or the
    // SGBD object the signature is left as the caller gave it.
    if (ParametroSim("AssinaturaDigitalizada") && SGBD)
        pedido.assinatura = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, pedido.w_MedResp,
                                                         kAssinaturaDigitalizada);
}
