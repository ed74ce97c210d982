// The AIH editor: activation by origin, the combo displays and enabled states, the
// confirmation and cancel of both tabs, the requested-procedure change handlers and the
// lookup buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "billing/sus/xAihpROC.h"
#include "billing/sus/xCIDPROC.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsulta.h"
#include "billing/sus/xEscolheProcedimentoSUS.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

bool emEdicao(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// The order of the two tests matters: a closed dataset is ruled out before isEmpty() is asked, so
// callers can pass a dataset that was not opened yet.
bool temLinha(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

// The plain text of a rich-text column, flattened and trimmed.
QString textoPlano(const db::Field& f)
{
    return f.isNull() ? QString() : TextoRichEdit(ui::DBRichEdit::storedValue(f), true).trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

namespace ed = WS_UNIDADE;

bool TAihpROC::SwitchRisco()
{
    return ParametroSim("InstAIHRiscoObrigatorio");
}

bool TAihpROC::SwitchCID()
{
    return ParametroSim("InstAIHCIDObrigatorio");
}

bool TAihpROC::SwitchCIDPaciente()
{
    return ParametroSim("InstAIHSemBuscaCIDPaciente");
}

// Moves the dataset to Edit only from Browse. A pending edit or insert keeps its state and a
// closed dataset is left closed, so the lookups can call this more than once on the same row.
void TAihpROC::edita(db::DataSet& ds)
{
    if (ds.state() == db::State::Browse)
        ds.edit();
}

// ------------------------------------------------------------ activation

void TAihpROC::FormActivate()
{
    // The flag stops a second activation that arrives while the first is still filling fields.
    // Code 0 means that no attendance has been bound yet.
    if (carregando_ || codigocps_ == 0)
        return;
    carregando_ = true;
    // Lowers the flag again on every exit, including the early returns below and an exception; a
    // flag left up would turn all later activations into no-ops.
    struct Volta {
        bool& b;
        ~Volta() { b = false; }
    } volta{carregando_};
    VoltaAoAtendimento();
    db::DataSet& cps1 = *dados_.CPS1;
    if (!ed::temLinha(cps1))
        return;
    const auto campo = [&cps1](const char* n) -> db::Field& { return cps1.field(QString::fromLatin1(n)); };
    // From the consultation desk only empty texts are filled: AIH20 from ATENDIMENTO and AIH21
    // from EXAME. When both already hold text the method leaves before edita(), so merely
    // activating the editor does not open an edit on the attendance.
    if (veiodeonde == QLatin1String("M")) {
        const bool sinais = campo("AIH20").asString().isEmpty(), condicoes = campo("AIH21").asString().isEmpty();
        if (!sinais && !condicoes)
            return;
        edita(cps1);
        if (sinais)
            campo("AIH20").setValue(ed::textoPlano(campo("ATENDIMENTO")));
        if (condicoes)
            campo("AIH21").setValue(ed::textoPlano(campo("EXAME")));
    } else if (veiodeonde == QLatin1String("A")) {
        // From the admission record the row goes into edit before anything is tested, so it is in
        // edit after activation even when no text had to be filled.
        edita(cps1);
        // The admission record's texts stand in for the open admission form.
        if (campo("AIH20").asString().trimmed().isEmpty() && admissao_) {
            // The history is passed as UTF-8 bytes because the rich-text reader works on stored
            // bytes. A_CID is cleared only together with this copy: when AIH20 already had text,
            // the CID stays as it was.
            campo("AIH20").setValue(TextoRichEdit(admissao_->historico.toUtf8(), true).trimmed());
            if (SwitchCID())
                campo("A_CID").clear();
        }
        // Here a value made of blanks counts as filled, since the column is not trimmed before the
        // test, while AIH20 above is trimmed first. Blank admission results are not copied.
        if (campo("AIH22").asString().isEmpty() && admissao_ && !admissao_->resultados.trimmed().isEmpty())
            campo("AIH22").setValue(admissao_->resultados.trimmed());
        // The opener can lock the diagnosis: the free CID lookup disappears and both CID boxes
        // stop accepting typed text.
        if (admissao_ && admissao_->cidSomenteLeitura) {
            SpeedButton55->hide();
            DBCD1->setDataReadOnly(true);
            DBCD2->setDataReadOnly(true);
        }
    }
}

// ------------------------------------------------------------ tabs and list

void TAihpROC::PageControl1Change()
{
    // Comes first because the queries below and the button states must refer to the attendance of
    // this editor.
    VoltaAoAtendimento();
    if (PageControl1->currentWidget() == TabComplementar) {
        // Close, set the parameter, open: the query has to run again to pick up the attendance and
        // rows saved since the last visit. The tab then starts on the last row of the query. The
        // main tab needs no query here, as it shows Dados.CPS1.
        AIH->close();
        AIH->param(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
        AIH->open();
        AIH->last();
    } else if (PageControl1->currentWidget() == TabLista) {
        ListaAPAC->close();
        ListaAPAC->param(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
        ListaAPAC->open();
    }
    AtualizaBotoes();
}

void TAihpROC::DBGrid2DblClick()
{
    if (!ed::temLinha(*ListaAPAC))
        return;
    // The key is read from the list before AIH is reopened, and serves to find the same request in
    // the other dataset.
    const QVariant indice = ListaAPAC->field(QStringLiteral("INDICE")).value();
    // Without the blocker, switching the tab would signal a change, and PageControl1Change would
    // reopen AIH and jump to its last row, losing the one located here. That is also why the
    // combos and buttons are refreshed by hand at the end.
    const QSignalBlocker b(PageControl1);
    AIH->close();
    AIH->param(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
    AIH->open();
    AIH->locate(QStringLiteral("INDICE"), indice);
    PageControl1->setCurrentWidget(TabComplementar);
    AtualizaCombosComplementar();
    AtualizaBotoes();
}

// ------------------------------------------------------------ combo displays and states

namespace {
namespace WS_UNIDADE {

// Selects the first item whose text starts with the first character of the code, so code "8" picks
// the first item beginning with 8. An empty or unmatched code leaves the selection as it is.
void mostraTipo(QComboBox* combo, const QString& codigo)
{
    for (int i = 0; i < combo->count(); ++i)
        if (!codigo.isEmpty() && combo->itemText(i).startsWith(codigo.left(1))) {
            combo->setCurrentIndex(i);
            return;
        }
}

// Shows the risk label and combo together when the type is exactly "8" or the plan code is 2. With
// type "1" and plan 2 they show; with type "1" and plan 3 both are hidden and the value is not
// read. A null risk leaves the current selection.
void mostraRisco(QLabel* rotulo, QComboBox* combo, const QString& tipo, int codigopla, const db::Field* risco)
{
    const bool mostra = tipo == QLatin1String("8") || codigopla == 2;
    rotulo->setVisible(mostra);
    combo->setVisible(mostra);
    if (!mostra || !risco || risco->isNull())
        return;
    const int r = risco->asInteger();
    // Relies on the order of the combo items: stored 1 selects index 1, 2 selects index 2, and any
    // other number falls back to index 0.
    combo->setCurrentIndex(r == 1 ? 1 : r == 2 ? 2 : 0);
}

}  // namespace WS_UNIDADE
}  // namespace

// The type and risk combos are plain Qt widgets without a dataset binding, so this has to run
// whenever the row or its type changes. Without a row the displays are left alone.
void TAihpROC::AtualizaCombosPrincipal()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!ed::temLinha(cps1))
        return;
    const QString tipo = cps1.field(QStringLiteral("TIPOATEND1")).asString();
    ed::mostraTipo(w_TipoAtend1, tipo);
    ed::mostraRisco(LabelRiscos, w_Riscos, tipo, cps1.field(QStringLiteral("CODIGOPLA")).asInteger(),
                   &cps1.field(QStringLiteral("GESTACAOALTORISCO")));
}

void TAihpROC::AtualizaCombosComplementar()
{
    if (!ed::temLinha(*AIH))
        return;
    const QString tipo = AIH->field(QStringLiteral("NOVOTIPOATEND")).asString();
    ed::mostraTipo(w_TipoAtend2, tipo);
    // The plan is read from the attendance, not from the complementary row. If the attendance has
    // no row, 0 is used, and then only type "8" can bring up the risk combo.
    const int codigopla = ed::temLinha(*dados_.CPS1) ? dados_.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() : 0;
    ed::mostraRisco(LabelRiscos2, w_Riscos2, tipo, codigopla, &AIH->field(QStringLiteral("GESTACAOALTORISCO")));
}

void TAihpROC::AtualizaBotoes()
{
    // The main request is confirmed or cancelled only in Edit, and its print button works only in
    // Browse, so a pending change must be posted or cancelled before printing.
    const db::State principal = dados_.CPS1->state();
    Confirmar1->setEnabled(principal == db::State::Edit);
    NaoConfirmar1->setEnabled(principal == db::State::Edit);
    BotaoAIH->setEnabled(principal == db::State::Browse);
    const db::State s = AIH->state();
    const bool navega = s == db::State::Browse;
    for (QPushButton* b : {Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir})
        b->setEnabled(navega);
    // An insert counts here as well as an edit, because new complementary requests are appended on
    // this tab.
    Confirmar->setEnabled(ed::emEdicao(*AIH));
    NaoConfirmar->setEnabled(ed::emEdicao(*AIH));
    Estado->setText(s == db::State::Insert ? QStringLiteral("Incluindo...")
                    : s == db::State::Edit ? QStringLiteral("Editando...")
                                           : QStringLiteral("Navegando..."));
}

void TAihpROC::comboTipoEscolhido(QComboBox* combo, db::DataSet& alvo, const char* coluna)
{
    if (!alvo.active() || alvo.isEmpty())
        return;
    edita(alvo);
    const QString t = combo->currentText();
    // Only the first character of the item is stored, so an item starting with "8" stores "8"; a
    // blank item stores null. The combos are then refreshed because the new type can show or hide
    // the risk combo.
    alvo.field(QString::fromLatin1(coluna)).setValue(t.isEmpty() ? QVariant() : QVariant(t.left(1)));
    &alvo == AIH ? AtualizaCombosComplementar() : AtualizaCombosPrincipal();
}

void TAihpROC::comboRiscoEscolhido(QComboBox* combo, db::DataSet& alvo)
{
    if (!alvo.active() || alvo.isEmpty())
        return;
    edita(alvo);
    const QString t = combo->currentText();
    // Stores the leading digit of the item, which mostraRisco later turns back into an index. A
    // text that does not start with a digit gives 0, and a blank one writes nothing.
    if (!t.isEmpty())
        alvo.field(QStringLiteral("GESTACAOALTORISCO")).setValue(t.left(1).toInt());
}

// ------------------------------------------------------------ main tab

void TAihpROC::Confirmar1Click()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Must precede the checks and the post, so that they work on the dataset after its controls
    // have been updated.
    ui::DataControl::updateRecords(cps1);
    if (ParametroSim("Procaihobrigatorio") && DBEdit109->text().trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Por favor, preencher o procedimento solicitado"));
        return;
    }
    // The combo is not bound to the column, so its first character is copied by hand. This happens
    // before the CID check: a refusal there leaves the new type in the pending edit, not in the
    // database.
    if (ed::emEdicao(cps1) && !w_TipoAtend1->currentText().trimmed().isEmpty())
        cps1.field(QStringLiteral("TIPOATEND1")).setValue(w_TipoAtend1->currentText().trimmed().left(1));
    if (SwitchCID() && DBCD1->text().trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Por favor preencher o CID para continuar"));
        return;
    }
    db::Field& soldata = cps1.field(QStringLiteral("SOLDATA"));
    const bool exigia = soldata.required;
    // Without the company's CNPJ the request date is required for this post only.
    const bool semCNPJ = dados_.Empresas && ed::temLinha(*dados_.Empresas) &&
                         dados_.Empresas->field(QStringLiteral("CNPJ")).asString().trimmed().isEmpty();
    // The rule can only be tightened here: a field that was already required stays so. A missing
    // company dataset or row does not count as a missing CNPJ.
    soldata.required = exigia || semCNPJ;
    // Restores the earlier setting even when post() throws because the date is missing. With
    // exigia false and no CNPJ, the field is required during the post and optional again
    // afterwards.
    struct Volta {
        db::Field& f;
        bool v;
        ~Volta() { f.required = v; }
    } volta{soldata, exigia};
    if (cps1.state() != db::State::Browse)
        cps1.post();
    AtualizaBotoes();
}

void TAihpROC::NaoConfirmar1Click()
{
    if (!ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Warning))
        return;
    // Cancelling brings back the stored values, but the unbound combos do not follow by
    // themselves, hence the refresh after it.
    dados_.CPS1->cancel();
    AtualizaCombosPrincipal();
    AtualizaBotoes();
}

// ------------------------------------------------------------ complementary tab

void TAihpROC::IncluirClick()
{
    // The dataset may still be closed if the tab was not loaded, and the attendance parameter must
    // be set before it opens.
    if (!AIH->active()) {
        AIH->param(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
        AIH->open();
    }
    AIH->append();
    db::DataSet& cps1 = *dados_.CPS1;
    // A new complementary request starts with the three texts of the main one, taken from the
    // current CPS1 row including unposted changes. Passing value() keeps a null text null. The
    // copies are independent afterwards.
    const std::pair<const char*, const char*> textos[] = {{"QUEIXA", "AIH20"}, {"CONDICOES", "AIH21"},
                                                          {"DIAGNOSTICO", "AIH22"}};
    for (const auto& [destino, origem] : textos)
        AIH->field(QString::fromLatin1(destino)).setValue(cps1.field(QString::fromLatin1(origem)).value());
    DBEdit2->setFocus();
    AtualizaCombosComplementar();
}

void TAihpROC::AlterarClick()
{
    if (ed::temLinha(*AIH))
        AIH->edit();
}

void TAihpROC::ExcluirClick()
{
    if (!ed::temLinha(*AIH))
        return;
    if (ui::Dialogs::ask(QStringLiteral("Excluir AIH Complementar?")))
        AIH->remove();
}

// Only the procedure is checked on this tab, and only if the parameter asks for it. A refusal
// leaves the row in edit or insert; outside those states there is nothing to post.
void TAihpROC::ConfirmarClick()
{
    ui::DataControl::updateRecords(*AIH);
    if (ParametroSim("Procaihobrigatorio") && DBEdit2->text().trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Por favor, preencher o procedimento solicitado"));
        return;
    }
    if (ed::emEdicao(*AIH))
        AIH->post();
}

// Cancels without asking, while the main tab asks first. For a request being inserted this
// discards the new row.
void TAihpROC::NaoConfirmarClick()
{
    if (ed::emEdicao(*AIH))
        AIH->cancel();
}

// ------------------------------------------------------------ change handlers

int TAihpROC::linksCID(const QString& procedimento, int maximo) const
{
    db::Statement s(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    // FIRST sits inside the counted query, so the result is the number of links capped at maximo:
    // 5 links give 5 with maximo 200 and 1 with maximo 1. Links whose CID is not in the CID table
    // drop out through the join.
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 DISTINCT P.CID10, C.DESCR FROM CIDPROC P "
                            "JOIN CID C ON (C.CID10 = P.CID10) WHERE P.CODIGOAMB = :CODIGOAMB ORDER BY C.DESCR)")
                 .arg(maximo));
    // Skips the first two characters and takes the next eight: "0123456789" becomes "23456789".
    // CIDPROC must hold its codes in this shorter form to match, and buscaCIDProcedimento cuts the
    // code in the same way.
    s.param(QStringLiteral("CODIGOAMB")).setValue(procedimento.mid(2, 8));
    s.execute();
    const int n = s.next() ? s.value(0).toInt() : 0;
    s.close();
    return n;
}

void TAihpROC::DBEdit109Change()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!ed::temLinha(cps1))
        return;
    const QString procedimento = DBEdit109->text().trimmed();
    if (procedimento.isEmpty()) {
        // The column is cleared only if an edit is already open, so showing a row without a
        // procedure does not start one. The box itself is emptied in either case.
        if (!DBCD1->text().isEmpty() && ed::emEdicao(cps1))
            cps1.field(QStringLiteral("A_CID")).clear();
        DBCD1->clear();
        return;
    }
    // When the procedure has linked CIDs the free CID lookup is hidden, which leaves the lookup
    // restricted to the procedure; with no links it is shown. Only zero or non-zero matters here,
    // not the exact count.
    if (ParametroSim("CIDPROCAIH"))
        SpeedButton55->setVisible(linksCID(procedimento, 200) == 0);
}

