/*
 * Runs the window that edits the current CPS1 row through data-bound controls; its buttons decide
 * when the changes are posted, cancelled or printed. Showing the window returns to the first tab,
 * and activating it opens the row for edit and posts it. Confirmar checks the required fields,
 * fills derived columns and posts, unless the attendance is in a billing batch. Imprime posts,
 * prints through a hook and then adds the specialty's procedure to CPS2. The datasets are shared
 * with the desk, so the handlers that write check for a row or a pending edit first.
 */
#include "consultation/xFICHAUPA.h"
#include "consultation/xImportaANS.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xDados.h"
#include "data/xLancaItemUmaVez.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Becomes null when the desk's window destroys the sheet as its child, so no stale pointer is left
// for Instancia or Destroi.
QPointer<TFICHAUPA> instancia;

// A row being inserted counts as pending just like one being edited: both can be posted or
// cancelled.
bool emEdicao(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// The order matters: isEmpty is asked only of a dataset that is open.
bool comLinha(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

// Safe to call before each write: a row already in Edit or Insert keeps its pending changes, and a
// closed dataset is left closed.
void editaSeNavegando(db::DataSet& ds)
{
    if (ds.state() == db::State::Browse)
        ds.edit();
}

QString texto(db::DataSet& ds, const char* campo)
{
    return ds.field(QString::fromLatin1(campo)).asString();
}


}  // namespace WS_UNIDADE
}  // namespace

