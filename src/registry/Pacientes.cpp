// The registry's life: creation in its order, activation, the keys, the window inside
// the main window and the opening protocol of the callers.
#include "registry/Pacientes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/xAcessos.h"
#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "platform/ui/Background.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"
#include "registry/PacientesEndereco.h"
#include "registry/PacientesListas.h"
#include "registry/xConsultaListaPac.h"

// The one open registry, or null. AbreCad_Pacientes sets it; closeEvent, the destructor and
// DestroiCad_Pacientes clear it.
TCad_Pacientes* Cad_Pacientes = nullptr;

// Returns the slot itself, so the program assigns its function through the reference. While the
// slot is empty AbreCad_Pacientes opens the form as a window of its own.
std::function<QMdiArea*()>& AreaCadastroPaciente()
{
    static std::function<QMdiArea*()> area;
    return area;
}

// Also an assignable slot that starts empty. Test it before calling, since an empty std::function
// throws.
std::function<void()>& MandaWhatsappPaciente()
{
    static std::function<void()> envia;
    return envia;
}

namespace {
namespace WS_UNIDADE {

db::DataSet* lista(QObject* dono, const char* nome, const QStringList& linhas)
{
    return DataSetFatura(*Dados, dono, nome, linhas);
}

// The source belongs to dono, which frees it; nobody deletes it by hand.
db::DataSource* fonte(QObject* dono, db::DataSet* ds)
{
    return new db::DataSource(ds, dono);
}

}  // namespace WS_UNIDADE
}  // namespace

QColor TCad_Pacientes::CorCampo()
{
    return QColor(0xE2, 0xE2, 0xC5);   // 12968674 in the Windows order $00BBGGRR
}

QColor TCad_Pacientes::CorFocado()
{
    // 16248543 is $F7EEDF. Red is the lowest byte there, so DF comes first here and F7 last.
    return QColor(0xDF, 0xEE, 0xF7);   // 16248543
}

// Dados must exist before this runs, as criaDataSets uses it untested. The order matters:
// FormCreate opens the datasets and sets up the widgets that the earlier steps create.
TCad_Pacientes::TCad_Pacientes(QWidget* parent) : QWidget(parent)
{
    criaDataSets();
    criaTela();
    ligaEventos();
    ui::guarded([this] { FormCreate(); });
}

TCad_Pacientes::~TCad_Pacientes()
{
    // A closed form is destroyed later, and by then a new one may have been opened. The test keeps
    // the old form from clearing the pointer to the new one.
    if (Cad_Pacientes == this)
        Cad_Pacientes = nullptr;
}

void TCad_Pacientes::criaDataSets()
{
    namespace d = WS_UNIDADE;
    DataSource = new db::DataSource(nullptr, this);
    DataSource->setObjectName(QStringLiteral("DataSource"));
    DataSource->setDataSet(Dados->Paciente);
    // Once per patient dataset: the registry's changes ask the program's rights.
    db::DataSet& paciente = *Dados->Paciente;
    // The mark is a property of the dataset, which outlives this form. Without it each reopening
    // would chain the three handlers once more.
    if (!paciente.property("DireitosCadastroPacientes").toBool()) {
        paciente.setProperty("DireitosCadastroPacientes", true);
        // The right is demanded only while a registry action is running (emCurso above 0); other
        // changes to the shared dataset are not asked here. The handler captures only the right,
        // not the form, so it stays valid after the form is gone.
        const auto exige = [](Direito direito) {
            return [direito](db::DataSet&) {
                if (AcaoDoCadastro::emCurso > 0)
                    ExigeDireito(QStringLiteral("Pacientes"), direito);
            };
        };
        TDados::Encadeia(paciente.beforeInsert, exige(Direito::Incluir));
        TDados::Encadeia(paciente.beforeEdit, exige(Direito::Alterar));
        TDados::Encadeia(paciente.beforeDelete, exige(Direito::Excluir));
    }

    ConvPlano = d::lista(this, "ConvPlano",
                         {QStringLiteral("SELECT CODIGO, DESCRICAO, OBSERVACAO FROM CONVPLANO"),
                          QStringLiteral("WHERE CONVENIO = :CONVENIO"), QStringLiteral("ORDER BY DESCRICAO")});
    // The plan follows the main data module's plan list, as its detail.
    ConvPlano->setMasterSource(Dados->xConvenio);
    // INDICE puts one "0" before codes below 100 and leaves the others alone: 10 becomes "010", 5
    // becomes "05" and 105 stays "105".
    Nacionalidade = d::lista(
        this, "Nacionalidade",
        {QStringLiteral("SELECT CASE WHEN CODIGO < 100 THEN '0' || CAST(CODIGO AS VARCHAR(10))"),
         QStringLiteral("  ELSE CAST(CODIGO AS VARCHAR(10)) END AS INDICE, CODIGO, NOME FROM NACIONALIDADE"),
         QStringLiteral("ORDER BY NOME")});
    Posto = d::lista(this, "Posto", {QStringLiteral("SELECT COD, DESCR, CONTRIBUICAO FROM POSTO ORDER BY DESCR")});
    OML = d::lista(this, "OML", {QStringLiteral("SELECT CODIGO, NOME FROM OML ORDER BY NOME")});
    Situacao = d::lista(this, "Situacao", {QStringLiteral("SELECT CODIGO, NOME FROM SITUACAO2 ORDER BY NOME")});
    Parentesco = d::lista(this, "Parentesco", {QStringLiteral("SELECT CODIGO, NOME FROM PARENTESCO ORDER BY NOME")});
    xConvPlano = d::fonte(this, ConvPlano);
    xNacionalidade = d::fonte(this, Nacionalidade);
    xPosto = d::fonte(this, Posto);
    xOML = d::fonte(this, OML);
    xSituacao = d::fonte(this, Situacao);
    xParentesco = d::fonte(this, Parentesco);
}

