// The smaller prints of the record's menus: the attendance certificate, the suture,
// nursing reception, outpatient and AIH sheets, the public-health exam request and
// requisitions, the hand-filled forms, the transfusion request and the emergency term.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "core/xParametros.h"
#include "data/atendimento/xPedidoImpressaoCPS.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ExceptionGuard.h"
#include "consultation/fichas/xFicha_CPSMed2.h"
#include "inpatient/admission/FormularioInternacao.h"
#include "inpatient/admission/xFicha_Alta.h"
#include "inpatient/admission/xficha_admissao_frente.h"
#include "inpatient/admission/xFicha_BoletimInterna.h"
#include "platform/ui/Dialogs.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "printing/sheets/xImprimeImpressosAtendimento.h"
#include "printing/requests/xImprimeSolicitacaoExame.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// Adds an entry to the menu and ties it to a method of the form through a member pointer, which
// lets the tables below hold handlers as data. The lambda keeps a reference to the form, so the
// form must outlive the entry's use. The action is returned for callers that need to keep, disable
// or highlight it.
QAction* entrada(TCad_CPS& cadastro, QMenu* menu, const char* nome, const QString& texto, void (TCad_CPS::*acao)())
{
    QAction* a = cadcps::nomeado(menu->addAction(texto), nome);
    ui::connect(a, &QAction::triggered, &cadastro, [&cadastro, acao] { (cadastro.*acao)(); });
    return a;
}

// Conventions for a print that is only previewed. The flags are positional, so count them at the
// call: previa(true, true) sets empresa and paciente, previa(false, true, true) sets paciente and
// branco, and previa(false, true, false, true) sets paciente and feminino.
TCad_CPS::ConvencaoImpressao previa(bool empresa = false, bool paciente = false, bool branco = false, bool feminino = false)
{
    TCad_CPS::ConvencaoImpressao c;
    c.soPrevia = true;
    c.empresa = empresa;
    c.paciente = paciente;
    c.branco = branco;
    c.feminino = feminino;
    return c;
}

// Sets branco alone. soPrevia keeps its default, which is why the prints using this pass
// p.direto() on, unlike those using previa.
TCad_CPS::ConvencaoImpressao emBranco()
{
    TCad_CPS::ConvencaoImpressao c;
    c.branco = true;
    return c;
}

}  // namespace WS_UNIDADE
}  // namespace