// Builds all the controls once and binds them to one DataSource over CPS1, so they follow the
// desk's current attendance without being filled by hand. Qt::Window makes the sheet a window of
// its own although `parent` still owns it. mesa_ is a copy of the desk's record, taken here and
// not refreshed later.
TFICHAUPA::TFICHAUPA(TDados& dados, const MesaDoRegistro& mesa, QWidget* parent)
    : QWidget(parent, Qt::Window), dados_(dados), mesa_(mesa)
{
    setObjectName(QStringLiteral("FICHAUPA"));
    setWindowTitle(QStringLiteral("Ficha UPA"));
    DataSource = new db::DataSource(dados_.CPS1, this);
    auto* raiz = new QVBoxLayout(this);

    auto edita = [this](const char* nome, const char* campo, QWidget* pai) {
        auto* e = new ui::DBEdit(DataSource, QString::fromLatin1(campo), pai);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    // `itens` and `valores` are paired by position: the caption at index n is stored in the column
    // as the value at index n, so the two lists must keep the same length and order.
    auto grupo = [this](const char* nome, const QString& titulo, const char* campo, const QStringList& itens,
                        const QStringList& valores, QWidget* pai) {
        auto* g = new ui::DBRadioGroup(titulo, pai);
        g->setObjectName(QString::fromLatin1(nome));
        g->setItems(itens, valores);
        g->bind(DataSource, QString::fromLatin1(campo));
        return g;
    };
    // Shared by the two-way groups: the first caption stores "1" and the second "2". With "COM
    // ALTERAÇÃO" first, an altered system is stored as "1".
    const QStringList umDois{QStringLiteral("1"), QStringLiteral("2")};

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // ---------------------------------------------------------------- "Frente"
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Frente"));
    auto* frente = new QVBoxLayout(TabSheet1);
    frente->addWidget(new QLabel(QStringLiteral("Queixas do Paciente"), TabSheet1));
    QueixadoPaciente = new ui::DBRichEdit(DataSource, QStringLiteral("ATENDIMENTO"), TabSheet1);
    QueixadoPaciente->setObjectName(QStringLiteral("QueixadoPaciente"));
    frente->addWidget(QueixadoPaciente, 1);

    auto* sinais = new QHBoxLayout;
    // Each row holds the address of a member pointer, so the loop below both creates the edit and
    // assigns the member. A row left out would leave its member uninitialised.
    const struct {
        ui::DBEdit** edit;
        const char* nome;
        const char* campo;
        const char* antes;
        const char* depois;
    } vitais[] = {{&DBEdit1, "DBEdit1", "FC", "FC:", "bpm"},
                  {&DBEdit2, "DBEdit2", "FR", "FR:", "ipm"},
                  {&DBEdit3, "DBEdit3", "TA1", "TA:", "mmhg"},
                  {&DBEdit4, "DBEdit4", "TA2", "Temp:", ""}};
    for (const auto& v : vitais) {
        sinais->addWidget(new QLabel(QString::fromUtf8(v.antes), TabSheet1));
        *v.edit = edita(v.nome, v.campo, TabSheet1);
        sinais->addWidget(*v.edit);
        // An empty suffix starts with the terminating zero, so no unit label is added for that
        // row.
        if (*v.depois)
            sinais->addWidget(new QLabel(QString::fromUtf8(v.depois), TabSheet1));
    }
    frente->addLayout(sinais);

    auto* geral = new QHBoxLayout;
    DBRadioGroup1 = grupo("DBRadioGroup1", {}, "BEG", {QStringLiteral("BEG"), QStringLiteral("REG")}, umDois, TabSheet1);
    DBRadioGroup2 = grupo("DBRadioGroup2", {}, "EUPNEICO", {QStringLiteral("EUPNEICO"), QStringLiteral("DISPNEICO")},
                          umDois, TabSheet1);
    DBRadioGroup3 = grupo("DBRadioGroup3", {}, "CORADO", {QStringLiteral("CORADO"), QStringLiteral("DESCORADO")}, umDois,
                          TabSheet1);
    DBRadioGroup4 = grupo("DBRadioGroup4", {}, "HIDRATADO",
                          {QStringLiteral("HIDRATADO"), QStringLiteral("DESIDRATADO")}, umDois, TabSheet1);
    for (ui::DBRadioGroup* g : {DBRadioGroup1, DBRadioGroup2, DBRadioGroup3, DBRadioGroup4})
        geral->addWidget(g);
    frente->addLayout(geral);

    frente->addWidget(new QLabel(QStringLiteral("Exame Fisico"), TabSheet1));
    auto* exame = new QGridLayout;
    const QStringList alteracao{QStringLiteral("COM ALTERAÇÃO"), QStringLiteral("SEM ALTERAÇÃO")};
    // Ties each body system to its group, its free-text edit and their two columns. The order here
    // is the order on screen, which differs from the numbers in the group names: DBRadioGroup11
    // comes second.
    const struct {
        ui::DBRadioGroup** grupo;
        const char* nomeGrupo;
        const char* campoGrupo;
        ui::DBEdit** edit;
        const char* nomeEdit;
        const char* campoEdit;
        const char* rotulo;
    } sistemas[] = {
        {&DBRadioGroup7, "DBRadioGroup7", "CP", &w_C1, "w_C1", "CP_ALT", "Cabeça e Pescoço"},
        {&DBRadioGroup11, "DBRadioGroup11", "RESP", &w_C2, "w_C2", "RESP_ALT", "Respiratório"},
        {&DBRadioGroup9, "DBRadioGroup9", "CV", &w_C3, "w_C3", "CV_ALT", "Cardio-vascular"},
        {&DBRadioGroup10, "DBRadioGroup10", "ABD", &w_C4, "w_C4", "ABD_ALT", "Abdome"},
        {&DBRadioGroup8, "DBRadioGroup8", "EX1", &w_C5, "w_C5", "EX1_OUTROS", "Extremidades"},
        {&DBRadioGroup12, "DBRadioGroup12", "NEURO", &w_C6, "w_C6", "NEURO_ALT", "Neurológico"},
    };
    // The grid row is shared by label, group and edit, so it advances once per system, after all
    // three are placed.
    int linha = 0;
    for (const auto& s : sistemas) {
        *s.grupo = grupo(s.nomeGrupo, {}, s.campoGrupo, alteracao, umDois, TabSheet1);
        (*s.grupo)->setColumns(2);
        *s.edit = edita(s.nomeEdit, s.campoEdit, TabSheet1);
        exame->addWidget(new QLabel(QString::fromUtf8(s.rotulo), TabSheet1), linha, 0);
        exame->addWidget(*s.grupo, linha, 1);
        exame->addWidget(*s.edit, linha, 2);
        ++linha;
    }
    frente->addLayout(exame);

    auto* diagnostico = new QHBoxLayout;
    diagnostico->addWidget(new QLabel(QStringLiteral("SD:"), TabSheet1));
    DBEdit5 = edita("DBEdit5", "SD", TabSheet1);
    diagnostico->addWidget(DBEdit5, 1);
    diagnostico->addWidget(new QLabel(QStringLiteral("CID"), TabSheet1));
    DBEdit8 = edita("DBEdit8", "A_CID", TabSheet1);
    // Clicks on the code field reach eventFilter, which looks up the description for the tooltip.
    DBEdit8->installEventFilter(this);
    diagnostico->addWidget(DBEdit8);
    SpeedButton4 = new QPushButton(QStringLiteral("..."), TabSheet1);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setToolTip(QStringLiteral("Busca CID"));
    SpeedButton33 = new QPushButton(QStringLiteral("Pac."), TabSheet1);
    SpeedButton33->setObjectName(QStringLiteral("SpeedButton33"));
    SpeedButton33->setToolTip(QStringLiteral("Busca CID do Paciente"));
    diagnostico->addWidget(SpeedButton4);
    diagnostico->addWidget(SpeedButton33);
    frente->addLayout(diagnostico);

    auto* historia = new QHBoxLayout;
    auto* antecedentes = new QGroupBox(QStringLiteral(" Antecedentes "), TabSheet1);
    auto* la = new QHBoxLayout(antecedentes);
    DBCheckBox1 = new ui::DBCheckBox(QStringLiteral("HAS"), DataSource, QStringLiteral("ANTEC"), antecedentes);
    DBCheckBox2 = new ui::DBCheckBox(QStringLiteral("DM"), DataSource, QStringLiteral("ANTEC1"), antecedentes);
    DBCheckBox3 = new ui::DBCheckBox(QStringLiteral("Outros"), DataSource, QStringLiteral("ANTEC2"), antecedentes);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));
    DBCheckBox3->setObjectName(QStringLiteral("DBCheckBox3"));
    DBEdit6 = edita("DBEdit6", "ANTEC_OUTROS", antecedentes);
    // The list type is spelled out because the check boxes and the edit have different pointer
    // types, from which a common element type could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{DBCheckBox1, DBCheckBox2, DBCheckBox3, DBEdit6})
        la->addWidget(w);
    historia->addWidget(antecedentes, 1);
    auto* alergias = new QGroupBox(QStringLiteral(" Alergias "), TabSheet1);
    auto* lal = new QHBoxLayout(alergias);
    // Here "1" means no allergy and "2" means allergy, following the caption order.
    DBRadioGroup14 = grupo("DBRadioGroup14", {}, "ALERGIA", {QStringLiteral("NÃO"), QStringLiteral("SIM")}, umDois,
                           alergias);
    DBRadioGroup14->setColumns(2);
    DBEdit7 = edita("DBEdit7", "ALERGIA_OUTROS", alergias);
    lal->addWidget(DBRadioGroup14);
    lal->addWidget(DBEdit7, 1);
    historia->addWidget(alergias, 1);
    frente->addLayout(historia);

    // The stored letters are codes of their own, not the captions' initials: VERMELHO is "O",
    // VERDE is "E" and AZUL is "Z". Reordering the captions needs the same move in the letters.
    DBRadioGroup15 = grupo("DBRadioGroup15", QStringLiteral("Classificação"), "GRAVIDADE",
                           {QStringLiteral("VERMELHO"), QStringLiteral("LARANJA"), QStringLiteral("AMARELO"),
                            QStringLiteral("VERDE"), QStringLiteral("AZUL"), QStringLiteral("BRANCO")},
                           {QStringLiteral("O"), QStringLiteral("L"), QStringLiteral("A"), QStringLiteral("E"),
                            QStringLiteral("Z"), QStringLiteral("B")},
                           TabSheet1);
    DBRadioGroup15->setColumns(6);
    frente->addWidget(DBRadioGroup15);

    // ---------------------------------------------------------------- "Verso", "ToLife"
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Verso"));
    auto* verso = new QVBoxLayout(TabSheet2);
    verso->addWidget(new QLabel(QStringLiteral("Evolução"), TabSheet2));
    DBRichEdit1 = new ui::DBRichEdit(DataSource, QStringLiteral("TRATAMENTO"), TabSheet2);
    DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
    verso->addWidget(DBRichEdit1, 1);
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("ToLife"));
    auto* tolife = new QVBoxLayout(TabSheet3);
    tolife->addWidget(new QLabel(QStringLiteral("Classificação de Risco ToLife"), TabSheet3));
    DBRichEdit2 = new ui::DBRichEdit(DataSource, QStringLiteral("TOLIFE"), TabSheet3);
    DBRichEdit2->setObjectName(QStringLiteral("DBRichEdit2"));
    // The control shows the TOLIFE column but must not let it be changed from this sheet.
    DBRichEdit2->setDataReadOnly(true);
    tolife->addWidget(DBRichEdit2, 1);

    // ---------------------------------------------------------------- bottom panel
    auto* rodape = new QHBoxLayout;
    // The values do not follow the screen order: "Internamento" is third but stores "4", and
    // "Óbito" is last but stores "3". TipoAltaTISS translates these same codes, so a new
    // destination needs an entry there too.
    DBRadioGroup6 = grupo("DBRadioGroup6", QStringLiteral(" Destino da Alta "), "DESTINOALTA",
                          {QStringLiteral("Domicílio"), QStringLiteral("Transferência"), QStringLiteral("Internamento"),
                           QStringLiteral("por evasão"), QStringLiteral("Óbito")},
                          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"),
                           QStringLiteral("3")},
                          this);
    // "Alta" stores "4", the value ConfirmarClick compares with before it derives the discharge
    // type.
    DBRadioGroup5 = grupo("DBRadioGroup5", QStringLiteral(" Conduta "), "CONDUTA",
                          {QStringLiteral("Plano Diagnóstico"), QStringLiteral("Observação"),
                           QStringLiteral("Sala Vermelha"), QStringLiteral("Alta")},
                          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, this);
    rodape->addWidget(DBRadioGroup6);
    rodape->addWidget(DBRadioGroup5);
    // Adds the button to the bottom row as it creates it, so the order of the calls below is the
    // order on screen.
    auto botao = [this, rodape](const char* nome, const QString& dica) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setMinimumSize(40, 40);
        rodape->addWidget(b);
        return b;
    };
    NaoConfirmar = botao("NaoConfirmar", QStringLiteral("Cancelar"));
    Confirmar = botao("Confirmar", QStringLiteral("Confirmar"));
    Imprime = botao("Imprime", QStringLiteral("Imprimir"));
    raiz->addLayout(rodape);

    // The buttons carry pictures only; the figures folder may replace the standard ones.
    Confirmar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    NaoConfirmar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    Imprime->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    // Called after the standard icons are set, so that these remain where no replacement picture
    // is applied.
    FiguraDoBotao(Confirmar, QStringLiteral("gravar.bmp"));
    FiguraDoBotao(NaoConfirmar, QStringLiteral("cancelar.bmp"));
    FiguraDoBotao(Imprime, QStringLiteral("print1.bmp"));

    ui::connect(SpeedButton4, &QPushButton::clicked, this, &TFICHAUPA::SpeedButton4Click);
    ui::connect(SpeedButton33, &QPushButton::clicked, this, &TFICHAUPA::SpeedButton33Click);
    ui::connect(Confirmar, &QPushButton::clicked, this, &TFICHAUPA::ConfirmarClick);
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, &TFICHAUPA::NaoConfirmarClick);
    ui::connect(Imprime, &QPushButton::clicked, this, &TFICHAUPA::ImprimeClick);
    // The two hooks are tested only here, so they must be assigned before the sheet is first
    // created; one assigned later leaves its button disabled.
    SpeedButton33->setEnabled(bool(Ganchos_CPSMed().ListaCIDPaciente));
    Imprime->setEnabled(bool(Ganchos_CPSMed().ImprimeFichaUPA));
    // Assigned once Confirmar and NaoConfirmar exist, because the handler uses both.
    DataSource->onStateChange = [this](db::DataSource&) { ui::guarded([this] { DataSourceStateChange(); }); };
    // CPS1 may already be open or in edit, with no state change to come, so the buttons get their
    // first state by a direct call.
    DataSourceStateChange();
    resize(900, 760);
}