bool TCad_Pacientes::militar() const
{
    return tipoEmpresa() == QLatin1String("4");
}

// Empty when the company dataset is closed, has no row or lacks the column. Callers then take the
// ordinary path: militar() is false and aplicaTipoEmpresa treats the company as not public.
QString TCad_Pacientes::tipoEmpresa() const
{
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    if (!e || !e->active() || e->isEmpty())
        return {};
    const db::Field* f = e->findField(QStringLiteral("TIPOEMPRESA"));
    return f ? f->asString().trimmed() : QString();
}

// True for a new record as well as a changed one; incluindo() tells the two apart.
bool TCad_Pacientes::editando() const
{
    const db::DataSet* p = Dados ? Dados->Paciente : nullptr;
    return p && (p->state() == db::State::Edit || p->state() == db::State::Insert);
}

bool TCad_Pacientes::incluindo() const
{
    const db::DataSet* p = Dados ? Dados->Paciente : nullptr;
    return p && p->state() == db::State::Insert;
}

// Several steps depend on earlier ones: the choice of group must precede aplicaTipoEmpresa, which
// may hide that group again, and the two DataSource handlers are called by hand at the end, once
// rights, lists and the patient are in place.
void TCad_Pacientes::FormCreate()
{
    namespace d = WS_UNIDADE;
    // 1. Colours of the title bars.
    if (Dados) {
        // These panels are looked up by object name, so any of them can come back null and is then
        // skipped.
        for (QWidget* w : {static_cast<QWidget*>(PanelTopo), findChild<QWidget*>(QStringLiteral("PanelDocumentos")),
                           findChild<QWidget*>(QStringLiteral("PanelServicos")),
                           findChild<QWidget*>(QStringLiteral("PanelAlertas"))}) {
            if (w)
                ui::paintBackground(w, Dados->CorTitulo);
        }
        const QString tituloGrupo =
            QStringLiteral("QGroupBox::title { background-color: %1; }").arg(Dados->CorDBGrid.name());
        for (QGroupBox* g : {Grupo1, Grupo2, Grupo3, GrupoOutros, GrupoMilitar, GroupBox1})
            if (g)
                g->setStyleSheet(tituloGrupo);
        const QString tituloGrade =
            QStringLiteral("QHeaderView::section { background-color: %1; }").arg(Dados->CorDBGridTit.name());
        for (QTableView* grade : findChildren<QTableView*>())
            grade->setStyleSheet(tituloGrade);
    }
    // 2. The card-issuing operator's member card and emission date.
    const bool operadora = OperadoraDeCartao();
    LabelEmissaoCartao->setVisible(operadora);
    w_EmissaoCartao->setVisible(operadora);

    EnderecoCEP = ValorParametro("EnderecoCEP");
    // With the parameter at "S" the state and the city cannot be changed by hand.
    w_UF->setEnabled(EnderecoCEP != QLatin1String("S"));
    w_Cidade->setEnabled(EnderecoCEP != QLatin1String("S"));
    OcultaFichaClinicaCadPac = ValorParametro("OcultaFichaClinicaCadPac") == QLatin1String("S");

    // 4. The fingerprint reader (its form is the photo and documents' concern).
    xLeitor = (!ValorParametro("LeitorBiométrico").isEmpty() && IniUser &&
               IniUser->readString(QStringLiteral("main"), QStringLiteral("leitordigital")) == QLatin1String("S"))
                  ? QStringLiteral("S")
                  : QStringLiteral("N");
    // The reader needs both a filled LeitorBiométrico parameter and leitordigital "S" in the
    // user's ini file. xLeitor also decides whether Scroll Lock does anything in keyPressEvent.
    sbDigital->setVisible(xLeitor == QLatin1String("S"));
    xMudaCorPacDesat = ValorParametro("MudaCorPacDesat");

    // 5 and 6. Rights.
    xblq = VerificaAcesso(QStringLiteral("Bloquear Dados Fixo do Paciente"), 0, 0, 0, QStringLiteral("P"));
    // Without access to the program the user only consults.
    const DireitosPrograma direitos = DireitosDoPrograma(QStringLiteral("Pacientes"));
    PacPodeIncluir = direitos.incluir;
    PacPodeAlterar = direitos.alterar;
    PacPodeExcluir = direitos.excluir;
    // Typing into a box starts an edit only for a user who may change patients.
    DataSource->autoEdit = PacPodeAlterar;

    // 7. Which group of further information.
    PanelCadastradoEm->hide();
    const bool mostraProntuario = ValorParametro("MostrarProntuarioAntigo") == QLatin1String("S");
    LabelProntuario->setVisible(mostraProntuario);
    DBEdit7->setVisible(mostraProntuario);
    BuscaProntuario->setVisible(mostraProntuario);
    // Just one of the two groups is shown. The rank, OML and situation lists are opened only for
    // the military type, so elsewhere do not count on their having rows.
    if (!militar()) {
        GrupoOutros->show();
        GrupoMilitar->hide();
    } else {
        LabelMatricula->setText(QStringLiteral("NIP"));
        GrupoMilitar->show();
        GrupoOutros->hide();
        for (QWidget* w : {static_cast<QWidget*>(w_RGOrgao), static_cast<QWidget*>(LabelRGOrgao),
                           static_cast<QWidget*>(w_Segurado), static_cast<QWidget*>(LabelTitular),
                           static_cast<QWidget*>(DBComboBox25), static_cast<QWidget*>(LabelRGUF)})
            w->hide();
        LabelConvenio->setText(QStringLiteral("Mod. Atendim."));
        Posto->open();
        OML->open();
        Situacao->open();
    }
    Parentesco->open();

    // 8. The installation's button pictures, where it keeps them.
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w_Etiqueta, w_Etiqueta2, BitBtn5})
        FiguraDoBotao(b, QStringLiteral("maquinaescrever.bmp"));
    FiguraDoBotao(w_Envelope, QStringLiteral("envelope.bmp"));
    FiguraDoBotao(BotaoSenha, QStringLiteral("print1.bmp"));
    FiguraDoBotao(BitBtn7, QStringLiteral("impcartao.bmp"));

    xColor = QColor(0xF0, 0xB7, 0xBC);   // 12367856, a light pink
    Nacionalidade->open();

    // 11. The newest patient.
    MostraUltimoPaciente();

    carregaEstados();

    ConvPlano->open();

    // Must follow the group choice above: for types "0" and "3" it can replace GrupoOutros with
    // PanelCadastradoEm, and showing the group afterwards would undo that.
    aplicaTipoEmpresa();
    PageControl4->setCurrentIndex(0);
    if (ValorParametro("Acumpuntura") == QLatin1String("S"))
        LabelApelido->setText(QStringLiteral("Indicação"));
    // The field belongs to the shared patient dataset, so the obligation also holds for code that
    // saves patients outside this form.
    if (db::Field* f = Dados->Paciente->findField(QStringLiteral("DATAEXPEDICAO")))
        f->required = ValorParametro("DataExpedicaoObrigatoria") == QLatin1String("S");

    PageControl1->setCurrentWidget(Tela1);
    DataSourceStateChange();
    DataSourceDataChange();
}

