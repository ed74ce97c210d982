// The internment's papers of the record: the admission cover with the SUS admission
// request, the responsibility term or the stored terms, and the obstetric sheet.
#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "consultation/xGanchosImpressoesAtendimento.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/atendimento/xPedidoImpressaoCPS.h"
#include "data/agenda/xAgendaComum.h"
#include "data/atendimento/xGanchosProntuarioAtendimento.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xFIAO.h"
#include "inpatient/admission/xFicha_InterSUSPac.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// Gives the column's text in the current CPS1 row without outer blanks, so a field holding only
// spaces counts as empty in the checks of BitBtn6Click. The name goes through fromLatin1, which
// suits the plain ASCII column names used here.
QString colunaCapa(const char* nome)
{
    return Dados->CPS1->field(QString::fromLatin1(nome)).asString().trimmed();
}

// The stay's first bed period, when its earliest move does not start on the attendance
// date (also when it has no move): from the attendance's moment to the end of its latest
// move, in the attendance's ward and bed.
void garantePrimeiroPeriodo(int codigocps)
{
    // Works on the current CPS1 row, so CPS1 must stand on the stay whose code is passed: the
    // moves are looked up by codigocps, but the inserted values come from that row.
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    db::Statement movimentos(*d.conexoes().Fatura, d.conexoes().TransFatura);
    // RDB$DATABASE is Firebird's one-row table, so the query gives one row even for a stay without
    // moves, and then all three values are null. The second and third values are DATA and HORA of
    // the move with the latest DATAFIM; moves with a null DATAFIM sort last and are taken only
    // when no other exists.
    movimentos.setSql(QStringLiteral("SELECT (SELECT FIRST 1 DATA FROM INTER4 WHERE CODIGOINT = :C1 ORDER BY DATA), "
                                     "(SELECT FIRST 1 DATA FROM INTER4 WHERE CODIGOINT = :C2 ORDER BY DATAFIM DESC NULLS LAST), "
                                     "(SELECT FIRST 1 HORA FROM INTER4 WHERE CODIGOINT = :C3 ORDER BY DATAFIM DESC NULLS LAST) "
                                     "FROM RDB$DATABASE"));
    // The three subselects have a placeholder each, and all of them take the same stay code.
    for (const char* c : {"C1", "C2", "C3"})
        movimentos.param(QString::fromLatin1(c)).setValue(codigocps);
    movimentos.execute();
    movimentos.next();
    const QVariant primeiro = movimentos.value(0);
    const QDate dataAtendimento = cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
    // Only the dates are compared. An attendance on 10 March at 14:00 with a first move on 10
    // March at 09:00 returns here; with a first move on 11 March, or none, the period is inserted.
    // Once it is in, its DATA equals A_DATAFAT, so printing again adds no second one while that
    // date stays the same.
    if (!primeiro.isNull() && primeiro.toDateTime().date() == dataAtendimento)
        return;
    db::Statement insere(*d.conexoes().Fatura, d.conexoes().TransFatura);
    insere.setSql(QStringLiteral("INSERT INTO INTER4 (CODIGOINT, DATA, HORA, A_MEDICOS, A_ALA, LEITO, DATAFIM, HORAFIM) "
                                 "VALUES (:CODIGOINT, :DATA, :HORA, :A_MEDICOS, :A_ALA, :LEITO, :DATAFIM, :HORAFIM)"));
    insere.param(QStringLiteral("CODIGOINT")).setValue(codigocps);
    insere.param(QStringLiteral("DATA")).setValue(cps.field(QStringLiteral("A_DATAFAT")).value());
    insere.param(QStringLiteral("HORA")).setValue(cps.field(QStringLiteral("A_HORA")).value());
    // The attendance's MEDRESP becomes the move's A_MEDICOS; the two tables name the column
    // differently.
    insere.param(QStringLiteral("A_MEDICOS")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
    insere.param(QStringLiteral("A_ALA")).setValue(cps.field(QStringLiteral("A_ALA")).value());
    insere.param(QStringLiteral("LEITO")).setValue(cps.field(QStringLiteral("A_LEITO")).value());
    // For a stay without moves both end values are null, so the period is stored open.
    insere.param(QStringLiteral("DATAFIM")).setValue(movimentos.value(1));
    insere.param(QStringLiteral("HORAFIM")).setValue(movimentos.value(2));
    insere.execute();
    // Committed at once, before the cover is checked: the period stays even when BitBtn6Click then
    // stops for a missing specialty or CID.
    d.conexoes().TransFatura->commitWork();
}

// The attendance's controls held still and the button off while a term prints; both back
// on every way out.
class TermoEmImpressao {
public:
    // Keeps only a reference and a pointer and owns neither, so the data set and the button must
    // outlive the object. The button must not be null.
    TermoEmImpressao(db::DataSet& cps, QPushButton* botao) : cps_(cps), botao_(botao)
    {
        cps_.disableControls();
        botao_->setEnabled(false);
    }
    // Undoes the constructor's steps in reverse order, also when an exception leaves the scope.
    // The button is enabled without regard to its earlier state, so the guard is meant for a
    // button that was enabled.
    ~TermoEmImpressao()
    {
        botao_->setEnabled(true);
        cps_.enableControls();
    }
    // A copy would run the destructor a second time and enable the controls twice for a single
    // disable.
    TermoEmImpressao(const TermoEmImpressao&) = delete;
    TermoEmImpressao& operator=(const TermoEmImpressao&) = delete;

private:
    db::DataSet& cps_;
    QPushButton* botao_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the buttons and menu entries of these papers and connects them. BitBtn5, BitBtn6,
// tsProntuario and PopAtendimento must exist already. Run it before criaImpressosOutros, which
// looks up the other-forms submenu by name and leaves its entries out when there is none.
void TCad_CPS::criaImpressosInternamento()
{
    // Its state is read at print time by BitBtn6Click, for the cover as well as for the SUS
    // request.
    priv->CheckBox5 = cadcps::nomeado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), priv->BitBtn6->parentWidget()), "CheckBox5");
    if (QLayout* l = priv->BitBtn6->parentWidget()->layout())
        l->addWidget(priv->CheckBox5);
    priv->BitBtn18 = cadcps::nomeado(new QPushButton(QStringLiteral("Capa Inter."), tsProntuario), "BitBtn18");
    priv->BitBtn26 = cadcps::nomeado(new QPushButton(QStringLiteral("Evoluções"), tsProntuario), "BitBtn26");
    // Without this panel the two buttons remain plain children of tsProntuario, outside a layout.
    // A panel that is found must have a layout, since it is used directly.
    if (QWidget* barra = tsProntuario->findChild<QWidget*>(QStringLiteral("PanelImpressosProntuario")))
        for (QPushButton* b : {priv->BitBtn18, priv->BitBtn26})
            barra->layout()->addWidget(b);
    // One of the two hooks is enough, as BitBtn6Click tests each before calling it. The state is
    // worked out once, here, so the hooks must be registered before this method runs.
    priv->BitBtn6->setEnabled(bool(Ganchos_CadCPS().CapaInternamento) || bool(Ganchos_ImpressoesAtendimento().FichaInterSUSpe));
    // isEnabled also answers false while a parent widget is disabled, so BitBtn6's parents must be
    // enabled at this moment for the state to carry over.
    priv->BitBtn18->setEnabled(priv->BitBtn6->isEnabled());
    priv->BitBtn26->setEnabled(bool(Ganchos_ProntuarioAtendimento().EvolucoesRetrato));
    ui::connect(priv->BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    ui::connect(priv->BitBtn18, &QPushButton::clicked, this, [this] { BitBtn18Click(); });
    ui::connect(priv->BitBtn26, &QPushButton::clicked, this, [this] { BitBtn26Click(); });
    ui::connect(priv->BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });

    // Shares BitBtn5Click with the button, so the menu entry also obeys CheckBox2 and may open
    // PopTermo beside the button.
    priv->N5TermodeResponsabilidade1 =
        cadcps::nomeado(PopAtendimento->addAction(QStringLiteral("&5 - Termo de Responsabilidade")), "N5TermodeResponsabilidade1");
    ui::connect(priv->N5TermodeResponsabilidade1, &QAction::triggered, this, [this] { BitBtn5Click(); });
    // Looked up by object name so that an existing submenu is reused instead of a second one being
    // added. The name set below is the key criaImpressosOutros searches for; change both together.
    QMenu* outros = PopAtendimento->findChild<QMenu*>(QStringLiteral("FOutrosFormulrios1"));
    if (!outros) {
        outros = PopAtendimento->addMenu(QStringLiteral("F - Outros Formulários"));
        outros->setObjectName(QStringLiteral("FOutrosFormulrios1"));
    }
    priv->Folhade1 = cadcps::nomeado(outros->addAction(QStringLiteral("Folha de Internação e Alta em Obstetricia")), "Folhade1");
    ui::connect(priv->Folhade1, &QAction::triggered, this, [this] { Folhade1Click(); });
    // Its back page has no layout here yet.
    priv->FolhadeInternaoeAltaemObstetriciaVerso1 = cadcps::nomeado(
        outros->addAction(QStringLiteral("Folha de Internação e Alta em Obstetricia(Verso)")),
        "FolhadeInternaoeAltaemObstetriciaVerso1");
    priv->FolhadeInternaoeAltaemObstetriciaVerso1->setEnabled(false);
}

