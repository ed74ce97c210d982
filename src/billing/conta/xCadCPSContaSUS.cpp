// The record's SUS handlers: an attendance found by its AIH number, the presentation of
// every procedure item, the presentation filter, the SUS columns of the procedure grid,
// the search list's double click, the record movement tab and the audit.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

// The procedure items of the attendance again, under a condition of line 6.
void reabre(db::DataSet& itens, const QString& condicao, const QVariantMap& valores)
{
    // The dataset is closed before its SQL changes, and the condition goes in before the values
    // because it brings its own parameter names, such as :APRESENTACAO. An empty map sets no
    // parameter, and :CODIGOCPS is not among the values either caller passes.
    itens.close();
    itens.sql().setLine(6, condicao);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        itens.param(it.key()).setValue(it.value());
    itens.open();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::SpeedButton5Click()
{
    const QString numero = ui::Dialogs::inputBox(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (numero.trimmed().isEmpty())
        return;
    // The typed number is bound as trimmed text and one match is enough. The query runs in the
    // transaction of CPS1, so it sees what the open record sees.
    const QVariant codigo =
        db::scalar(*Dados->CPS1->database(), QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPSSUSAIH WHERE AIH_NUM_AIH = :N"),
                   {{"N", numero.trimmed()}}, Dados->CPS1->transaction());
    // No match and a match with a null key end alike: a warning, and no attendance is loaded.
    if (!codigo.isValid() || codigo.isNull()) {
        ui::Dialogs::warning(QStringLiteral("AIH não Encontrada"));
        return;
    }
    carregaAtendimento(codigo);
}

void TCad_CPSConta::MudarCompetncia1Click()
{
    db::DataSet& itens = *Dados->CPS2;
    // The current item's month is offered as the default; with the items closed there is no row to
    // read, so the box opens empty.
    const QString proposta = itens.active() ? itens.field(QStringLiteral("AIH_APRES")).asString() : QString();
    const QString mes = ui::Dialogs::inputBox(QStringLiteral("Competência"), QStringLiteral("mês"), proposta);
    if (!ui::Dialogs::confirm(QStringLiteral("Você tem certeza?")))
        return;
    if (!itens.active())
        itens.open();
    // The keys are taken once, before the first change, and each row is then found again by
    // INDICE, so the walk does not depend on where post leaves the cursor. A key that is no longer
    // found is skipped.
    for (const QVariant& chave : chavesDosItens(itens)) {
        if (!itens.locate(QStringLiteral("INDICE"), chave))
            continue;
        edita(itens);
        itens.field(QStringLiteral("AIH_APRES")).setValue(mes);
        itens.post();
    }
}

void TCad_CPSConta::w_ApresentacaoExit()
{
    db::DataSet& itens = *Dados->CPS2;
    // The mask's separator and blanks are not part of the stored MMYYYY.
    const QString texto = w_Apresentacao->text().remove(QLatin1Char('/')).trimmed();
    const QString base = QStringLiteral("WHERE CPS2.CODIGOCPS2 = :CODIGOCPS");
    // An untouched mask comes down to an empty text, which drops the month condition and shows the
    // attendance's items again.
    if (texto.isEmpty()) {
        WS_UNIDADE::reabre(itens, base, {});
        return;
    }
    // The check box chooses the column, and both columns share the parameter :APRESENTACAO. With
    // 05/2024 typed and the box clear, the condition ends in AIH_APRES = 052024. Only the column
    // name, one of two literals, is joined into the SQL; the month is bound.
    const QString coluna = w_TipoFiltro->isChecked() ? QStringLiteral("APRESENTACAO") : QStringLiteral("AIH_APRES");
    WS_UNIDADE::reabre(itens, base + QStringLiteral(" AND CPS2.") + coluna + QStringLiteral(" = :APRESENTACAO"),
                       {{"APRESENTACAO", texto}});
}

void TCad_CPSConta::GrupoSUS1Click()
{
    conta::PosicionaConvenio(*Dados, Dados->CPS1->field(QStringLiteral("CONVENIO")).asInteger());
    db::DataSet& convenio = *Dados->Convenio;
    // Convenio must already stand on the attendance's plan. Either type 10 or the exact name SUS
    // is enough.
    const bool sus = !convenio.isEmpty() && (convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10 ||
                                             convenio.field(QStringLiteral("A_NOME")).asString() == QLatin1String("SUS"));
    QAction* grupo = Cad.GrupoSUS1;
    if (sus) {
        // The check marks follow the plan, not the click: a plan outside SUS clears the group
        // again.
        grupo->setChecked(true);
        FornecedorNotaFiscal1->setChecked(true);
        GridProcedimento->mostraColuna(colproc::SUSTIPOATO,
                                       grupo->isChecked() && Cad.colunatipoatend == QLatin1String("S"));
        GridProcedimento->mostraColuna(colproc::GRUPOSUS, true);
        if (Cad.EsconderFornecedorCPS != QLatin1String("S")) {
            GridProcedimento->mostraColuna(colproc::SUSCNPJ, FornecedorNotaFiscal1->isChecked());
            GridProcedimento->mostraColuna(colproc::SUSNOTA, FornecedorNotaFiscal1->isChecked());
        }
    } else {
        grupo->setChecked(false);
        GridProcedimento->mostraColuna(colproc::SUSTIPOATO, false);
        GridProcedimento->mostraColuna(colproc::GRUPOSUS, false);
    }
}

void TCad_CPSConta::DbAltGrid1DblClick()
{
    db::DataSet& lista = *Dados->CPSPesquisa;
    if (!lista.active() || lista.isEmpty())
        return;
    db::DataSet& cps1 = *Dados->CPS1;
    // The attendance is loaded first because the plan, and the test on CODIGOPLA below, are read
    // from the CPS1 row it leaves current.
    carregaAtendimento(lista.field(QStringLiteral("CODIGOCPS")).value());
    conta::PosicionaConvenio(*Dados, cps1.field(QStringLiteral("CONVENIO")).asInteger());
    if (Dados->Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger() == 10 &&
        cps1.field(QStringLiteral("CODIGOPLA")).asString() == QLatin1String("7")) {
        Dados->CPS2->close();
        Dados->CPS3->open();
        RecarregaProcedimentosAIH();
    }
    // The check box is looked up by name and may be absent. When it is ticked, opening the
    // attendance also writes the logged user into its CODIGO.
    auto* apropriar = Cad.findChild<QCheckBox*>(QStringLiteral("cbApropriar"));
    if (apropriar && apropriar->isChecked()) {
        edita(cps1);
        cps1.field(QStringLiteral("CODIGO")).setAsInteger(Dados->UsuarioLogado());
        cps1.post();
    }
}

void TCad_CPSConta::PageControl7Change()
{
    if (Cad.PageControl7->currentWidget() == Cad.tsEntregaPront) {
        // The movement data is opened on the first visit to the tab and kept open for later ones.
        if (!Dados->CPSProntuario->active())
            Dados->CPSProntuario->open();
    } else {
        tsEntregaProntHide();
    }
}

void TCad_CPSConta::BotaoAuditoriaClick()
{
    // Without a hook nothing happens; with one, the patient is fixed before the audit opens.
    if (!Ganchos_Conta().AbreAuditoria)
        return;
    Dados->FixaPaciente(Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    Ganchos_Conta().AbreAuditoria(Cad);
}