// Mirrors DBEdit109Change for the complementary row and its CID column. The limit of 1 is enough,
// as the count serves only to tell whether a link exists.
void TAihpROC::DBEdit2Change()
{
    if (!ed::temLinha(*AIH))
        return;
    const QString procedimento = DBEdit2->text().trimmed();
    if (procedimento.isEmpty()) {
        if (!DBEdit3->text().isEmpty() && ed::emEdicao(*AIH))
            AIH->field(QStringLiteral("CID")).clear();
        DBEdit3->clear();
        return;
    }
    if (ParametroSim("CIDPROCAIH"))
        SpeedButton2->setVisible(linksCID(procedimento, 1) == 0);
}

// ------------------------------------------------------------ lookups

void TAihpROC::ligaBuscas()
{
    db::DataSet* cps1 = dados_.CPS1;
    // Every lookup goes through this wrapper, which puts CPS1 back on the attendance before the
    // action writes to it. The action is captured by value because it must outlive this method.
    const auto liga = [this](QPushButton* b, std::function<void()> acao) {
        ui::connect(b, &QPushButton::clicked, this, [this, acao] {
            VoltaAoAtendimento();
            acao();
        });
    };
    liga(SBPrincipal, [this, cps1] { buscaProcedimento(*cps1, "SOLICITADO1"); });
    liga(SpeedButton13, [this, cps1] { buscaProcedimento(*cps1, "MUDANCACODIGO"); });
    liga(SpeedButton1, [this] { buscaProcedimento(*AIH, "PROCEDIMENTO"); });
    liga(SpeedButton17, [this] { buscaProcedimento(*AIH, "MUDANCACODIGO"); });
    liga(SpeedButton55, [this, cps1] { buscaCID(*cps1, "A_CID", true); });
    liga(SpeedButton7, [this, cps1] { buscaCID(*cps1, "CID1", true); });
    liga(SpeedButton14, [this, cps1] { buscaCID(*cps1, "CIDMUDANCA", true); });
    // Passing false delays the edit until a CID has been chosen, so closing this dialog without a
    // choice leaves the row in its earlier state.
    liga(SpeedButton2, [this] { buscaCID(*AIH, "CID", false); });
    // CID2 is a column of CPS1 although its three lookup buttons sit on the complementary tab, so
    // they put the attendance into edit and not the AIH row.
    liga(SpeedButton10, [this, cps1] { buscaCID(*cps1, "CID2", true); });
    liga(SpeedButton18, [this] { buscaCID(*AIH, "CIDMUDANCA", true); });
    // The last argument also offers the ANS import. It is true only for A_CID and CID1, the two
    // columns that importaANS can search by.
    liga(SpeedButton56, [this, cps1] { buscaCIDPaciente(*cps1, "A_CID", true); });
    liga(SpeedButton8, [this, cps1] { buscaCIDPaciente(*cps1, "CID1", true); });
    liga(SpeedButton15, [this, cps1] { buscaCIDPaciente(*cps1, "CIDMUDANCA", false); });
    liga(SpeedButton3, [this] { buscaCIDPaciente(*AIH, "CID", false); });
    liga(SpeedButton11, [this, cps1] { buscaCIDPaciente(*cps1, "CID2", false); });
    liga(SpeedButton19, [this] { buscaCIDPaciente(*AIH, "CIDMUDANCA", false); });
    // Both helpers run at click time, so the lookup uses the procedure of the row then current.
    // Without a complementary row the second gives an empty code.
    const auto doPrincipal = [cps1] { return cps1->field(QStringLiteral("SOLICITADO1")).asString(); };
    const auto doComplementar = [this] { return ed::temLinha(*AIH) ? AIH->field(QStringLiteral("PROCEDIMENTO")).asString() : QString(); };
    liga(SB_PesqCidProc, [=, this] { buscaCIDProcedimento(*cps1, "A_CID", doPrincipal()); });
    liga(SpeedButton9, [=, this] { buscaCIDProcedimento(*cps1, "CID1", doPrincipal()); });
    liga(SpeedButton16, [=, this] { buscaCIDProcedimento(*cps1, "CIDMUDANCA", doPrincipal()); });
    liga(SpeedButton4, [=, this] { buscaCIDProcedimento(*AIH, "CID", doComplementar()); });
    liga(SpeedButton12, [=, this] { buscaCIDProcedimento(*cps1, "CID2", doComplementar()); });
    liga(SpeedButton20, [=, this] { buscaCIDProcedimento(*AIH, "CIDMUDANCA", doComplementar()); });
    liga(SpeedButton5, [this] { buscaProcedimentoDoCID(true); });
    liga(SpeedButton6, [this] { buscaProcedimentoDoCID(false); });
}