bool TCad_Pacientes::OperadoraDeCartao()
{
    // Blanks and case do not matter: " s " counts as yes. Most parameters in this unit are
    // compared with "S" exactly.
    return ValorParametro("EmiteCartaoOperadora").trimmed().toUpper() == QLatin1String("S");
}

bool TCad_Pacientes::CNPJConfigurado(const QString& chave)
{
    if (!IniConfig || !Dados || !Dados->Empresas || !Dados->Empresas->active() || Dados->Empresas->isEmpty())
        return false;
    const QString cnpj = IniConfig->readString(QStringLiteral("paciente"), chave).trimmed();
    const db::Field* f = Dados->Empresas->findField(QStringLiteral("CNPJ"));
    // The comparison is of text, so both sides need the same punctuation: "12.345" does not match
    // "12345". A blank setting never matches, even if the company's CNPJ is blank too.
    return !cnpj.isEmpty() && f && f->asString().trimmed() == cnpj;
}

void TCad_Pacientes::aplicaTipoEmpresa()
{
    const QString tipo = tipoEmpresa();
    // Types "0" and "3" show the family grant and area fields and get the numbered colour list;
    // the rest, an unknown type included, leave through the early return below.
    const bool publico = tipo == QLatin1String("0") || tipo == QLatin1String("3");
    for (QWidget* w : {static_cast<QWidget*>(w_bolsafamilia), static_cast<QWidget*>(LabelBolsa),
                       static_cast<QWidget*>(w_Area), static_cast<QWidget*>(LabelArea),
                       static_cast<QWidget*>(w_MicroArea), static_cast<QWidget*>(LabelMicroArea)})
        w->setVisible(publico);
    if (!publico) {
        w_Cor->setItems({QStringLiteral(" "), QStringLiteral("PARDO"), QStringLiteral("BRANCO"), QStringLiteral("NEGRO"),
                         QStringLiteral("AMARELA"), QStringLiteral("INDIGENA")});
        return;
    }
    QString oculta;
    BuscaParametro(QStringLiteral("NaoExibirOutrasInformacoes"), oculta);
    if (oculta == QLatin1String("S")) {
        GrupoOutros->hide();
        PanelCadastradoEm->show();
    }
    w_Cor->setItems({QStringLiteral("1-BRANCA"), QStringLiteral("2-PRETA"), QStringLiteral("3-PARDA"),
                     QStringLiteral("4-AMARELA"), QStringLiteral("5-INDIGENA"), QStringLiteral("PARDO"),
                     QStringLiteral("BRANCO"), QStringLiteral("NEGRO")});
    LabelTitular->setText(QStringLiteral("Responsável"));
}