// Fills the menus in the order the entries should appear, so moving a call moves its entry.
// N7RequisicaoExames1, N8FormulariosSUS1, PopAtendimento, PopConta2 and the actions
// N3PronturioMdico1, N4ControledaFisioterapia1 and I1 must exist beforehand.
void TCad_CPS::criaImpressosOutros()
{
    namespace u = WS_UNIDADE;
    using T = TCad_CPS;
    u::entrada(*this, priv->N7RequisicaoExames1, "FichadeSultura1", QStringLiteral("Ficha de Sutura/Curativo"), &T::FichadeSultura1Click);
    // Each row holds the object name, the visible text and the handler. The texts have accents in
    // plain char strings, hence fromUtf8 in the loop; the object names are ASCII.
    const std::tuple<const char*, const char*, void (TCad_CPS::*)()> sus[] = {
        {"RequisiodeMamografia1", "Requisição de Mamografia", &T::RequisiodeMamografia1Click},
        {"ResultadoMamografia1", "Resultado Mamografia", &T::ResultadoMamografia1Click},
        {"RequisioExameCitopatolgico1", "Requisição Exame Citopatológico", &T::RequisioExameCitopatolgico1Click},
        {"RequisioHistopatolgico1", "Requisição Histopatológico", &T::RequisioHistopatolgico1Click},
        {"SolicicExameProcedimento1", "Solicitação Exame/Procedimento", &T::SolicicExameProcedimento1Click}};
    for (const auto& [nome, texto, acao] : sus)
        u::entrada(*this, priv->N8FormulariosSUS1, nome, QString::fromUtf8(texto), acao);

    priv->JGuiadeEncaminhamentoPlanserv = u::entrada(*this, PopAtendimento, "JGuiadeEncaminhamentoPlanserv",
                                               QStringLiteral("C - Guia de Encaminhamento e Solicitação - Planserv"),
                                               &T::JGuiadeEncaminhamentoPlanservClick);
    priv->DFichasEnfermagem1 = PopAtendimento->addMenu(QStringLiteral("&D - Fichas Enfermagem"));
    priv->DFichasEnfermagem1->setObjectName(QStringLiteral("DFichasEnfermagem1"));
    // The inner call runs first, so this entry is both the first of the submenu and its default
    // action.
    priv->DFichasEnfermagem1->setDefaultAction(u::entrada(*this, priv->DFichasEnfermagem1, "FichaPrAtendimento1",
                                                    QStringLiteral("Ficha Pré-Atendimento"), &T::FichaPrAtendimento1Click));
    u::entrada(*this, priv->DFichasEnfermagem1, "FichaAdminissoFrente1", QStringLiteral("Ficha Adminissão Frente"),
               &T::FichaAdminissoFrente1Click);
    u::entrada(*this, priv->DFichasEnfermagem1, "FichaAdmissoVerso1", QStringLiteral("Ficha Admissão Verso"), &T::FichaAdmissoVerso1Click);
    u::entrada(*this, priv->DFichasEnfermagem1, "FichaObstetrica1", QStringLiteral("Ficha Obstétrica"), &T::FichaObsttrica1Click);
    u::entrada(*this, priv->DFichasEnfermagem1, "Citopatologico1", QStringLiteral("Citopatologico"), &T::Citopatologico1Click);
    u::entrada(*this, priv->DFichasEnfermagem1, "FichaAcompanhamentoNova1", QStringLiteral("Evolução de Enfermagem"),
               &T::FichaAcompanhamentoNova1Click);

    // Made by criaImpressosInternamento when not there yet. It is searched for by object name, so
    // a renamed submenu would no longer be found.
    QMenu* outros = PopAtendimento->findChild<QMenu*>(QStringLiteral("FOutrosFormulrios1"));
    const std::tuple<const char*, const char*, void (TCad_CPS::*)()> formularios[] = {
        {"FichadeAtendimentoAmbulatrial1", "Ficha de Atendimento Ambulatórial", &T::FichadeAtendimentoAmbulatrial1Click},
        {"FichaAnestesia1", "Ficha Anestesia", &T::FichaAnestesia1Click},
        {"FichadeInfecoHospitalar1", "Ficha de Infecção Hospitalar", &T::FichadeInfecoHospitalar1Click},
        {"FichadeInternao1", "Ficha de Internação", &T::FichadeInternao1Click},
        {"RelatrioPrescrioMdica1", "Relatório Prescrição Médica", &T::RelatrioPrescrioMdica1Click},
        {"FormulriodeAudiometria1", "Formulário de Audiometria", &T::FormulriodeAudiometria1Click},
        {"BoletimAIH1", "Boletim AIH", &T::BoletimAIH1Click},
        {"SolicitaoTransfusodeSangue1", "Solicitação de Transfusão de Sangue", &T::SolicitaoTransfusodeSangue1Click}};
    // Without the submenu these entries are left out and the rest of the menus are still built.
    if (outros)
        for (const auto& [nome, texto, acao] : formularios)
            u::entrada(*this, outros, nome, QString::fromUtf8(texto), acao);
    priv->AtestadodeCompra1 = u::entrada(*this, PopAtendimento, "AtestadodeCompra1", QStringLiteral("&J - Atestado de Comparecimento"),
                                   &T::AtestadodeCompra1Click);
    // The professional's record belongs to the attendance menu, after the follow-up sheet.
    PopConta2->removeAction(priv->N3PronturioMdico1);
    // A QAction can sit in several menus at once, so the removal above is what makes this a move
    // and not a second appearance. Removing does not delete the action, so the same object goes in
    // before the N4ControledaFisioterapia1 entry.
    PopAtendimento->insertAction(priv->N4ControledaFisioterapia1, priv->N3PronturioMdico1);
    priv->N3PronturioMdico1->setStatusTip(QStringLiteral("Liberar Acesso em Cadatro de Usuários (Parametros)"));
    priv->N3PronturioMdico1->setToolTip(priv->N3PronturioMdico1->statusTip());
    ui::connect(priv->N3PronturioMdico1, &QAction::triggered, this, [this] { N3PronturioMdico1Click(); });
    priv->EAvisodeAlta1 = u::entrada(*this, PopAtendimento, "EAvisodeAlta1", QStringLiteral("&B - Aviso de Alta"), &T::EAvisodeAlta1Click);
    u::entrada(*this, priv->N8FormulariosSUS1, "NFichaAtendimentoSUS1", QStringLiteral("&Ficha Atendimento SUS"),
               &T::NFichaAtendimentoSUS1Click);
    priv->SolicitaodeDiria1 = u::entrada(*this, priv->N8FormulariosSUS1, "SolicitaodeDiria1", QStringLiteral("Solicitação de Diária de UTI"),
                                   &T::SolicitaodeDiria1Click);
    priv->SolicitaodeDiriadeAcompanhante1 =
        u::entrada(*this, priv->N8FormulariosSUS1, "SolicitaodeDiriadeAcompanhante1",
                   QStringLiteral("Solicitação de Diária de Acompanhante"), &T::SolicitaodeDiriadeAcompanhante1Click);
    // The hooks are tested once, while the menus are built, so they must be registered before this
    // method runs; one set later leaves its entry disabled.
    const GanchosCadCPS& g = Ganchos_CadCPS();
    QAction* gta = cadcps::nomeado(priv->N8FormulariosSUS1->addAction(QStringLiteral("Guia de Tratamento Ambulatorial (GTA)")),
                                   "GuiadeTratamentoAmbulatorialGTA1");
    gta->setEnabled(bool(g.FichaGTACompAddReports));
    ui::connect(gta, &QAction::triggered, this, [this] { GuiadeTratamentoAmbulatorialGTA1Click(); });
    // Both daily-rate entries depend on the same hook and differ only in the flag their handlers
    // pass.
    priv->SolicitaodeDiria1->setEnabled(bool(g.SolicitacaoDiaria));
    priv->SolicitaodeDiriadeAcompanhante1->setEnabled(bool(g.SolicitacaoDiaria));
    // "&1 - Ficha de Atendimento" heads the general print menu.
    auto* ficha = cadcps::nomeado(new QAction(QStringLiteral("&1 - Ficha de Atendimento"), PopupMenu2), "N1FichadeAtendimento1");
    // value(0) gives null for an empty list instead of failing, and insertAction with a null
    // position appends, so this also works on a menu without entries.
    PopupMenu2->insertAction(PopupMenu2->actions().value(0), ficha);
    ui::connect(ficha, &QAction::triggered, this, [this] { BitBtn1Click(); });
    ui::connect(priv->I1, &QAction::triggered, this, [this] { I1Click(); });
}

