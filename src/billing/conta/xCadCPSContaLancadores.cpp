// The print and form launchers of the record's print menus and account buttons: each
// prepares what its form needs and opens it; the forms are their owners' (the death sheet
// and the admission request are built below and used directly, the others come through
// the hooks their owners assign).
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xControlesConta.h"
#include "billing/autorizacao/xEmpresaDoConvenio.h"
#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "inpatient/admission/xCad_SolInterna.h"
#include "inpatient/admission/xFicha_Obito.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

using controlesconta::entrada;

}  // namespace WS_UNIDADE
}  // namespace

// Builds the print entries of the record's menus and the account buttons, and turns a click into a
// prepared call to a form or a print hook. criaLancadores creates the entries, enables them by the
// hooks assigned at that moment and connects them to the click methods, so a hook assigned later
// leaves its entry disabled. The click methods that depend on hooks test them again and do nothing
// when one is missing. Those that need the attendance read it from the current row of Dados->CPS1,
// which must be loaded before the click.
void TCad_CPSConta::criaLancadores()
{
    namespace u = WS_UNIDADE;
    const GanchosConta& g = Ganchos_Conta();
    Etiquetas1 = Cad.PopAtendimento->addMenu(QStringLiteral("&E - Etiquetas"));
    Etiquetas1->setObjectName(QStringLiteral("Etiquetas1"));
    HZebraHC100Pulseira1 = u::entrada(Etiquetas1, "HZebraHC100Pulseira1", QStringLiteral("H - Zebra HC 100 (Pulseira)"));
    KBioVorstalPulseira1 =
        u::entrada(Etiquetas1, "KBioVorstalPulseira1", QStringLiteral("K - BioVorstal (Pulseira)/TSC TTP 244CE"));
    KEtiquetaGrande1 = u::entrada(Etiquetas1, "KEtiquetaGrande1", QStringLiteral("&B - Etiqueta Grande"));
    N5GuiadeAutorizacaoInternacao1 = u::entrada(Cad.PopAtendimento, "N5GuiadeAutorizacaoInternacao1",
                                                QStringLiteral("&5 - Guia de Autorização p/ Internação"));
    N9GuiadeAutorizaoparaInternao1 = u::entrada(Cad.PopupMenu2, "N9GuiadeAutorizaoparaInternao1",
                                                QStringLiteral("&9 - Guia de Autorização para Internação"));
    AGuiaProcedimentoSADTFrenteTISS1 = u::entrada(Cad.PopConta2, "AGuiaProcedimentoSADTFrenteTISS1",
                                                  QStringLiteral("&A - Guia Procedimento, SADT + Outras Despesas"));
    // The record's TISS guide commands of the account menu, each through its hook.
    const struct {
        const char* nome;
        const char* legenda;
        // A pointer to the hook's member, not a copy of the hook: the click looks it up in
        // Ganchos_CadCPS() again and calls whatever is assigned by then.
        std::function<void(RegistroAtendimento&)> GanchosCadCPS::*gancho;
    } guiasTiss[] = {
        {"GuiaConsulta1", "&3 - Guia Consulta (TISS)", &GanchosCadCPS::GuiaConsulta1Click},
        {"N7GuiaProcedimentoSADTVersoTISS1", "&5 - Guia Procedimento, SADT, Verso (TISS)",
         &GanchosCadCPS::N7GuiaProcedimentoSADTVersoTISS1Click},
        {"GuiadeHonorrioIndividual1", "&7 - Guia de Honorário Individual (TISS)",
         &GanchosCadCPS::GuiadeHonorrioIndividual1Click},
    };
    for (const auto& guia : guiasTiss) {
        // The legends are narrow literals with accents, such as "Honorário", so they must be read
        // as UTF-8.
        QAction* acao = u::entrada(Cad.PopConta2, guia.nome, QString::fromUtf8(guia.legenda));
        // Copied out of the table because guiasTiss ends with this method, while the lambda lives
        // on with the action.
        const auto gancho = guia.gancho;
        acao->setEnabled(bool(Ganchos_CadCPS().*gancho));
        ui::connect(acao, &QAction::triggered, this, [this, gancho] {
            if (Ganchos_CadCPS().*gancho)
                (Ganchos_CadCPS().*gancho)(Cad);
        });
    }
    N11ContaOdonto1 = u::entrada(Cad.PopConta2, "N11ContaOdonto1", QStringLiteral("1&0 -  Conta Odonto"));
    // Starts hidden but is enabled and connected below like the others, so making it visible is
    // enough to put it to use.
    N11ContaOdonto1->setVisible(false);
    Paciente1 = u::entrada(Cad.PopupRecibo, "Paciente1", QStringLiteral("Paciente"));
    Acompanhante1 = u::entrada(Cad.PopupRecibo, "Acompanhante1", QStringLiteral("Acompanhante"));

    // Tela3 must already hold PanelTopoInter with a layout when this runs, because the button is
    // placed through both.
    auto* topo = Cad.Tela3->findChild<QWidget*>(QStringLiteral("PanelTopoInter"));
    BitBtn7 = new QPushButton(QStringLiteral("Conta de Internamento"), topo);
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    topo->layout()->addWidget(BitBtn7);

    // Both wristband hooks are required, since the model that chooses between them is read only at
    // the click.
    HZebraHC100Pulseira1->setEnabled(g.EtiquetaPacPulseira && g.EtiquetaPacPulseiraDascon);
    KBioVorstalPulseira1->setEnabled(bool(g.EtiquetaPacPulseira3));
    KEtiquetaGrande1->setEnabled(bool(g.Ficha_CPSAg));
    // The two guides come from the launcher's own hooks or from the record's TISS guide commands.
    AGuiaProcedimentoSADTFrenteTISS1->setEnabled(
        (g.GuiaSADT && g.GuiaOutrasDespesas)
        || (Ganchos_CadCPS().GuiaProcedimento1Click && Ganchos_CadCPS().GuiadeOutrasDespesas1Click));
    N11ContaOdonto1->setEnabled(bool(g.ContaOdonto));
    BitBtn7->setEnabled(bool(g.ContaInternamento));
    Paciente1->setEnabled(bool(Ganchos_CadCPS().ReciboSecretariaSaude));
    Acompanhante1->setEnabled(bool(Ganchos_CadCPS().ReciboSecretariaSaude));
    Cad.BitBtn13->setEnabled(bool(Ganchos_CadCPS().DeclaracaoComparecimento));

    // The "&5" and "&9" authorization entries share one handler, so a change to it reaches both
    // menus.
    const std::pair<QAction*, void (TCad_CPSConta::*)()> entradas[] = {
        {HZebraHC100Pulseira1, &TCad_CPSConta::HZebraHC100Pulseira1Click},
        {KBioVorstalPulseira1, &TCad_CPSConta::KBioVorstalPulseira1Click},
        {KEtiquetaGrande1, &TCad_CPSConta::KEtiquetaGrande1Click},
        {Cad.KFichadeObito1, &TCad_CPSConta::KFichadeObito1Click},
        {N5GuiadeAutorizacaoInternacao1, &TCad_CPSConta::N9GuiadeAutorizaoparaInternao1Click},
        {N9GuiadeAutorizaoparaInternao1, &TCad_CPSConta::N9GuiadeAutorizaoparaInternao1Click},
        {AGuiaProcedimentoSADTFrenteTISS1, &TCad_CPSConta::AGuiaProcedimentoSADTFrenteTISS1Click},
        {N11ContaOdonto1, &TCad_CPSConta::N11ContaOdonto1Click},
    };
    for (const auto& [acao, metodo] : entradas) {
        // A lambda cannot capture a structured binding in C++17, hence the plain copy.
        auto m = metodo;
        ui::connect(acao, &QAction::triggered, this, [this, m] { (this->*m)(); });
    }
    // Both receipt entries share Paciente1Click, which tells them apart by the action passed to
    // it.
    for (QAction* a : {Paciente1, Acompanhante1})
        ui::connect(a, &QAction::triggered, this, [this, a] { Paciente1Click(*a); });
    ui::connect(BitBtn7, &QPushButton::clicked, this, [this] { BitIntClick(); });
    ui::connect(Cad.BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
}

void TCad_CPSConta::HZebraHC100Pulseira1Click()
{
    // The patient of the current attendance is fixed before any hook runs, as the hooks receive
    // the record and no patient code.
    Dados->FixaPaciente(Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    QString modelo;
    BuscaParametro(QStringLiteral("PulseiraModelo"), modelo);
    // Only the exact model name selects the other wristband.
    const GanchosConta& g = Ganchos_Conta();
    if (!g.EtiquetaPacPulseira || !g.EtiquetaPacPulseiraDascon)
        return;
    // The comparison is case sensitive: "DASCON" goes to the Dascon hook, while "dascon" or an
    // empty text goes to EtiquetaPacPulseira.
    if (modelo == QLatin1String("DASCON"))
        g.EtiquetaPacPulseiraDascon(Cad);
    else
        g.EtiquetaPacPulseira(Cad);
}

void TCad_CPSConta::KBioVorstalPulseira1Click()
{
    Dados->FixaPaciente(Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    if (Ganchos_Conta().EtiquetaPacPulseira3)
        Ganchos_Conta().EtiquetaPacPulseira3(Cad);
}

// Unlike the wristbands, the large label is printed without fixing the patient first.
void TCad_CPSConta::KEtiquetaGrande1Click()
{
    if (Ganchos_Conta().Ficha_CPSAg)
        Ganchos_Conta().Ficha_CPSAg(Cad);
}

// Needs no hook: the death sheet is called directly with the attendance's code.
void TCad_CPSConta::KFichadeObito1Click()
{
    ImprimeFichaObito(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
}

void TCad_CPSConta::N9GuiadeAutorizaoparaInternao1Click()
{
    // The dialog prints under the plan's company; the company found is current again
    // afterwards, also after an error.
    const EmpresaDoConvenio empresa(*Dados, Dados->CPS1->field(QStringLiteral("CONVENIO")).value());
    // The call blocks until the dialog closes, and empresa must stay a named local: a temporary
    // would end before the dialog opens and give the company back too early.
    ui::Modal::exec(SolInterna());
}

// Prints the procedure guide and then the other expenses guide, from one source only. The
// launcher's own pair is preferred; the record's pair serves when either of the first two is
// missing. With one hook of each pair assigned nothing is printed, so the two sources are not
// mixed. The enabling test in criaLancadores follows the same rule and must change together with
// this one.
void TCad_CPSConta::AGuiaProcedimentoSADTFrenteTISS1Click()
{
    const GanchosConta& g = Ganchos_Conta();
    if (g.GuiaSADT && g.GuiaOutrasDespesas) {
        g.GuiaSADT(Cad);
        g.GuiaOutrasDespesas(Cad);
        return;
    }
    const GanchosCadCPS& r = Ganchos_CadCPS();
    if (!r.GuiaProcedimento1Click || !r.GuiadeOutrasDespesas1Click)
        return;
    r.GuiaProcedimento1Click(Cad);
    r.GuiadeOutrasDespesas1Click(Cad);
}

void TCad_CPSConta::N11ContaOdonto1Click()
{
    const GanchosConta& g = Ganchos_Conta();
    if (!g.ContaOdonto)
        return;
    // The second argument is true only when EnviarParaImpressora is assigned and answers true; the
    // && keeps an empty hook from being called.
    g.ContaOdonto(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(),
                  g.EnviarParaImpressora && g.EnviarParaImpressora(Cad));
}

void TCad_CPSConta::BitIntClick()
{
    if (!Ganchos_Conta().ContaInternamento)
        return;
    PedidoContaInternamento pedido;
    pedido.caption = QStringLiteral("Imprimindo Conta de Internamento...");
    pedido.LimparTratamento = QStringLiteral("S");
    // Read at the click, so the request carries the attendance type shown on the screen at that
    // moment, not one read from the dataset.
    pedido.TipoAtendConta = Cad.w_TPAtend->currentText();
    Ganchos_Conta().ContaInternamento(pedido);
}

void TCad_CPSConta::Paciente1Click(const QAction& entrada)
{
    // The hook gets the entry's caption without its shortcut mark, "Paciente" or "Acompanhante",
    // so renaming a menu entry changes what the receipt receives.
    if (Ganchos_CadCPS().ReciboSecretariaSaude)
        Ganchos_CadCPS().ReciboSecretariaSaude(Cad, TiraAtalho(entrada.text()));
}

void TCad_CPSConta::BitBtn13Click()
{
    if (Ganchos_CadCPS().DeclaracaoComparecimento)
        Ganchos_CadCPS().DeclaracaoComparecimento(Cad);
}

// Adds the nursing history to a composite report owned by the caller; without the hook the
// composite is left as it came.
void TCad_CPSConta::CompositeAddReports(report::CompositeReport& composto)
{
    if (Ganchos_Conta().HistoriaEnfermagem)
        Ganchos_Conta().HistoriaEnfermagem(composto);
}
