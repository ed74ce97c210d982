// The fields the highlighting, the look-ups and the shortcuts of the record work on that the
// header's first rows do not hold: discharge and requester data, the guide place and
// authorization, the death diagnosis, the secondary diagnoses, the bed and the
// responsible-person boxes; and the one place where their events reach their handlers.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"

namespace {

// Builds a group of data-bound fields and buttons inside the record's existing panels and pages,
// then routes the events of those and other header fields to their handlers. The helpers bind each
// box to a column and add it to a layout; criaCamposDoRegistro keeps the pointers in priv or in
// the form, and eventoDosCampos compares the event's widget with those pointers to pick the
// handler. The fields must therefore be created before the first key arrives, as the key branch
// dereferences the grid. Buttons do not pass through that routing: their clicks are connected
// directly.
ui::DBEdit* campoDoRegistro(db::DataSource* fonte, QWidget* pai, QLayout* l, const char* nome, const char* coluna)
{
    auto* e = cadcps::nomeado(new ui::DBEdit(pai), nome);
    e->bind(fonte, QString::fromLatin1(coluna));
    l->addWidget(e);
    return e;
}

// A date box: the date alone, typed through its mask.
ui::DBEdit* campoDeData(db::DataSource* fonte, QWidget* pai, QLayout* l, const char* nome, const char* coluna)
{
    // DBDateEdit is handed back as its DBEdit base, so callers keep date boxes and plain boxes in
    // the same kind of pointer.
    auto* e = cadcps::nomeado(new ui::DBDateEdit(pai), nome);
    e->bind(fonte, QString::fromLatin1(coluna));
    l->addWidget(e);
    return e;
}

}  // namespace