// Creates the sheet on the first call, owned by mesa.janela. While it lives, later calls return it
// unchanged and their `dados` and `mesa` are not used.
TFICHAUPA& TFICHAUPA::Instancia(TDados& dados, const MesaDoRegistro& mesa)
{
    auto& i = WS_UNIDADE::instancia;
    if (!i)
        i = new TFICHAUPA(dados, mesa, mesa.janela);
    return *i;
}

// Does nothing when the sheet was never created or its owner already destroyed it; the QPointer is
// null in both cases.
void TFICHAUPA::Destroi()
{
    delete WS_UNIDADE::instancia.data();
}

// Looks the code up in a fixed table of pairs: "2" (Transferência) gives "19" and "3" (Óbito)
// gives "41". The match is exact, so a blank or padded code finds nothing and gives an empty
// string.
QString TFICHAUPA::TipoAltaTISS(const QString& destino)
{
    static const std::pair<const char*, const char*> mapa[] = {
        {"1", "12"}, {"5", "18"}, {"2", "19"}, {"4", "15"}, {"3", "41"}};
    for (auto [d, t] : mapa)
        if (destino == QLatin1String(d))
            return QString::fromLatin1(t);
    return {};
}

// The base class handles the event first and its result is returned unchanged; FormActivate is
// only an addition. WindowActivate comes whenever the window becomes active again, for instance
// after another window had the focus, not just at the first showing.
bool TFICHAUPA::event(QEvent* e)
{
    const bool r = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate)
        ui::guarded([this] { FormActivate(); });
    return r;
}