void TCad_Pacientes::carregaEstados()
{
    // The two boxes hold different texts for the same state: the address gets "SP - " and the
    // name, the identity document just "SP". Rows come sorted by abbreviation, and the extra entry
    // for other issuers goes last.
    QStringList uf, rguf;
    db::DataSet estados(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    estados.sql().setLines({QStringLiteral("SELECT UFSIGLA, UFNOME FROM CADUF ORDER BY UFSIGLA")});
    estados.open();
    for (; !estados.eof(); estados.next()) {
        const QString sigla = estados.field(QStringLiteral("UFSIGLA")).asString();
        uf << sigla + QStringLiteral(" - ") + estados.field(QStringLiteral("UFNOME")).asString();
        rguf << sigla;
    }
    rguf << QStringLiteral("OT OUTROS");
    w_UF->setItems(uf);
    DBComboBox25->setItems(rguf);
}

void TCad_Pacientes::FormActivate()
{
    // Changing page, closing a dataset or moving the focus below can bring another activation
    // while this one runs; the flag stops it. The scope guard resets the flag even when an
    // exception leaves the method, otherwise the form would never activate again.
    if (ativando_ || !Dados)
        return;
    ativando_ = true;
    const auto fim = qScopeGuard([this] { ativando_ = false; });
    db::DataSet& p = *Dados->Paciente;
    // Moves the plan list to the shown patient's plan; with no patient or a closed list there is
    // nothing to look for.
    if (p.active() && !p.isEmpty() && Dados->Convenio && Dados->Convenio->active())
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), p.field(QStringLiteral("CONVENIO")).value());
    // Happens once, as TabFichaClinica is null afterwards. The page is taken out of the map and of
    // subPaginaAnterior_ before it is deleted, and the pointers to its controls are cleared after,
    // so that nothing is left pointing at freed widgets. Code using those controls must accept
    // null.
    if (OcultaFichaClinicaCadPac && TabFichaClinica) {
        listasDaSubPagina_.remove(TabFichaClinica);
        if (subPaginaAnterior_ == TabFichaClinica)
            subPaginaAnterior_ = nullptr;
        CPSAMEV->close();
        delete TabFichaClinica;
        TabFichaClinica = nullptr;
        FichaEvolucao = FichaAnamnese = nullptr;
        FichaProfissional = nullptr;
        FichaPrimeiro = FichaAnterior = FichaProximo = FichaUltimo = nullptr;
    }
    PageControl1->setCurrentWidget(Tela1);
    UltimoEndereco = {};
    if (StatusInclusao() == QLatin1String("Cad_CPSIncluir"))
        w_Nome->setFocus();
}