void TAihpROC::buscaProcedimento(db::DataSet& alvo, const char* coluna)
{
    if (!alvo.active() || alvo.isEmpty())
        return;
    // The picker runs before the dataset is touched, so giving up the choice does not leave an
    // edit open.
    const std::optional<QString> codigo = EscolheProcedimentoSUS();
    if (!codigo)
        return;
    edita(alvo);
    alvo.field(QString::fromLatin1(coluna)).setValue(*codigo);
}

void TAihpROC::buscaCID(db::DataSet& alvo, const char* coluna, bool editaAntes)
{
    if (!alvo.active() || alvo.isEmpty())
        return;
    // With editaAntes the row is in edit while the dialog is open and stays so if no CID is
    // chosen. The second edita() below covers the other case and does nothing when the edit is
    // already open.
    if (editaAntes)
        edita(alvo);
    if (!ConsultaCID)
        CriaConsultaCID();
    ConsultaCID->usuario = QString::number(dados_.UsuarioLogado());
    if (ConsultaCID->ShowCid10() != 1)
        return;
    const QString cid = ConsultaCID->CID10();
    edita(alvo);
    alvo.field(QString::fromLatin1(coluna)).setValue(cid);
}

void TAihpROC::buscaCIDPaciente(db::DataSet& alvo, const char* coluna, bool importa)
{
    // The patient list comes from a hook that may be unset, and then the button does nothing. The
    // patient is taken from CPS1 even when the target is the AIH row.
    const auto& lista = Ganchos_CPSMed().ListaCIDPaciente;
    if (!lista || !alvo.active() || alvo.isEmpty())
        return;
    const std::optional<QString> cid = lista(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asInteger());
    if (!cid)
        return;
    edita(alvo);
    alvo.field(QString::fromLatin1(coluna)).setValue(*cid);
    // Must follow the assignment: importaANS searches with the CID that it reads back from this
    // column of CPS1.
    if (importa)
        importaANS(coluna);
}

