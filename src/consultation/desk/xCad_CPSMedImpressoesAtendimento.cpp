// The attendance tab's print commands that are not built by the document editor: the
// admission cover, the SUS AIH report, the chemotherapy prescription and the print of one
// physician's evolution. Each checks what its print needs, then prints or previews.
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <memory>

#include "printing/xVoltaEmpresa.h"
#include "consultation/fichas/xRelPrescricaoQuimio.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "consultation/xPainelOncologia.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

// Wires the attendance tab's print buttons and serves their clicks through a shared set of print
// hooks. The hooks live in one object, and a command whose hooks are unset is disabled at wiring
// and does nothing if reached. The cover, the AIH report and the evolution print each gather a key
// and the direct-print choice from the current record and pass them to a hook, while the
// chemotherapy prescription shows its own report form. The cover is the one command that may also
// write to the attendance, before it prints.
GanchosImpressoesAtendimento& Ganchos_ImpressoesAtendimento()
{
    static GanchosImpressoesAtendimento g;
    return g;
}

namespace {
namespace WS_UNIDADE {

// Accepts a null pointer because some of the datasets tested belong to panels that may not exist.
// True means that fields can be read from a current row.
bool temLinhaImpressoes(const db::DataSet* ds)
{
    return ds && ds->active() && !ds->isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

// The enabled states are worked out once, here, so the hooks have to be set before this runs. The
// click handlers test each hook again before calling it.
void TCad_CPSMed::ligaImpressoesAtendimento()
{
    const GanchosImpressoesAtendimento& g = Ganchos_ImpressoesAtendimento();
    ui::connect(d_->BotaoCapaInternacao, &QPushButton::clicked, this, &TCad_CPSMed::ButtonCapaIntClick);
    d_->BotaoCapaInternacao->setEnabled(bool(g.FichaInter) || bool(g.FichaInterSUS) || bool(g.FichaInterSUSPac1));
    ui::connect(d_->LaudoAIH1, &QAction::triggered, this, &TCad_CPSMed::N13LaudoAIH1Click);
    d_->LaudoAIH1->setEnabled(bool(g.FichaInterSUSpe) || bool(g.LaudoAIH));
    ui::connect(d_->BotaoPrescricaoQuimio, &QPushButton::clicked, this, &TCad_CPSMed::BitBtn7Click);
    // The evolution page's print of the selected entry.
    if (QFrame* botoes = findChild<QFrame*>(QStringLiteral("PanelBotoesEvolucao"))) {
        // The button and its check box are created together and only inside an existing button
        // panel, so both stay unset when the panel is not found.
        d_->BitBtnImpressaoEvolucao = new QPushButton(QStringLiteral("Impressão"), botoes);
        d_->BitBtnImpressaoEvolucao->setObjectName(QStringLiteral("BitBtn1"));
        d_->CheckBoxEvolucaoDireto = new QCheckBox(QStringLiteral("Direto p/ Impressora"), botoes);
        d_->CheckBoxEvolucaoDireto->setObjectName(QStringLiteral("CheckBox1"));
        if (botoes->layout()) {
            botoes->layout()->addWidget(d_->BitBtnImpressaoEvolucao);
            botoes->layout()->addWidget(d_->CheckBoxEvolucaoDireto);
        }
        ui::connect(d_->BitBtnImpressaoEvolucao, &QPushButton::clicked, this, &TCad_CPSMed::BitBtn1EvolucaoClick);
        d_->BitBtnImpressaoEvolucao->setEnabled(bool(g.FichaEvolucaoR2));
    }
}

// Runs in a fixed order: responsible professional, plan type, the checks for that type, then the
// hooks. A failed check stops the print, but the change of responsible made in the first step is
// already saved by then.
void TCad_CPSMed::ButtonCapaIntClick()
{
    namespace x = WS_UNIDADE;
    const GanchosImpressoesAtendimento& g = Ganchos_ImpressoesAtendimento();
    db::DataSet& cps1 = *dados_.CPS1;
    if (!x::temLinhaImpressoes(&cps1))
        return;
    // 1. The professional who prints the cover of an unattended appointment becomes responsible.
    const QString logado = dados_.medicoatualsistema.trimmed();
    db::DataSet* marc = dados_.Marcacao;
    // Without a current appointment row the attendance counts as not attended, so the logged
    // professional can still become responsible.
    const bool atendido = x::temLinhaImpressoes(marc) && marc->field(QStringLiteral("STATUS")).asInteger() == 4;
    if (!logado.isEmpty() && logado != QLatin1String("0") && logado != cps1.field(QStringLiteral("MEDRESP")).asString().trimmed() &&
        !atendido) {
        // A record already being edited or inserted is not put in edit again; the post below then
        // saves its pending changes together with MEDRESP.
        if (cps1.state() == db::State::Browse)
            cps1.edit();
        cps1.field(QStringLiteral("MEDRESP")).setValue(logado.toInt());
        cps1.post();
    }
    const int cps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    const bool direto = d_->CheckBox5 && d_->CheckBox5->isChecked();
    QString tipoPlano;
    db::DataSet& conv = *dados_.Convenio;
    if (!conv.active())
        conv.open();
    // A plan that is not found leaves tipoPlano empty. Empty differs from "1", so such an
    // attendance takes the branch that demands A_CID.
    if (conv.locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value()))
        tipoPlano = conv.field(QStringLiteral("FROMCONVENIO")).asString().trimmed();
    // 2. Any plan but the state's: the diagnosis is required.
    if (tipoPlano != QLatin1String("1")) {
        if (cps1.field(QStringLiteral("A_CID")).asString().trimmed().isEmpty()) {
            ui::Dialogs::error(QStringLiteral("Falta Preencher CID. Impossivel Imprimir!"));
            return;
        }
        if (g.FichaInter)
            g.FichaInter({cps, cps1.field(QStringLiteral("PRINCIPAL")).asString(), direto});
        return;
    }
    // 3. The state's plan: the requester's council number while the document import
    // ("Importa Impresso") is offered.
    const bool grupoImportacao = d_->ImportaImpresso && !d_->ImportaImpresso->isHidden();
    if (cps1.field(QStringLiteral("SOLCREMEB")).asString().trimmed().isEmpty() && grupoImportacao) {
        ui::Dialogs::error(QStringLiteral("Não é possivel a Impressão sem o CREMEB do Solicitante\r     Favor Preencher o Campo "
                                          "CREMEB do Solicitante    "));
        return;
    }
    dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    // Any value but "1", an empty one included, runs two hooks in turn, FichaInterSUS and then
    // FichaInterSUSPac. The value "1" runs FichaInterSUSPac1 alone.
    if (ValorParametro("capainternacao").trimmed() != QLatin1String("1")) {
        if (g.FichaInterSUS)
            g.FichaInterSUS(cps, direto);
        if (g.FichaInterSUSPac)
            g.FichaInterSUSPac(cps, direto);
    } else if (g.FichaInterSUSPac1) {
        g.FichaInterSUSPac1(cps, direto);
    }
}

void TCad_CPSMed::N13LaudoAIH1Click()
{
    namespace x = WS_UNIDADE;
    const GanchosImpressoesAtendimento& g = Ganchos_ImpressoesAtendimento();
    db::DataSet& cps1 = *dados_.CPS1;
    if (!x::temLinhaImpressoes(&cps1))
        return;
    // The plan's company heads the report; the one found is current again on every way out.
    const impresso::VoltaEmpresa volta(dados_);
    dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    db::DataSet& conv = *dados_.Convenio;
    if (!conv.active())
        conv.open();
    // An EMPRESA that is null or 0, or a plan that is not found, leaves the current company
    // heading the report.
    if (conv.locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value()) &&
        !conv.field(QStringLiteral("EMPRESA")).isNull() && conv.field(QStringLiteral("EMPRESA")).asInteger() != 0)
        dados_.MudaEmpresa(conv.field(QStringLiteral("EMPRESA")).asInteger());
    const int cps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    const bool direto = d_->CheckBox5 && d_->CheckBox5->isChecked();
    // This model takes only the attendance and the direct-print choice, so it leaves before the
    // two questions below are asked.
    if (ValorParametro("Modelo2LaudoAIH").trimmed() == QLatin1String("S")) {
        if (g.LaudoAIH)
            g.LaudoAIH(cps, direto);
        return;
    }
    PedidoLaudoAIH pedido;
    pedido.codigocps = cps;
    pedido.direto = direto;
    // The two questions are independent. A refusal of the first leaves MostraCampo at its default,
    // while datasHoras takes the answer either way.
    if (ValorParametro("CodigoProcSolAIH").trimmed() == QLatin1String("S")) {
        if (ui::Dialogs::ask(QStringLiteral("Exibir Procedimento Solicitado?")))
            pedido.MostraCampo = 1;
        pedido.datasHoras = ui::Dialogs::ask(QStringLiteral("Preencher Datas/Horas?"));
    }
    if (g.FichaInterSUSpe)
        g.FichaInterSUSpe(pedido);
}

void TCad_CPSMed::BitBtn7Click()
{
    db::DataSet* onco = d_->PainelOnco ? d_->PainelOnco->CPSONCO : nullptr;
    if (!WS_UNIDADE::temLinhaImpressoes(onco))
        return;
    // One report object serves every click and every desk window. It is created on first use, and
    // its indice is replaced before each preview, so no earlier prescription is shown again.
    static std::unique_ptr<TRelPrescricaoQuimio> rel;
    if (!rel)
        rel = std::make_unique<TRelPrescricaoQuimio>();
    rel->indice = onco->field(QStringLiteral("INDICE")).asInteger();
    rel->Visualiza();
}

void TCad_CPSMed::BitBtn1EvolucaoClick()
{
    const auto& imprime = Ganchos_ImpressoesAtendimento().FichaEvolucaoR2;
    if (!imprime)
        return;
    // The selected entry is tested at the click, not at wiring, because the evolution list can be
    // empty for one patient and filled for the next.
    if (!WS_UNIDADE::temLinhaImpressoes(d_->Evolucao1)) {
        ui::Dialogs::information(QStringLiteral("Nada a imprimir"));
        return;
    }
    imprime(d_->Evolucao1->field(QStringLiteral("EVOLUCAO")).asInteger(), QStringLiteral("Evolução Médica"),
            d_->CheckBoxEvolucaoDireto && d_->CheckBoxEvolucaoDireto->isChecked());
}