void TFICHAUPA::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    ui::guarded([this] { FormShow(); });
}

// Only observes the press: the base result is returned, so the click still places the cursor in
// the field.
bool TFICHAUPA::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == DBEdit8 && e->type() == QEvent::MouseButtonPress)
        ui::guarded([this] { DBEdit8MouseDown(); });
    return QWidget::eventFilter(watched, e);
}

// The sheet is reused between showings, so without this it would reopen on the tab last used.
void TFICHAUPA::FormShow()
{
    PageControl1->setCurrentWidget(TabSheet1);
}

// Opens the row for edit and posts it whether or not SD needed filling. A change already pending
// on CPS1 is therefore posted here too. Without a current row nothing happens.
void TFICHAUPA::FormActivate()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!comLinha(cps1))
        return;
    // The refusal of a closed attendance shows its message and ends the activation here.
    editaSeNavegando(cps1);
    if (texto(cps1, "SD").isEmpty())
        cps1.field(QStringLiteral("SD")).setValue(QStringLiteral(" "));
    cps1.post();
}

// Runs at each state change reported by DataSource. Outside Edit and Insert there is nothing to
// save or give up, so both buttons are disabled.
void TFICHAUPA::DataSourceStateChange()
{
    const bool editando = WS_UNIDADE::emEdicao(*dados_.CPS1);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
}