// The pattern of the handlers below: the conventions go to ImprimeComConvencoes together with a
// callback that does the actual print. This callback ignores the request it receives, because the
// certificate takes no options.
void TCad_CPS::AtestadodeCompra1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(), [](const PedidoImpressaoCPS&) { ImprimeAtestadoComparecimento(); });
}

void TCad_CPS::FichadeSultura1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(), [](const PedidoImpressaoCPS&) { ImprimeFichaSutura(); });
}

void TCad_CPS::BoletimAIH1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(), [](const PedidoImpressaoCPS&) { ImprimeBoletimAIH(); });
}

// Asks for the empresa and paciente conventions on top of the preview, as the two admission sheets
// below also do.
void TCad_CPS::FichaPrAtendimento1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(true, true), [](const PedidoImpressaoCPS&) { ImprimePreAtendimento(); });
}

// Blank or filled, direct or not, is taken from the request handed to the callback and not from
// the form's own boxes.
void TCad_CPS::FichadeAtendimentoAmbulatrial1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::emBranco(),
                         [](const PedidoImpressaoCPS& p) { ImprimeFichaAtendPe(p.emBranco, p.direto()); });
}

// Prints one of two layouts depending on the city: the diagnose authorization when the configured
// city matches that of the current company, otherwise the general exam and procedure request.
void TCad_CPS::SolicicExameProcedimento1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(), [](const PedidoImpressaoCPS&) {
        TDados& d = *Dados;
        QString cidade;
        BuscaParametro(QStringLiteral("CidadeInstalacaoLodrava"), cidade);
        // A missing, closed or empty Empresas gives empty text, which cannot match a configured
        // city and so leads to the general request.
        const QString daEmpresa = d.Empresas && d.Empresas->active() && !d.Empresas->isEmpty()
                                      ? d.Empresas->field(QStringLiteral("CIDADE")).asString().trimmed()
                                      : QString();
        // Outer blanks and letter case do not matter: a parameter of " Recife " matches a company
        // city of "RECIFE". The parameter must not be blank, because two empty texts would also
        // compare as equal and select the authorization by mistake.
        if (!cidade.trimmed().isEmpty() && daEmpresa.compare(cidade.trimmed(), Qt::CaseInsensitive) == 0)
            solexame::ImprimeAutorizacaoDiagnose(d.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), {}, false);
        else
            ImprimeSolicitacaoExameProced();
    });
}