// Expects the panels, groups, pages and data sources it uses to exist already, each container with
// its layout set, because it adds to those layouts without testing for null. Meant to run once per
// form: a second run would add every field again and connect the buttons twice.
void TCad_CPS::criaCamposDoRegistro()
{
    // Header: card validity, discharge shortcut and the eligibility page.
    auto* linha = new QHBoxLayout;
    // addLayout belongs to QBoxLayout and not to QLayout, hence the cast. It is unchecked, so
    // PanelCPS1 must keep a vertical box layout; the same goes for tsAcompanhante below.
    static_cast<QVBoxLayout*>(PanelCPS1->layout())->addLayout(linha);
    priv->Label10 = cadcps::nomeado(new QLabel(QStringLiteral("Validade"), PanelCPS1), "Label10");
    linha->addWidget(priv->Label10);
    priv->w_Validade = campoDoRegistro(priv->xCPS1, PanelCPS1, linha, "w_Validade", "A_VALIDADE");
    // The billing date the shortcut beside it fills, shown so that its effect is seen.
    linha->addWidget(cadcps::nomeado(new QLabel(QStringLiteral("Data Fatura"), PanelCPS1), "LabelDataFatura"));
    priv->w_DataFatura = campoDeData(priv->xCPS1, PanelCPS1, linha, "w_DataFatura", "A_DATA");
    priv->SpeedButton35 = cadcps::botao(PanelCPS1, linha, "SpeedButton35", QStringLiteral("Preencher Alta"));
    priv->SpeedButton35->setToolTip(QStringLiteral("Preencher Alta"));
    priv->SpeedButton59 = cadcps::botao(PanelCPS1, linha, "SpeedButton59", QStringLiteral("Verificar a Elegibilidade do Paciente"));
    priv->SB4 = cadcps::botao(PanelCPS1, linha, "SB4", QStringLiteral("Elegibilidade"));
    priv->SB4->setToolTip(QStringLiteral("Verificar a Elegibilidade do Paciente"));
    priv->bbLanMarcaEmerg = cadcps::botao(PanelCPS1, linha, "bbLanMarcaEmerg", QStringLiteral("Triagem"));
    priv->bbLanMarcaEmerg->setToolTip(QStringLiteral("Enviar Atendimento para TRIAGEM"));
    // An explicit hide lasts when the panel itself is shown, so the button stays out of sight
    // until something shows it by name.
    priv->bbLanMarcaEmerg->hide();
    // The stretch takes up the spare width, keeping the fields and buttons together at the start
    // of the row.
    linha->addStretch();

    // The requester's council and request date.
    priv->w_SolTipo = campoDoRegistro(priv->xCPS1, priv->GroupBox1, priv->GroupBox1->layout(), "w_SolTipo", "SOLTIPO");
    // A plain box and not a masked date box; leaving it runs w_DataSolExit through
    // eventoDosCampos.
    priv->w_DataSol = campoDoRegistro(priv->xCPS1, priv->GroupBox1, priv->GroupBox1->layout(), "w_DataSol", "SOLDATA");
    priv->w_DataSol->setToolTip(QStringLiteral("Data da Solicitação"));

    // The discharge and the death diagnosis.
    QLayout* alta = priv->GrupoAlta->layout();
    w_DataSaida = campoDeData(priv->xCPS1, priv->GrupoAlta, alta, "w_DataSaida", "DATASAIDA");
    priv->w_HoraSaida = campoDoRegistro(priv->xCPS1, priv->GrupoAlta, alta, "w_HoraSaida", "HORASAIDA");
    // Wide enough for the whole date and time they show.
    const auto largura = [](QWidget* w, const char* modelo) {
        // The width is measured in the widget's current font plus 16 pixels of room: a sample 70
        // pixels wide gives a minimum of 86. A font set later does not change it.
        w->setMinimumWidth(w->fontMetrics().horizontalAdvance(QString::fromLatin1(modelo)) + 16);
    };
    largura(w_DataSaida, "00/00/0000");
    largura(priv->w_HoraSaida, "00/00/0000 00:00:00");
    largura(priv->w_DataFatura, "00/00/0000");
    // w_Cid10KeyDown compares against this pointer to send the chosen code to CIDOBITO instead of
    // A_CID.
    priv->w_CidObito = campoDoRegistro(priv->xCPS1, priv->GrupoAlta, alta, "w_CidObito", "CIDOBITO");
    priv->SpeedButton48 = cadcps::botao(priv->GrupoAlta, alta, "SpeedButton48", QStringLiteral("Busca CID"));
    priv->SpeedButton49 = cadcps::botao(priv->GrupoAlta, alta, "SpeedButton49", QStringLiteral("Buscar Cid por Procedimento"));

    // Guide place, the guides and the authorization password.
    QLayout* guias = priv->Panel25->layout();
    // teclaDePreenchimento recognises these guide fields by their pointers, so a replaced widget
    // must be stored in the same member or its Space and Enter keys stop working.
    priv->w_LocalGuia = campoDoRegistro(priv->xCPS1, priv->Panel25, guias, "w_LocalGuia", "LOCALGUIA");
    priv->DBEdit22 = campoDoRegistro(priv->xCPS1, priv->Panel25, guias, "DBEdit22", "GUIASOL");
    priv->DBEdit27 = campoDoRegistro(priv->xCPS1, priv->Panel25, guias, "DBEdit27", "GUIAPRINCIPAL");
    priv->w_Autorizacao = campoDoRegistro(priv->xCPS1, priv->Panel25, guias, "w_Autorizacao", "AUTORIZA");

    // "Diagnóstico": the secondary diagnoses and the observation editor.
    priv->TabSheet6 = cadcps::nomeado(new QWidget(priv->PageControl3), "TabSheet6");
    // The layout has to be set before the grid and the editor are added, since layout() returns
    // null until then.
    priv->TabSheet6->setLayout(new QVBoxLayout);
    priv->PageControl3->addTab(priv->TabSheet6, QStringLiteral("Diagnóstico"));
    // The grid works on xCPS5, whose rows have their own edit state, while the editor under it
    // writes to a column of the header row in xCPS1. Editing one does not put the other into edit.
    priv->XEDBGrid1 = cadcps::nomeado(new ui::DBGrid(priv->xCPS5, priv->TabSheet6), "XEDBGrid1");
    priv->TabSheet6->layout()->addWidget(priv->XEDBGrid1);
    priv->DBRichEdit3 = cadcps::nomeado(new ui::DBRichEdit(priv->TabSheet6), "DBRichEdit3");
    priv->DBRichEdit3->bind(priv->xCPS1, QStringLiteral("OBSERVACAO"));
    priv->TabSheet6->layout()->addWidget(priv->DBRichEdit3);

    // The bed of the internment page and the responsible-person boxes' own panel.
    auto* leito = new QHBoxLayout;
    static_cast<QVBoxLayout*>(priv->tsAcompanhante->layout())->addLayout(leito);
    w_Ala = cadcps::nomeado(new ui::DBLookupComboBox(priv->tsAcompanhante), "w_Ala");
    w_Ala->bind(priv->xCPS1, QStringLiteral("A_ALA"));
    // The first column named is the key stored on the attendance, the second the text shown. For
    // the bed the names differ: LEITO of the list goes into A_LEITO of the record.
    w_Ala->setList(priv->xAlas, QStringLiteral("A_ALA"), QStringLiteral("A_NOME"));
    leito->addWidget(w_Ala);
    w_Leito = cadcps::nomeado(new ui::DBLookupComboBox(priv->tsAcompanhante), "w_Leito");
    w_Leito->bind(priv->xCPS1, QStringLiteral("A_LEITO"));
    w_Leito->setList(priv->xLeitos, QStringLiteral("LEITO"), QStringLiteral("A_NOME"));
    leito->addWidget(w_Leito);
    // The lists show the chosen ward and bed as their name: what they are is their description.
    w_Ala->setAccessibleDescription(QStringLiteral("Ala"));
    w_Leito->setAccessibleDescription(QStringLiteral("Leito"));
    priv->PanelAcompanhante = cadcps::nomeado(new QWidget(priv->tsAcompanhante), "PanelAcompanhante");
    // The responsible person's and the address's groups wrap within the page's width.
    priv->PanelAcompanhante->setLayout(new ui::FlowLayout);
    priv->tsAcompanhante->layout()->addWidget(priv->PanelAcompanhante);
    priv->GroupBox3 = cadcps::nomeado(new QGroupBox(QStringLiteral(" Identificação do Responsável/Acompanhante "), priv->PanelAcompanhante),
                        "GroupBox3");
    priv->GroupBox3->setLayout(new QHBoxLayout);
    // The returned pointer is not kept: the box belongs to GroupBox3, which deletes it, and later
    // code can reach it only by its object name.
    campoDoRegistro(priv->xCPS1, priv->GroupBox3, priv->GroupBox3->layout(), "w_Responsavel", "RESPONSAVEL");
    priv->PanelAcompanhante->layout()->addWidget(priv->GroupBox3);
    priv->GroupBox2 = cadcps::nomeado(new QGroupBox(QStringLiteral(" Endereçamento para Correspondência "), priv->PanelAcompanhante),
                        "GroupBox2");
    // Only the empty group is made here; its wrapping layout is ready for fields added later.
    priv->GroupBox2->setLayout(new ui::FlowLayout);
    priv->PanelAcompanhante->layout()->addWidget(priv->GroupBox2);

    // Pairs each button with its method so that one loop connects them all. SB_PesqCidProc, SB5
    // and sbAtalhoObservacao are not created in this method and must exist by now.
    const std::pair<QPushButton*, void (TCad_CPS::*)()> botoes[] = {
        {priv->SB_PesqCidProc, &TCad_CPS::SB_PesqCidProcClick}, {priv->SpeedButton48, &TCad_CPS::SpeedButton48Click},
        {priv->SpeedButton49, &TCad_CPS::SpeedButton49Click},   {priv->SB5, &TCad_CPS::SB5Click},
        {priv->SpeedButton35, &TCad_CPS::SpeedButton35Click},   {priv->SpeedButton59, &TCad_CPS::SpeedButton59Click},
        {priv->sbAtalhoObservacao, &TCad_CPS::sbAtalhoObservacaoClick}, {priv->bbLanMarcaEmerg, &TCad_CPS::bbLanMarcaEmergClick}};
    // The lambda copies the method pointer, because the table is gone once this method returns and
    // the click comes later.
    for (const auto& [b, acao] : botoes)
        ui::connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
    // The button in the grid cell and F1 on the grid end in the same method, so both follow the
    // same edit-state check.
    priv->XEDBGrid1->onEllipsis = [this](ui::DBGrid&, const QString&) { DBGrid1EditButtonClick(); };
}