// Takes the code from the control's text, not from the column, so a code typed but not yet written
// to CPS1 is looked up as well.
void TFICHAUPA::DBEdit8MouseDown()
{
    const QString cid = DBEdit8->text().trimmed();
    if (cid.isEmpty())
        return;
    // The code is passed as a bound value, so whatever was typed cannot change the statement. A
    // null result leaves the tooltip alone.
    const QVariant descricao =
        db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID10"),
                   {{QStringLiteral("CID10"), cid}}, dados_.conexoes().TransFatura);
    if (!descricao.isNull())
        DBEdit8->setToolTip(QStringLiteral("CID: ") + descricao.toString());
}

// Picks a diagnosis code from the general lookup and writes it to A_CID without posting; Confirmar
// or NaoConfirmar settles it later. The lookup window is created on first need and then reused.
void TFICHAUPA::SpeedButton4Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!comLinha(cps1))
        return;
    editaSeNavegando(cps1);
    if (!ConsultaCID)
        CriaConsultaCID(mesa_.janela);
    // Set at each opening because the lookup window outlives this call.
    ConsultaCID->usuario = QString::number(dados_.UsuarioLogado());
    if (ConsultaCID->ShowCid10() != 1)
        return;
    // The page on which the lookup was left decides what a blank code means: from the protocols
    // page it leaves A_CID alone, from the others it is written and clears the column.
    const bool protocolos = ConsultaCID->PageControl1->currentIndex() == TConsultaCID::Protocolos;
    const QString cid = ConsultaCID->CID10();
    if (protocolos && cid.trimmed().isEmpty())
        return;
    cps1.field(QStringLiteral("A_CID")).setValue(cid);
}