bool TCad_Pacientes::event(QEvent* e)
{
    // Opening the form can bring both events, and each later return to the window brings one, so
    // FormActivate must bear being repeated. It also takes the user back to the first page each
    // time.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        ui::guarded([this] { FormActivate(); });
    return QWidget::event(e);
}

void TCad_Pacientes::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Closing frees the form; a later caller creates it again.
    if (Cad_Pacientes == this)
        Cad_Pacientes = nullptr;
    // Deletion waits for the event loop because this handler is still running on the object. The
    // pointer was cleared above, so a caller arriving in between creates a new form instead of
    // getting the dying one. Inside the main window the subwindow is deleted and takes the form,
    // its child, with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->deleteLater();
    else
        deleteLater();
}

// True means the key is used up, which is not the same as an action having run: Esc, Ctrl+N and
// Ctrl+E are consumed even when their button is disabled.
bool TCad_Pacientes::teclaDeComando(const QKeyEvent* e)
{
    if (!Dados)
        return false;
    const bool navegando = Dados->Paciente->state() == db::State::Browse;
    // Qt marks keys of the numeric pad with KeypadModifier. Without removing it, Ctrl with a pad
    // arrow would fail the exact comparison with ControlModifier below.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        if (NaoConfirmar->isEnabled())
            ui::guarded([this] { ActCancelar(); });
        return true;
    }
    if (mods != Qt::ControlModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_N:
        if (Incluir->isEnabled())
            ui::guarded([this] { ActIncluir(); });
        return true;
    case Qt::Key_E:
        if (Alterar->isEnabled())
            ui::guarded([this] { ActEditar(); });
        return true;
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up: {
        // While a record is being edited the arrows are handed back, so Ctrl+Left can still move
        // by word in a text box.
        if (!navegando)
            return false;
        // Navega takes the direction as a number: down 1, left 2, right 3, up 4. Ctrl+Right
        // therefore calls Navega(3).
        const int tag = e->key() == Qt::Key_Down ? 1 : e->key() == Qt::Key_Left ? 2 : e->key() == Qt::Key_Right ? 3 : 4;
        ui::guarded([this, tag] { Navega(tag); });
        return true;
    }
    default: return false;
    }
}