// Settles the plan type, the patient and the first bed period, then prints the cover, and for a
// SUS plan one form of admission request after it. A refused cover ends the method, so the request
// is not printed either; a SUS cover that was merely declined lets the request go on.
void TCad_CPS::BitBtn6Click()
{
    namespace u = WS_UNIDADE;
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (!cps.active() || cps.isEmpty())
        return;
    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    // Has to come before the next line, which reads whatever row Convenio stands on.
    posicionaConvenioDoAtendimento();
    // Plan type 10 takes the SUS path; other values take the path with the unregulated-plan
    // question and no admission request.
    const bool sus = d.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger() == 10;
    bool naoRegulamentado = false;
    if (!sus && ui::Dialogs::ask(QStringLiteral("O Plano do paciente é do tipo PLANO NÃO REGULAMENTADO?"))) {
        naoRegulamentado = true;
        db::Statement aviso(*d.conexoes().Fatura, d.conexoes().TransFatura);
        aviso.setSql(QStringLiteral("INSERT INTO CPSCONTROLE (CODIGOCPS, STATUS, DETALHE) VALUES (:CODIGOCPS, :STATUS, :DETALHE)"));
        aviso.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        aviso.param(QStringLiteral("STATUS")).setValue(QStringLiteral("Plano não cobre"));
        aviso.param(QStringLiteral("DETALHE")).setValue(QStringLiteral("Plano não comtempla uma serie de itens. Favor Checar"));
        aviso.execute();
        d.conexoes().TransFatura->commitWork();
        // The row was written by a separate statement, so an open CPSControle must be refreshed to
        // show it; a closed one is left closed.
        if (d.CPSControle && d.CPSControle->active())
            d.CPSControle->refresh();
        ui::Dialogs::information(
            QStringLiteral("Favor imprimir o termo de PLANO NÃO REGULAMENTADO e solicitar a assinatura do paciente"));
    }
    d.FixaPaciente(cps.field(QStringLiteral("CODIGOPAC")).asString());
    // Closed and opened again so that the query runs with this stay's code.
    priv->PacienteLeito->close();
    priv->PacienteLeito->param(QStringLiteral("w_CodigoCPS")).setValue(codigocps);
    priv->PacienteLeito->open();
    // Must come before the refresh of Inter4K, so that the refresh can pick up a newly inserted
    // period.
    u::garantePrimeiroPeriodo(codigocps);
    if (priv->Inter4K->active())
        priv->Inter4K->refresh();
    bool capa = true;
    // The question comes first in the "or", so it is asked even when InstCapaSUSSempre is "S"; a
    // No is then overridden and the cover is printed. With another value a No skips the cover and
    // leads straight to the admission request.
    if (sus)
        capa = ui::Dialogs::ask(QStringLiteral("Você gostaria gostaria de imprimir a capa de internamento?")) ||
               agenda::Parametro(QStringLiteral("InstCapaSUSSempre")) == QLatin1String("S");
    if (capa) {
        // A stored "0" counts as no specialty, just like blank text.
        if (u::colunaCapa("ESPECIALIDADE").isEmpty() || u::colunaCapa("ESPECIALIDADE") == QLatin1String("0")) {
            ui::Dialogs::information(
                QStringLiteral("Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"));
            return;
        }
        if (u::colunaCapa("A_CID").isEmpty()) {
            ui::Dialogs::information(QStringLiteral("Falta Preencher CID. Impossivel Imprimir!"));
            return;
        }
        PedidoCapaCPS pedido;
        pedido.planoNaoRegulamentado = naoRegulamentado ? QStringLiteral("PLANO NÃO REGULAMENTADO") : QString();
        // Ward and bed are the texts shown in the form's boxes, not columns of CPS1; a missing box
        // gives empty text.
        pedido.ala = w_Ala ? w_Ala->currentText() : QString();
        pedido.leito = w_Leito ? w_Leito->currentText() : QString();
        pedido.principal = u::colunaCapa("PRINCIPAL");
        pedido.dayHospital = priv->w_DayHospital && priv->w_DayHospital->isChecked();
        // Looks up the image by the attendance's MEDRESP. Without SGBD, or with a null image,
        // there is no signature to offer.
        const bool temAssinatura =
            SGBD && !ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens,
                                                  cps.field(QStringLiteral("MEDRESP")).asInteger(), QStringLiteral("ASSINATURA"))
                         .isNull();
        // With prontuariototal the signature follows the image, and without an image it is off;
        // neither case asks. Otherwise UnirRelatorio or Assinatura turns it on silently. The
        // question is left for the remaining case and only off the TabProntuario page; on that
        // page the request keeps its default.
        if (prontuariototal || !temAssinatura)
            pedido.assinatura = temAssinatura;
        else if (UnirRelatorio || priv->Assinatura)
            pedido.assinatura = true;
        else if (PageControl1->currentWidget() != priv->TabProntuario)
            pedido.assinatura =
                ui::Dialogs::ask(QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?"));
        pedido.direto = priv->CheckBox5->isChecked();
        // The hook can be unset here, because FichaInterSUSpe alone is enough to enable the
        // button.
        if (Ganchos_CadCPS().CapaInternamento) {
            // The company found before the plan's comes back, also after an error.
            EmpresaDoPlano empresa(cps.field(QStringLiteral("CONVENIO")).asInteger());
            Ganchos_CadCPS().CapaInternamento(*this, pedido);
        }
        // Cleared whether or not the hook ran, so its value does not carry over to a later print.
        CaminhoPDF.clear();
    }
    if (!sus)
        return;
    // isVisibleTo(this) tells whether the group would show together with the form, so the column
    // is demanded only where the user can fill it in. The cover may already have been printed by
    // now.
    if (priv->GroupBox1->isVisibleTo(this) && u::colunaCapa("SOLCREMEB").isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Não é possivel a Impressão sem o CREMEB do Solicitante\r     Favor Preencher o "
                                                "Campo CREMEB do Solicitante    "));
        return;
    }
    const bool direto = priv->CheckBox5->isChecked();
    // The three request forms exclude each other and this one has priority: with capainternacao
    // "1" and Modelo2LaudoAIH "S" both set, only ImprimeInterSUSPac1 runs.
    if (agenda::Parametro(QStringLiteral("capainternacao")) == QLatin1String("1")) {
        ImprimeInterSUSPac1(codigocps, direto);
        return;
    }
    const GanchosImpressoesAtendimento& g = Ganchos_ImpressoesAtendimento();
    if (agenda::Parametro(QStringLiteral("Modelo2LaudoAIH")) == QLatin1String("S")) {
        // When this model is chosen but its hook is unset, nothing is printed; there is no fall
        // back to FichaInterSUSpe.
        if (g.LaudoAIH)
            g.LaudoAIH(codigocps, direto);
        return;
    }
    PedidoLaudoAIH laudo;
    laudo.codigocps = codigocps;
    laudo.direto = direto;
    // Without this parameter no question is asked, and MostraCampo and datasHoras keep the
    // defaults of PedidoLaudoAIH.
    if (agenda::Parametro(QStringLiteral("CodigoProcSolAIH")) == QLatin1String("S")) {
        laudo.MostraCampo =
            ui::Dialogs::ask(QStringLiteral("Exibir Procedimento Solicitado para o LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO?")) ? 1
                                                                                                                          : 0;
        laudo.datasHoras =
            ui::Dialogs::ask(QStringLiteral("Preencher Datas/Horas para o LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO?"));
    }
    if (g.FichaInterSUSpe)
        g.FichaInterSUSpe(laudo);
}