// Offers the patient's codes through the hook and, once one is chosen, also calls
// ImportaANSAnterior on the same row. A cancelled choice returns no value and leaves the row
// untouched.
void TFICHAUPA::SpeedButton33Click()
{
    using namespace WS_UNIDADE;
    const auto& lista = Ganchos_CPSMed().ListaCIDPaciente;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!lista || !comLinha(cps1))
        return;
    const std::optional<QString> escolhido = lista(cps1.field(QStringLiteral("CODIGOPAC")).asInteger());
    if (!escolhido)
        return;
    // The edit starts only after a choice was made, so cancelling the list does not enable the
    // save and cancel buttons.
    editaSeNavegando(cps1);
    cps1.field(QStringLiteral("A_CID")).setValue(*escolhido);

    ImportaANSAnterior(dados_, cps1);
}

// Saves in a fixed order: write the controls to the row, check the required fields, fill derived
// columns, post CPS1 and then the desk's other datasets, and reposition on the same attendance. A
// failed check returns before any of this is posted, with the typed values still in the row.
void TFICHAUPA::ConfirmarClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!comLinha(cps1))
        return;
    // The checks below read the dataset, so text still held by a control must be written to it
    // first.
    ui::DataControl::updateRecords(cps1);
    if (texto(cps1, "CONDUTA").trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Favor Preencher o campo Conduta"));
        return;
    }
    const db::Field& queixa = cps1.field(QStringLiteral("ATENDIMENTO"));
    // Rich text holds markup even when nothing visible was typed, so the column can be non-empty
    // and the complaint still blank. Only the extracted plain text, trimmed, tells.
    if (queixa.isNull() || richtext::plainTextOfRtf(ui::DBRichEdit::storedValue(queixa)).trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Favor Preencher o campo Queixa do Paciente"));
        return;
    }
    // Read before any post or cancel, while the row is surely the one on screen; the repositioning
    // at the end needs this key.
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    const qint64 lote = cps1.field(QStringLiteral("FATURA")).asLargeInt();
    // Zero means the attendance is in no billing batch and may still be changed.
    if (lote == 0) {
        // Filled only while null, so confirming again later keeps the time of the first
        // confirmation.
        if (cps1.field(QStringLiteral("DATAHORAMED2")).isNull()) {
            editaSeNavegando(cps1);
            cps1.field(QStringLiteral("DATAHORAMED2")).setValue(QDateTime::currentDateTime());
        }
        // The discharge type is derived only when the conduct is "4" (Alta). With destination "1"
        // the column gets "12"; with no destination chosen TipoAltaTISS returns empty and the
        // stored type stays.
        if (texto(cps1, "CONDUTA") == QLatin1String("4")) {
            const QString tipo = TipoAltaTISS(texto(cps1, "DESTINOALTA"));
            if (!tipo.isEmpty()) {
                editaSeNavegando(cps1);
                cps1.field(QStringLiteral("TIPOALTATISS")).setValue(tipo);
            }
        }
        // With nothing typed and no column filled above, the row is still in Browse and must not
        // be posted.
        if (emEdicao(cps1)) {
            if (cps1.field(QStringLiteral("TRATAMENTO")).isNull() || texto(cps1, "TRATAMENTO").isEmpty())
                cps1.field(QStringLiteral("TRATAMENTO")).setValue(QStringLiteral(" "));
            cps1.post();
        }
        // Either pointer may be null when the desk has no such dataset, and a closed or unchanged
        // one is skipped. They come after CPS1, so if its post throws, these are not posted.
        for (db::DataSet* ds : {mesa_.CPSAMEV, mesa_.RegistroPaciente})
            if (ds && ds->active() && emEdicao(*ds))
                ds->post();
    } else {
        // Nothing of an attendance in a billing batch is stored: say so before the typed
        // changes are given up by the reload.
        ui::Dialogs::error(QStringLiteral("Impossivel Modificar/Excluir C.P.S.\rCPS em lote de fatura. Lote:") +
                           QString::number(lote));
        if (emEdicao(cps1))
            cps1.cancel();
    }
    // Reached by both branches, so the sheet ends on the same attendance whether the changes were
    // stored or refused.
    dados_.PosicionaNaChave(cps1, codigocps);
}