void TCad_CPS::FichaAnestesia1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(), [](const PedidoImpressaoCPS&) { ImprimeFichaAnestesiaPE(); });
}

void TCad_CPS::FichaObsttrica1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(), [](const PedidoImpressaoCPS&) { ImprimeFichaObstetrica(); });
}

// Ward and bed are read from the form's boxes when the callback runs, so w_Ala and w_Leito must
// exist. The lambda captures the form for that reason.
void TCad_CPS::RelatrioPrescrioMdica1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::emBranco(), [this](const PedidoImpressaoCPS& p) {
        ImprimeRPME(p.emBranco, w_Ala->currentText(), w_Leito->currentText(), p.direto());
    });
}

void TCad_CPS::FormulriodeAudiometria1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::emBranco(),
                         [](const PedidoImpressaoCPS& p) { ImprimeAudiometria(p.emBranco, p.direto()); });
}

// The four SUS requisitions, from here to RequisioHistopatolgico1Click, use the same conventions
// and the same print function; only the RequisicaoSUS value tells them apart. Their blank flag
// comes from the request, while the direct option is not passed since they are previews.
void TCad_CPS::RequisiodeMamografia1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(false, true, true),
                         [](const PedidoImpressaoCPS& p) { ImprimeRequisicaoSUS(RequisicaoSUS::Mamografia, p.emBranco); });
}

void TCad_CPS::ResultadoMamografia1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(false, true, true), [](const PedidoImpressaoCPS& p) {
        ImprimeRequisicaoSUS(RequisicaoSUS::ResultadoMamografia, p.emBranco);
    });
}

void TCad_CPS::RequisioExameCitopatolgico1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(false, true, true),
                         [](const PedidoImpressaoCPS& p) { ImprimeRequisicaoSUS(RequisicaoSUS::Citopatologico, p.emBranco); });
}

void TCad_CPS::RequisioHistopatolgico1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(false, true, true),
                         [](const PedidoImpressaoCPS& p) { ImprimeRequisicaoSUS(RequisicaoSUS::Histopatologico, p.emBranco); });
}

// The only print here that sets feminino. The sheet is a composed report held by the form, so the
// callback captures the form and not a separate print function.
void TCad_CPS::Citopatologico1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(false, true, false, true),
                         [this](const PedidoImpressaoCPS&) { MostraComposto(priv->Relatorios2); });
}

// Shows the form's own composed report, as the cytology sheet does, but with the plain preview
// conventions.
void TCad_CPS::SolicitaoTransfusodeSangue1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(), [this](const PedidoImpressaoCPS&) { MostraComposto(priv->Relatorios_transfusao); });
}

void TCad_CPS::FichaAcompanhamentoNova1Click()
{
    // ImprimeEvolucaoOuEmergencia takes no argument, so the kind is left in this field of the
    // form. It is set before the print starts and is not put back afterwards.
    priv->TipoEvolucao = QStringLiteral("E");
    ImprimeComConvencoes(WS_UNIDADE::previa(), [this](const PedidoImpressaoCPS&) { ImprimeEvolucaoOuEmergencia(); });
}

void TCad_CPS::EAvisodeAlta1Click()
{
    // The notice switches to the plan's company itself and puts company 1 back.
    TCad_CPS::ConvencaoImpressao c;
    // The remaining conventions keep their defaults; in particular empresa is not requested here,
    // because of the switch described above. As soPrevia is not set either, the direct option is
    // passed on.
    c.paciente = true;
    ImprimeComConvencoes(c, [](const PedidoImpressaoCPS& p) {
        ImprimeAvisoAlta(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), p.direto());
    });
}