void TAihpROC::buscaCIDProcedimento(db::DataSet& alvo, const char* coluna, const QString& procedimento)
{
    if (!alvo.active() || alvo.isEmpty())
        return;
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("CID10Proc"));
    Consulta->CodigoAMB = procedimento.mid(2, 8);
    if (Consulta->ShowCid10Proc() != 1)
        return;
    const QString cid = Consulta->CID10Proc();
    edita(alvo);
    alvo.field(QString::fromLatin1(coluna)).setValue(cid);
}

void TAihpROC::buscaProcedimentoDoCID(bool principal)
{
    // Works from the text in the box, so a CID that is typed but not yet saved can be searched.
    const QString cid = (principal ? DBCD1 : DBEdit3)->text().trimmed();
    if (cid.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Informe o cid para continuar"));
        return;
    }
    db::DataSet& alvo = principal ? *dados_.CPS1 : *AIH;
    if (!alvo.active() || alvo.isEmpty())
        return;
    // Created on first use, owned by this editor as its parent and reused afterwards. The CID and
    // the origin are therefore set again before each run.
    if (!cidproc_)
        cidproc_ = new TCIDPROC(dados_, this);
    cidproc_->novocidproc = cid;
    cidproc_->veiodeonde = principal ? QStringLiteral("P") : QStringLiteral("C");
    // An accepted dialog without a procedure is treated like a cancelled one.
    if (ui::Modal::exec(*cidproc_) != QDialog::Accepted || cidproc_->Procedimento.isEmpty())
        return;
    // The edit is opened on the dataset chosen by `principal`, while the write follows
    // ParaAIHPrincipal(). The two must agree, which depends on the origin "P" or "C" set above.
    edita(alvo);
    // The dialog's origin says where its choice goes: the main or the complementary request.
    if (cidproc_->ParaAIHPrincipal())
        dados_.CPS1->field(QStringLiteral("SOLICITADO1")).setValue(cidproc_->Procedimento);
    else
        AIH->field(QStringLiteral("PROCEDIMENTO")).setValue(cidproc_->Procedimento);
}