// True means the key was used up here; false lets the event go on to the widget. Only key presses
// can return true: focus, mouse, show and hide events run their handlers as side effects and still
// reach the control, which needs them for its own cursor, selection and painting.
bool TCad_CPS::eventoDosCampos(QWidget* controle, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto& tecla = *static_cast<QKeyEvent*>(evento);
        const int k = tecla.key();
        // The tests run from the most specific to the most general, and a handler that returns
        // false passes the key down the chain. For example, B in w_Medico opens the doctors' list
        // and stops there, while B in w_Cid10 is declined by w_Cid10KeyDown and by
        // teclaDePreenchimento and ends at FormKeyDown.
        if ((controle == priv->w_Cid10 || controle == priv->w_CidObito) && w_Cid10KeyDown(controle, k))
            return true;
        if (controle == w_Medico && w_MedicoKeyDown(k))
            return true;
        if (controle == priv->w_RCM && w_RCMKeyDown(k))
            return true;
        if (controle == priv->w_SolCNPJ && w_SolCNPJKeyDown(k))
            return true;
        // While a cell is edited the keys arrive at the editor inside the grid, not at the grid,
        // so its descendants are accepted too.
        if ((controle == priv->XEDBGrid1 || priv->XEDBGrid1->isAncestorOf(controle)) && DBGrid1KeyDown(k))
            return true;
        if ((controle == priv->w_Plano || controle == priv->w_ProdutoPSF) && w_PlanoKeyDown(k))
            return true;
        // Comes after the field look-ups, so a Space in w_RCM has already opened the requester
        // search, and before the form's shortcuts, so Enter in a guide field moves the focus
        // first.
        if (teclaDePreenchimento(controle, k))
            return true;
        // The form's shortcuts are for bare keys: with Ctrl, Shift or Alt held, FormKeyDown is not
        // called and the key goes on to the widget.
        return tecla.modifiers() == Qt::NoModifier && FormKeyDown(k);
    }
    // One branch runs per field, so a field with its own entry handler does not reach the general
    // highlighting at the end of the chain; w_EspecialidadeEnter does that for its field itself.
    case QEvent::FocusIn:
        if (controle == w_Guia)
            w_GuiaEnter();
        else if (controle == priv->w_Especialidade || controle == priv->w_Plano || controle == priv->w_ProdutoPSF)
            w_EspecialidadeEnter();
        else if (controle == w_Leito) {
            // Entering the field reloads the ward's beds; the focus coming back from the
            // field's own drop-down (or from another window) is no entry, and reloading
            // there would drop the bed just picked.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            // Tab, a click or a focus set by code counts as an entry and reloads the beds.
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
                w_LeitoEnter();
        } else if (campoDeDados(controle))
            DestacaCampoFocado(controle);
        return false;
    case QEvent::FocusOut:
        // Leaving the plan colours the fields by its own rule.
        if (controle == priv->w_Matricula)
            w_MatriculaExit();
        else if (controle == priv->w_Cid10 || controle == priv->w_CidObito)
            w_Cid10Exit();
        else if (controle == priv->w_DataSol)
            w_DataSolExit();
        else if (controle != priv->w_Convenio && campoDeDados(controle))
            DestacaCampoFocado(controle);
        // Separate from the chain above, so a field can pass through several steps. Leaving
        // w_Paciente first updates its highlighting if it is a data field, then runs
        // ValidaLancMarcEmg and last w_PacienteExit; joining these into one else-if chain would
        // lose steps.
        if (controle == priv->w_TipoAtende || controle == priv->w_Paciente)
            ValidaLancMarcEmg();
        // These exits also come after the highlighting, so what they do to a field's look is not
        // overwritten by it.
        if (controle == priv->w_Paciente)
            w_PacienteExit();
        else if (controle == priv->w_Especialidade)
            w_EspecialidadeExit();
        else if (controle == w_Guia)
            w_GuiaExit();
        else if (controle == priv->w_Motivo)
            w_MotivoExit();
        return false;
    // The hint is renewed at the press, from the text the field holds at that moment. w_Leito is
    // here as well because a click on a field that already has the focus brings no FocusIn, and
    // its beds would not be reloaded.
    case QEvent::MouseButtonPress:
        if (controle == priv->w_Cid10)
            w_Cid10MouseDown();
        else if (controle == priv->w_Especialidade)
            w_EspecialidadeMouseDown();
        else if (controle == priv->w_Matricula)
            w_MatriculaMouseDown();
        else if (controle == priv->w_SolCNPJ)
            w_SolCNPJMouseDown();
        else if (controle == w_Leito)
            w_LeitoEnter();
        return false;
    case QEvent::MouseButtonDblClick:
        if (controle == w_Guia)
            w_GuiaDblClick();
        return false;
    // Show and Hide form a pair for the Acompanhante page and also come when Qt shows or hides it
    // through its parent, as on a change of tab, not only on a direct call.
    case QEvent::Show:
        if (controle == priv->Acompanhante)
            AcompanhanteShow();
        return false;
    case QEvent::Hide:
        if (controle == priv->Acompanhante)
            AcompanhanteHide();
        return false;
    default:
        return false;
    }
}