// Gives up the pending changes of CPS1 and of the desk's CPSAMEV together, after one question.
// Either of them being in edit is enough to ask.
void TFICHAUPA::NaoConfirmarClick()
{
    using WS_UNIDADE::emEdicao;
    // With nothing pending there is nothing to ask; keeping what was typed is Enter's answer.
    if (!emEdicao(*dados_.CPS1) && !(mesa_.CPSAMEV && emEdicao(*mesa_.CPSAMEV)))
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Warning,
                          ui::Button::No))
        return;
    // The states are tested again because only one of the two datasets may have changes, and
    // cancel is meant for that one.
    if (emEdicao(*dados_.CPS1))
        dados_.CPS1->cancel();
    if (mesa_.CPSAMEV && emEdicao(*mesa_.CPSAMEV))
        mesa_.CPSAMEV->cancel();
}

// Prints the sheet from stored data: pending changes are posted first, the hook prints, and the
// specialty's procedure is added last. A missing hook, no current row or a blank conduct stops it
// before anything is posted.
void TFICHAUPA::ImprimeClick()
{
    using namespace WS_UNIDADE;
    const auto& imprime = Ganchos_CPSMed().ImprimeFichaUPA;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!imprime || !comLinha(cps1))
        return;
    ui::DataControl::updateRecords(cps1);
    if (texto(cps1, "CONDUTA").trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Favor Preencher o campo Conduta"));
        return;
    }
    // Under the risk-classification lists the professional who prints takes the attendance.
    QString lista;
    BuscaParametro(QStringLiteral("ListaClassificacaoRisco"), lista);
    // Zero stands for a user without a professional row, and the test below then leaves MEDRESP as
    // it is.
    const int medico = comLinha(*dados_.Vendedor) ? dados_.Vendedor->field(QStringLiteral("MEDICO")).asInteger() : 0;
    // Skipped when the professional is already the responsible one, so a reprint by the same
    // person does not rewrite MEDRESP and ESTADO.
    if (lista == QLatin1String("S") && medico > 0 && medico != cps1.field(QStringLiteral("MEDRESP")).asInteger()) {
        editaSeNavegando(cps1);
        cps1.field(QStringLiteral("MEDRESP")).setValue(medico);
        cps1.field(QStringLiteral("ESTADO")).setValue(3);
        cps1.post();
    }
    // Covers the case where the professional did not change: typed values are still pending and
    // would be missing from what is stored when the print starts.
    if (emEdicao(cps1))
        cps1.post();
    imprime(this);
    lancaProcedimentoEspecialidade();
}