// Takes one of three ways, in this order: the RelUrgEmerg hook when CheckBox2 is checked, the
// PopTermo menu when it has entries, or else the TermoResponsabilidade hook. CheckBox6 goes to
// either hook as its flag.
void TCad_CPS::BitBtn5Click()
{
    if (priv->CheckBox2->isChecked()) {
        if (Ganchos_CadCPS().RelUrgEmerg)
            Ganchos_CadCPS().RelUrgEmerg(*this, CheckBox6->isChecked());
        return;
    }
    if (!priv->PopTermo->isEmpty()) {
        // Lines the menu up with the button's left edge and the top of PanelBottom. popup returns
        // without waiting for a choice, so a guard made here would end before the chosen term
        // printed.
        priv->PopTermo->popup(QPoint(priv->BitBtn5->mapToGlobal(QPoint(0, 0)).x(), priv->PanelBottom->mapToGlobal(QPoint(0, 0)).y()));
        return;
    }
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before
    // the term prints.
    WS_UNIDADE::TermoEmImpressao emImpressao(*Dados->CPS1, priv->BitBtn5);
    if (Ganchos_CadCPS().TermoResponsabilidade)
        Ganchos_CadCPS().TermoResponsabilidade(*this, CheckBox6->isChecked());
}

void TCad_CPS::Folhade1Click()
{
    // The code is read from the current row, so a closed or empty CPS1 makes the entry do nothing.
    if (Dados->CPS1->active() && !Dados->CPS1->isEmpty())
        ImprimeFIAO(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
}