// Fills the four ANS columns from an earlier attendance of the same patient with the same CID. The
// user is asked only if at least one of them is blank, and nothing changes when no attendance
// matches.
void TAihpROC::importaANS(const char* coluna)
{
    db::DataSet& cps1 = *dados_.CPS1;
    static const char* const ans[] = {"TIPODOENCA", "INDICAACIDENTE", "TEMPODOENCA", "TEMPODOENCAUND"};
    bool todos = true;
    for (const char* c : ans)
        todos = todos && !cps1.field(QString::fromLatin1(c)).asString().trimmed().isEmpty();
    if (todos)
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja importar as informações da ANS do atendimento anterior"), ui::Warning))
        return;
    db::Statement s(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    // The column is one of two fixed names, never a typed value.
    const QString col = QLatin1String(coluna) == QLatin1String("CID1") ? QStringLiteral("CID1") : QStringLiteral("A_CID");
    // Takes the matching attendance with the latest A_DATAFAT, leaving out the current one and
    // those without TIPODOENCA.
    s.setSql(QStringLiteral("SELECT FIRST 1 TIPODOENCA, INDICAACIDENTE, TEMPODOENCA, TEMPODOENCAUND FROM CPS1 "
                            "WHERE CODIGOPAC = :CODIGOPAC AND CODIGOCPS <> :CODIGOCPS AND %1 = :CID "
                            "AND TIPODOENCA IS NOT NULL ORDER BY A_DATAFAT DESC")
                 .arg(col));
    s.param(QStringLiteral("CODIGOPAC")).setValue(cps1.field(QStringLiteral("CODIGOPAC")).value());
    s.param(QStringLiteral("CODIGOCPS")).setValue(cps1.field(QStringLiteral("CODIGOCPS")).value());
    s.param(QStringLiteral("CID")).setValue(cps1.field(col).value());
    s.execute();
    if (!s.next())
        return;
    // The values are copied out before the statement is closed and the row goes into edit.
    QVariantList valores;
    for (int i = 0; i < 4; ++i)
        valores << s.value(i);
    s.close();
    edita(cps1);
    // A null in the earlier attendance keeps the current value; a non-null one replaces it, even
    // if that column was already filled. Index 2 is TEMPODOENCA, which is written as an integer.
    for (int i = 0; i < 4; ++i)
        if (!valores[i].isNull())
            cps1.field(QString::fromLatin1(ans[i])).setValue(i == 2 ? QVariant(valores[i].toInt()) : valores[i]);
}