// Adds the procedure configured for the attendance's specialty to the account in CPS2. It runs
// after the print, so neither a refused item nor a database error raised while adding it may
// escape: both are caught, and a half-filled row is cancelled.
void TFICHAUPA::lancaProcedimentoEspecialidade()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!comLinha(cps1))
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    // Both sides are trimmed so that padding in the stored code does not prevent a match. No
    // matching row gives an empty text, which ends the method below.
    const QString codigoSUS =
        db::scalar(*c.Fatura, QStringLiteral("SELECT FIRST 1 CODIGOSUS FROM ESPECIALIDADE WHERE TRIM(CODESP) = :CODESP"),
                   {{QStringLiteral("CODESP"), texto(cps1, "ESPECIALIDADE").trimmed()}}, c.TransFatura)
            .toString()
            .trimmed();
    // A specialty without its procedure has nothing to add.
    if (codigoSUS.isEmpty())
        return;
    // The code is split by position: the first two characters are the group and the next eight the
    // item. For example "0102030405" gives "01" and "02030405".
    const QString grupo = codigoSUS.left(2);
    const QString codigo = codigoSUS.mid(2, 8);
    db::DataSet& convenio = *dados_.Convenio;
    const QVariant plano = cps1.field(QStringLiteral("CONVENIO")).value();
    if (!convenio.active())
        convenio.open();
    // Moves Convenio to the attendance's plan only when it stands on another one or has no row, so
    // a correct position is not disturbed.
    if (convenio.isEmpty() || convenio.field(QStringLiteral("CONVENIO")).value() != plano)
        convenio.locate(QStringLiteral("CONVENIO"), plano);
    db::DataSet& cps2 = *dados_.CPS2;
    // Remembered before opening, because at the end CPS2 is closed only if this method opened it.
    const bool aberto = cps2.active();
    if (!aberto)
        cps2.open();
    try {
        // The function receives the attendance, group and code that identify the item, and the
        // lambda that writes it. The row is appended only if the lambda is called, so the decision
        // about a repeated item stays in one place.
        LancaItemUmaVez(dados_, cps1.field(QStringLiteral("CODIGOCPS")).value(), grupo, codigo, [&] {
            cps2.append();
            cps2.field(QStringLiteral("GRUPOSUS")).setValue(grupo);
            cps2.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
            // Without a current professional row the column is set to a null value, not to 0.
            cps2.field(QStringLiteral("A_MEDICOS"))
                .setValue(comLinha(*dados_.Vendedor) ? dados_.Vendedor->field(QStringLiteral("MEDICO")).value() : QVariant());
            cps2.post();
        });
    } catch (const db::Abort&) {
        // The sheet is printed already: an item the rules refuse is left out.
        if (emEdicao(cps2))
            cps2.cancel();
    } catch (const std::exception&) {
        // Also the lock of a workstation posting the same item at this moment: it posts it.
        if (emEdicao(cps2))
            cps2.cancel();
    }
    // The desk's consumption page keeps its items open when it had them open.
    if (!aberto)
        cps2.close();
}