void TCad_CPS::NFichaAtendimentoSUS1Click()
{
    // Checked before the conventions are applied, so a refusal has no other effect. Only blank
    // text is refused here, whereas the cover in BitBtn6Click also refuses "0".
    if (Dados->CPS1->field(QStringLiteral("ESPECIALIDADE")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"));
        return;
    }
    ImprimeComConvencoes(WS_UNIDADE::previa(), [](const PedidoImpressaoCPS&) {
        ImprimeBoletimInternacaoSUS(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), false);
    });
}

// Passes false for the intensive-care request; the companion's entry calls the same hook with
// true. The hook is tested again although the entry is disabled without it, since calling an empty
// one would fail.
void TCad_CPS::SolicitaodeDiria1Click()
{
    if (Ganchos_CadCPS().SolicitacaoDiaria)
        Ganchos_CadCPS().SolicitacaoDiaria(*this, false);
}

void TCad_CPS::SolicitaodeDiriadeAcompanhante1Click()
{
    if (Ganchos_CadCPS().SolicitacaoDiaria)
        Ganchos_CadCPS().SolicitacaoDiaria(*this, true);
}

// Prepares the record's text columns, prints the attendance sheet and then brings the images page
// up to date if it is in front. The order matters: the columns are filled in the table first, then
// CPS1 is refreshed, and only then is the sheet loaded.
void TCad_CPS::N3PronturioMdico1Click()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (!cps.active() || cps.isEmpty())
        return;
    // Copied out of the row and captured by value below, so the update and the sheet use the same
    // attendance whatever CPS1 does in between.
    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    // The sheet prints its record sections even while nothing was written in them.
    for (const char* coluna : {"ATENDIMENTO", "RESULTADO"})
        d.ExecutaSQL(QStringLiteral("UPDATE CPS1 SET %1 = ' ' WHERE CODIGOCPS = :CODIGOCPS AND %1 IS NULL").arg(QLatin1String(coluna)),
                     {{QStringLiteral("CODIGOCPS"), codigocps}});
    // The updates went straight to the table, so the open data set must be refreshed to hold the
    // new blanks instead of the old nulls.
    cps.refresh();
    TCad_CPS::ConvencaoImpressao c;
    c.empresa = true;
    // With prontuariototal on, the sheet is restricted to a preview; otherwise the print may go
    // out directly.
    c.soPrevia = prontuariototal;
    ImprimeComConvencoes(c, [codigocps](const PedidoImpressaoCPS& p) {
        TFicha_CPSMed2 ficha;
        // Carrega takes no argument and finds its attendance through this field, so it must be set
        // first.
        ficha.codigocps = codigocps;
        // When the load reports failure nothing is printed, and no message is given here.
        if (ficha.Carrega())
            SaidaFichaAtendimento().ficha(ficha, p.direto());
    });
    // Runs after the print, whether or not the sheet was loaded, and only while the images page is
    // the current one.
    if (PageControl1->currentWidget() == priv->Imagens)
        AbreImagensCPS();
}

// Front and back of the admission sheet are separate entries with equal conventions; keep the two
// handlers alike so that both sides print under the same company and patient settings.
void TCad_CPS::FichaAdminissoFrente1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(true, true), [](const PedidoImpressaoCPS&) {
        ImprimeAdmissaoFrente(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    });
}

void TCad_CPS::FichaAdmissoVerso1Click()
{
    ImprimeComConvencoes(WS_UNIDADE::previa(true, true), [](const PedidoImpressaoCPS&) {
        ImprimeAdmissaoVerso(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    });
}

// The empty braces leave every convention at its default: no flag is set, and the request alone
// decides through direto() whether the sheet goes straight out.
void TCad_CPS::FichadeInfecoHospitalar1Click()
{
    ImprimeComConvencoes({}, [](const PedidoImpressaoCPS& p) {
        ImprimeFichaInfeccao(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), p.direto());
    });
}

// Same default conventions as the infection sheet. CODIGOCPS is read inside the callback, so it is
// taken from the row CPS1 stands on at print time.
void TCad_CPS::FichadeInternao1Click()
{
    ImprimeComConvencoes({}, [](const PedidoImpressaoCPS& p) {
        ImprimeFormInternacao(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), p.direto());
    });
}
