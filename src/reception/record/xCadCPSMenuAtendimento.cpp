// The attendance print menu: its button, what it shows by plan and patient each time it
// opens, and the conventions every print entry of the record's menus follows (output,
// company header, blank form, patient, women only).
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "consultation/documents/xImprimeAtendProf.h"
#include "core/xParametros.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/atendimento/xPedidoImpressaoCPS.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// True only for an open dataset with a row being changed or inserted; a null pointer counts as not
// editing.
bool editando(const db::DataSet* d)
{
    return d && d->active() && (d->state() == db::State::Edit || d->state() == db::State::Insert);
}

// An item being typed: Yes stores it, No leaves it as it is.
void ofereceGravar(db::DataSet* itens, const QString& inicio, const char* nome)
{
    if (!editando(itens))
        return;
    const QString pergunta = inicio + itens->field(QString::fromLatin1(nome)).asString() + QStringLiteral("\rDeseja Gravar?");
    // Answering No leaves the item in edit state and the caller goes on, so the menu can still
    // open with the item unsaved.
    if (ui::Dialogs::message(ui::Confirmation, pergunta, {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes)
        itens->post();
}

// Null, closed and empty datasets all give an empty string, so the comparisons in the menus simply
// fail instead of needing their own checks. Trimming lets a padded "10 " match "10".
QString campo(db::DataSet* d, const char* coluna)
{
    return d && d->active() && !d->isEmpty() ? d->field(QString::fromLatin1(coluna)).asString().trimmed() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the menu around entries that may already be in PopAtendimento. Placement relies on
// inserting before an existing action, so the order of these steps decides the order on screen.
void TCad_CPS::criaMenuAtendimento()
{
    priv->N8FormulariosSUS1 = PopAtendimento->addMenu(QStringLiteral("&8 - Formulários do SUS"));
    priv->N8FormulariosSUS1->setObjectName(QStringLiteral("N8FormulriosdoSUS1"));
    // Appended after the SUS submenu and used below as the anchor for other entries. Its caption
    // lasts only until the menu first opens, when PopAtendimentoPopup writes another.
    priv->I1 = cadcps::nomeado(PopAtendimento->addAction(QStringLiteral("G - Evolução Médica")), "I1");
    priv->N4ControledaFisioterapia1 = cadcps::nomeado(new QAction(QStringLiteral("&4 - Controle de Terapia"), PopAtendimento),
                                                "N4ControledaFisioterapia1");
    // Inserting before the first action puts this entry at the top. The list cannot be empty here,
    // since two entries were appended just above.
    PopAtendimento->insertAction(PopAtendimento->actions().value(0), priv->N4ControledaFisioterapia1);
    priv->N2FichadeAcompanhamento1 = cadcps::nomeado(new QAction(QStringLiteral("&2 - Ficha de Acompanhamento"), PopAtendimento),
                                               "N2FichadeAcompanhamento1");
    // Placed before entry 4, so the menu starts with 2 and then 4.
    PopAtendimento->insertAction(priv->N4ControledaFisioterapia1, priv->N2FichadeAcompanhamento1);
    ui::connect(priv->N2FichadeAcompanhamento1, &QAction::triggered, this, [this] { N2FichadeAcompanhamento1Click(); });
    priv->N7RequisicaoExames1 = new QMenu(QStringLiteral("&7 - Requisição de Exames"), PopAtendimento);
    priv->N7RequisicaoExames1->setObjectName(QStringLiteral("N7RequisiodeExames1"));
    PopAtendimento->insertMenu(priv->N8FormulariosSUS1->menuAction(), priv->N7RequisicaoExames1);
    priv->FichaApac = cadcps::nomeado(priv->N7RequisicaoExames1->addAction(QStringLiteral("Ficha da Apac SUS")), "FichaApac");
    priv->N7RequisicaoExames1->setDefaultAction(priv->FichaApac);
    ui::connect(priv->FichaApac, &QAction::triggered, this, [this] { FichaApacClick(); });
    // The obstetric evaluation (front and back), the nursery sheet and the inpatient evolution
    // form have no layout yet: their entries stand in their menus, disabled.
    priv->PrNatal1 = cadcps::nomeado(priv->N7RequisicaoExames1->addAction(QStringLiteral("Avaliação Obstétrica")), "PrNatal1");
    priv->PrNatalVerso1 =
        cadcps::nomeado(priv->N7RequisicaoExames1->addAction(QStringLiteral("Avaliação Obstétrica Verso")), "PrNatalVerso1");
    // The submenu may already exist, and is then reused by its object name so that its entries are
    // not split between two menus. Otherwise it is created in front of I1.
    QMenu* outros = PopAtendimento->findChild<QMenu*>(QStringLiteral("FOutrosFormulrios1"));
    if (!outros) {
        outros = new QMenu(QStringLiteral("F - Outros Formulários"), PopAtendimento);
        outros->setObjectName(QStringLiteral("FOutrosFormulrios1"));
        PopAtendimento->insertMenu(priv->I1, outros);
    }
    priv->FichaBerarioFrente1 =
        cadcps::nomeado(outros->addAction(QStringLiteral("Ficha Berçario Frente/Verso")), "FichaBerarioFrente1");
    priv->EvoluoMedicaInternao1 =
        cadcps::nomeado(outros->addAction(QStringLiteral("Evolução Medica/Internação")), "EvoluoMedicaInternao1");
    // PopAtendimentoPopup changes only the visibility of the two obstetric entries, so showing
    // them for a woman does not make them usable.
    for (QAction* a : {priv->PrNatal1, priv->PrNatalVerso1, priv->FichaBerarioFrente1, priv->EvoluoMedicaInternao1})
        a->setEnabled(false);
    priv->N9ImpressosMedicos1 = cadcps::nomeado(new QAction(QStringLiteral("&9 - Impressos do Atendimento Profissional"), PopAtendimento),
                                          "N9ImpressosMdicos1");
    // Goes directly before I1. When the submenu above was created here, the tail of the menu reads
    // 8, F, 9 and then I1.
    PopAtendimento->insertAction(priv->I1, priv->N9ImpressosMedicos1);
    ui::connect(priv->N9ImpressosMedicos1, &QAction::triggered, this, [this] { N9ImpressosMdicos1Click(); });
    ui::connect(priv->N4ControledaFisioterapia1, &QAction::triggered, this, [this] { N4ControledaFisioterapia1Click(); });
    ui::connect(priv->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The signal comes at each opening, so what depends on plan and patient is decided again for
    // the attendance shown at that moment.
    ui::connect(PopAtendimento, &QMenu::aboutToShow, this, [this] { PopAtendimentoPopup(); });
}

// Opens the print menu: pending items are offered for saving first, then PopupMenu2Popup may
// refuse, and only then is the SUS submenu prepared and the menu shown.
void TCad_CPS::BitBtn1Click()
{
    namespace u = WS_UNIDADE;
    TDados& d = *Dados;
    u::ofereceGravar(d.CPS2, QStringLiteral("Existe(m) item de Procedimento(s) em Edição.\r"), "NOMEPROCEDIMENTO");
    u::ofereceGravar(d.CPS3, QStringLiteral("Existe item de Material/Medicamento em Edição.\r"), "A_NOME");
    // A false result means the opening was refused, and nothing is shown.
    if (!PopupMenu2Popup())
        return;
    posicionaConvenioDoAtendimento();
    const bool sus = u::campo(d.Convenio, "FROMCONVENIO") == QLatin1String("10");
    QAction* sub = priv->N8FormulariosSUS1->menuAction();
    // Plan kind 10 gets a working submenu; for any other plan the same action becomes a separator
    // line. All three properties are set on each click because the action is reused from one
    // attendance to the next.
    sub->setEnabled(sus);
    sub->setText(sus ? QStringLiteral("&8 - Laudos SUS") : QStringLiteral("-"));
    sub->setSeparator(!sus);
    // popup returns at once and emits aboutToShow on the way, so PopAtendimentoPopup runs after
    // the submenu has been prepared here.
    PopAtendimento->popup(priv->BitBtn1->mapToGlobal(QPoint(0, 0)));
}

void TCad_CPS::PopAtendimentoPopup()
{
    namespace u = WS_UNIDADE;
    TDados& d = *Dados;
    // Positioned again here so that the choices below do not depend on BitBtn1Click having run
    // before.
    posicionaConvenioDoAtendimento();
    const QString tipo = u::campo(d.Convenio, "FROMCONVENIO");
    {
        // The company of the plan while the entries are decided, the one found put back.
        EmpresaDoPlano empresa(d.CPS1->field(QStringLiteral("CONVENIO")).asInteger());
        // The search goes down into the submenus, which is how PrNatal1 is found inside the exam
        // request menu. A name that does not exist is passed over.
        auto mostra = [this](const char* nome, bool visivel) {
            if (auto* a = PopAtendimento->findChild<QAction*>(QString::fromLatin1(nome)))
                a->setVisible(visivel);
        };
        mostra("JGuiadeEncaminhamentoPlanserv", tipo == QLatin1String("1"));
        // Anything but "F", including no current patient, hides the women's forms.
        const bool mulher = u::campo(d.Paciente, "SEXO") == QLatin1String("F");
        for (const char* nome : {"PrNatal1", "PrNatalVerso1", "FichaObstetrica1"})
            mostra(nome, mulher);
        mostra("BSolicitacaodeInternaaoTISS1", tipo != QLatin1String("10"));
    }
    // A form no installer reached cannot be chosen.
    priv->N4ControledaFisioterapia1->setEnabled(bool(Ganchos_CadCPS().FichaSessoes));
    // Checked at each opening, so a hook installed after the menu was built still enables its
    // entry.
    priv->FichaApac->setEnabled(bool(Ganchos_CadCPS().FichaApacSus));
    QString zunta;
    // Only an exact "S" gives the emergency caption; an empty or different value gives "I -
    // Evolução Médica".
    BuscaParametro(QStringLiteral("FichaEmergZUNTA"), zunta);
    priv->I1->setText(zunta == QLatin1String("S") ? QStringLiteral("I - Ficha de Emergencia") : QStringLiteral("I - Evolução Médica"));
}

// Runs a print under the conventions asked for, in a fixed order: patient, sex check, output,
// blank form, company, print. It returns false only when the sex check refuses; true means the
// callback was called, not that anything came out on paper.
bool TCad_CPS::ImprimeComConvencoes(const ConvencaoImpressao& c,
                                    const std::function<void(const PedidoImpressaoCPS&)>& impressao)
{
    TDados& d = *Dados;
    // A women-only form brings the patient into place even when c.paciente is not set, because the
    // check below reads SEXO from the current Paciente row.
    if (c.paciente || c.feminino)
        d.FixaPaciente(d.CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    if (c.feminino && WS_UNIDADE::campo(d.Paciente, "SEXO") != QLatin1String("F")) {
        ui::Dialogs::error(QStringLiteral("Ficha só pode ser emitida p/ pacientes do sexo Feminino"));
        return false;
    }
    // A form that is preview only ignores the state of CheckBox1.
    PedidoImpressaoCPS pedido = PedidoImpressao(!c.soPrevia && CheckBox1->isChecked());
    // Asked on each click: a form kept between clicks never keeps the previous answer.
    if (c.branco)
        pedido.emBranco = ui::Dialogs::ask(QStringLiteral("Imprimir Formulário em Branco?"));
    // Without this convention the print runs under whichever company is current.
    if (!c.empresa) {
        impressao(pedido);
        return true;
    }
    // The object has to be a named local: it lives until the return, so the whole print runs under
    // the plan's company. A temporary would be gone before the callback was called.
    EmpresaDoPlano empresa(d.CPS1->field(QStringLiteral("CONVENIO")).asInteger());
    impressao(pedido);
    return true;
}

void TCad_CPS::FichaApacClick()
{
    // The plan's billing company is the report's own convention.
    ImprimeComConvencoes({}, [this](const PedidoImpressaoCPS& pedido) {
        // Tested again at the click, since the entry's enabled state dates from the last opening
        // of the menu.
        if (Ganchos_CadCPS().FichaApacSus)
            Ganchos_CadCPS().FichaApacSus(*this, pedido.direto());
    });
}

void TCad_CPS::N9ImpressosMdicos1Click()
{
    ConvencaoImpressao c;
    c.empresa = true;
    ImprimeComConvencoes(c, [](const PedidoImpressaoCPS&) {
        // The dialog is modal, so this callback does not return until it closes, and the plan's
        // company holds for everything printed from it. The output request is not used here.
        TImprimeAtendProf dialogo(*Dados);
        ui::Modal::exec(dialogo);
    });
}