void TCad_Pacientes::keyPressEvent(QKeyEvent* e)
{
    // Command keys are tried first. The function keys after them are matched without looking at
    // modifiers, so Ctrl+F3 also searches by name.
    if (teclaDeComando(e)) {
        e->accept();
        return;
    }
    const bool navegando = Dados && Dados->Paciente->state() == db::State::Browse;
    // The searches and the audit run only while browsing, but their keys are consumed in any
    // state, so nothing else reacts to F3, F6 or F12 during an edit.
    const bool tratado = [&] {
        switch (e->key()) {
        case Qt::Key_F7: PageControl1->setCurrentWidget(Tela1); return true;
        case Qt::Key_F8: PageControl1->setCurrentWidget(Tela2); return true;
        case Qt::Key_F9: PageControl1->setCurrentWidget(Imagens); return true;
        case Qt::Key_ScrollLock:
            if (xLeitor == QLatin1String("S"))
                ui::guarded([this] { IdentificaPorDigital(); });
            return true;
        case Qt::Key_F6:
            if (navegando)
                ui::guarded([this] {
                    // isVisible also requires the box's parents to be showing. F6 thus searches by
                    // code both when FormCreate hid the old record number and when the box sits on
                    // a page not in view.
                    if (DBEdit7->isVisible())
                        BuscaPor(1);
                    else
                        BuscaPorCodigo();
                });
            return true;
        case Qt::Key_F3:
            if (navegando)
                ui::guarded([this] { BuscaPeloNome(); });
            return true;
        case Qt::Key_F12:
            if (navegando)
                ui::guarded([this] { AuditoriaClick(); });
            return true;
        default: return false;
        }
    }();
    if (tratado) {
        e->accept();
        return;
    }
    // Any combination containing Ctrl will do here, Ctrl+Shift+G included, unlike teclaDeComando,
    // which wants Ctrl alone.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_G) {
        if (Confirmar->isEnabled())
            ui::guarded([this] { ActGravar(); });
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

QMdiSubWindow* TCad_Pacientes::janela() const
{
    // Null when the form was opened without an MDI area; callers then handle the form itself.
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

// Returns the open registry, creating it if needed, or null when there is no Dados. The form is
// returned even if the request could not be carried out, so a non-null result does not prove that
// an edit or insertion began.
TCad_Pacientes* AbreCad_Pacientes(const PedidoCadastroPaciente& pedido)
{
    if (!Dados)
        return nullptr;
    QMdiArea* area = AreaCadastroPaciente() ? AreaCadastroPaciente()() : nullptr;
    // The area matters only at creation; a form already open stays in the window it has.
    if (!Cad_Pacientes) {
        Cad_Pacientes = new TCad_Pacientes;
        if (area) {
            QMdiSubWindow* janela = area->addSubWindow(Cad_Pacientes);
            janela->setObjectName(QStringLiteral("Cad_Pacientes"));
            janela->setWindowTitle(Cad_Pacientes->windowTitle());
            janela->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    TCad_Pacientes* f = Cad_Pacientes;
    if (QMdiSubWindow* janela = f->janela()) {
        janela->showMaximized();
        if (janela->mdiArea())
            janela->mdiArea()->setActiveSubWindow(janela);
    } else {
        f->showMaximized();
    }
    ui::guarded([&] {
        // The patient is fixed before any edit starts, so the edit falls on the requested record.
        // A code of 0 or less keeps the current patient.
        if (pedido.codigopac > 0)
            Dados->FixaPaciente(QString::number(pedido.codigopac));
        // Null and empty differ: QString() leaves the button's text as it is, while "" blanks it.
        if (!pedido.voltar.isNull())
            f->w_Voltar->setText(pedido.voltar);
        if (pedido.soMostra)
            return;
        if (pedido.incluir) {
            // This leaves only the lambda; the caller still gets the form, just without a new
            // record.
            if (!f->Incluir->isEnabled())
                return;
            // The name and the plan are set after this call so that they go to the new record and
            // not to the patient on screen. An empty name or a plan of 0 is left unset.
            f->ActIncluir();
            db::DataSet& p = *Dados->Paciente;
            if (!pedido.nome.isEmpty())
                p.field(QStringLiteral("A_NOME")).setValue(pedido.nome.toUpper());
            if (pedido.convenio > 0)
                p.field(QStringLiteral("CONVENIO")).setValue(pedido.convenio);
        } else if (f->Alterar->isEnabled()) {
            f->ActEditar();
        }
    });
    return f;
}

// Destroys at once, unlike closeEvent, so do not call it from one of the form's own handlers. The
// global pointer is cleared before the delete, so code run during destruction finds no registry.
// With a subwindow only that is deleted, since it owns the form.
void DestroiCad_Pacientes()
{
    DestroiListasPacServicos();
    TCad_Pacientes* f = Cad_Pacientes;
    Cad_Pacientes = nullptr;
    if (!f)
        return;
    if (QMdiSubWindow* j = f->janela())
        delete j;
    else
        delete f;
}
