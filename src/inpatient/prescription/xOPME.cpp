/*
 * Keeps the OPME requests: a browsing and entry form over the OPME table, with pickers for patient
 * and CID and a button that prints through an installed function. The constructor builds the
 * dataset and its handlers first, then the bound controls, and opens the data last. From then on
 * each state change of the data source reaches AtualizaBotoes(), which decides the buttons. New
 * records are filled from the patient the caller left in CODIGOPAC and NOMEPAC and from the logged
 * user's row; the stamps for later changes are set just before posting.
 */
#include "inpatient/prescription/xOPME.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QDir>
#include <QIcon>

#include "core/xRotinasChaves.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/ExceptionGuard.h"
#include "registry/xConsultaListaPac.h"

// Holds the print function for the whole program. It starts empty, and while it is empty the print
// button stays disabled and ImprimirClick() does nothing.
std::function<void(int, int, bool)>& ImprimeFichaOPME()
{
    static std::function<void(int, int, bool)> f;
    return f;
}

// Position and leading digit both carry meaning: the stored number n shows the entry at n - 1, and
// the first character of a chosen text is what gets stored. A new entry must keep both in step and
// also needs the upper limit of 3 in the field's onSetText raised.
QStringList TiposCirurgiaOPME()
{
    return {QStringLiteral("1 - ELETIVA - DATA PREVISTA DO PROCEDIMENTO:"), QStringLiteral("2 - EMERGÊNCIA (RISCO EMINENTE DE VIDA)"),
            QStringLiteral("3 - URGÊNCIA")};
}

QStringList ProcedimentosOPME()
{
    return {QStringLiteral("Caterismo de Arteria Radial"), QStringLiteral("Colocação de Cateter Venoso Central"),
            QStringLiteral("Colocação Shunt Temporário-Acesso Hemodialise"), QStringLiteral("Passagem de Swan Ganz"),
            QStringLiteral("Traqueostomia")};
}

// These only feed the code combos. Nothing here ties a code to a description, so choosing one does
// not fill in the other.
QStringList CodigosProcedimentoOPME()
{
    return {QStringLiteral("39040267"), QStringLiteral("39030016"), QStringLiteral("39090035"), QStringLiteral("40080013"),
            QStringLiteral("30801095")};
}

QStringList MateriaisOPME()
{
    return {QStringLiteral("KIT Cateter Venoso Central Duplo Lumem - B/Braum"), QStringLiteral("KIT Cateter de Pressão Arterial Invasiva"),
            QStringLiteral("KIT Transdutor de Pressão Invasiva"),               QStringLiteral("KIT Prisma - Gambro"),
            QStringLiteral("KIT Swan Gan Débito Contínuo"),                     QStringLiteral("KIT Monitorização Débito Cardíaco"),
            QStringLiteral("KIT Cateter de Hemodiálise Soresen"),               QStringLiteral("Canula Trasqueostomia Nr.")};
}

// Keeps the digits and at most ten of them, the size of the CODIGOPROC fields. "3.90.40-26/7"
// becomes "39040267", and a text without digits gives an empty string.
QString CodigoProcedimentoOPME(const QString& digitado)
{
    QString r;
    for (QChar c : digitado)
        if (c.isDigit())
            r += c;
    return r.left(10);
}

namespace {
namespace WS_UNIDADE {

// The patient lookups write to fields, so they test this first and do nothing while the record is
// only being browsed.
bool emEdicaoOPME(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

}  // namespace WS_UNIDADE
}  // namespace

TOPME::TOPME(TDados& dados, QWidget* dono) : QDialog(dono, Qt::Window), dados_(dados)
{
    // LigaOPME() finds the window again by this object name among the prescription window's direct
    // children. Changing the name or the parent would create another window on every click.
    setObjectName(QStringLiteral("OPME"));
    setWindowTitle(QStringLiteral("OPME"));
    setModal(false);
    const TDados::Conexoes& c = dados.conexoes();
    OPME = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    OPME->setObjectName(QStringLiteral("OPME"));
    OPME->sql().setLines({QStringLiteral("SELECT * FROM OPME"), QStringLiteral("ORDER BY INDICE DESC")});
    OPME->setUpdateTable(QStringLiteral("OPME"), QStringLiteral("INDICE"));
    OPME->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_OPME"));
    OPME->addField(QStringLiteral("INDICE"), db::FieldType::Integer).displayLabel = QStringLiteral("Código");
    OPME->addField(QStringLiteral("CODIGOPAC"), db::FieldType::Integer).displayLabel = QStringLiteral("Paciente");
    OPME->addField(QStringLiteral("NOMEPAC"), db::FieldType::String, 100).displayLabel = QStringLiteral("Nome");
    OPME->addField(QStringLiteral("MEDICO"), db::FieldType::String, 100).displayLabel = QStringLiteral("Médico");
    db::Field& tipo = OPME->addField(QStringLiteral("TIPOCIRURGIA"), db::FieldType::Integer);
    const QStringList tipos = TiposCirurgiaOPME();
    // Null is read as 0, which like any other number outside 1 to 3 shows an empty text instead of
    // indexing past the list.
    tipo.onGetText = [tipos](db::Field& f, QString& texto, bool) {
        const int i = f.isNull() ? 0 : f.asInteger();
        texto = i >= 1 && i <= tipos.size() ? tipos.at(i - 1) : QString();
    };
    // "2 - EMERGÊNCIA..." gives "2" and stores 2. An empty text or one starting with anything but
    // 1, 2 or 3 clears the field to null.
    tipo.onSetText = [](db::Field& f, const QString& texto) {
        const int i = texto.trimmed().left(1).toInt();
        if (i >= 1 && i <= 3)
            f.setValue(i);
        else
            f.clear();
    };
    OPME->addField(QStringLiteral("PREVISAO"), db::FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    // Each code is cleaned as it is set, so a formatted code typed in the combo is stored as
    // digits only. When no digit is left the field becomes null, not an empty string.
    for (int i = 1; i <= 5; ++i) {
        db::Field& codigo = OPME->addField(QStringLiteral("CODIGOPROC%1").arg(i), db::FieldType::String, 10);
        codigo.onSetText = [](db::Field& f, const QString& texto) {
            const QString d = CodigoProcedimentoOPME(texto);
            if (d.isEmpty())
                f.clear();
            else
                f.setValue(d);
        };
    }
    // The form takes the report's first 250 characters; a longer one is refused, not cut.
    OPME->addField(QStringLiteral("RELATORIO"), db::FieldType::String, 250);
    OPME->onNewRecord = [this](db::DataSet& ds) { OPMENewRecord(ds); };
    OPME->beforePost = [this](db::DataSet& ds) { OPMEBeforePost(ds); };
    xOPME = std::make_unique<db::DataSource>(OPME.get());
    usuario = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // The left joins keep the user's row even when the user is linked to no doctor or the doctor
    // has no specialty; those columns then come back null.
    usuario->sql().setText(QStringLiteral("SELECT U.A_NOME, M.A_CREMEB, E.NOME AS ESPECIALIDADE FROM USUARIOS U "
                                          "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = U.MEDICO) "
                                          "LEFT JOIN ESPECIALIDADE E ON (E.CODESP = M.ESPECIAL) WHERE U.CODIGO = :CODIGO"));

    auto* l = new QVBoxLayout(this);
    Cadastro = new ui::EntryForm(this);
    Cadastro->setObjectName(QStringLiteral("Cadastro"));
    Cadastro->setDataSource(xOPME.get());
    Cadastro->setKeyFields(QStringLiteral("INDICE"));
    Cadastro->newestFirst = true;
    l->addWidget(Cadastro);
    for (const char* c2 : {"INDICE", "NOMEPAC", "MEDICO", "CID"})
        Cadastro->Grid->addColumn(QString::fromLatin1(c2));
    auto* g = new QGridLayout(Cadastro->TabCadastro);
    const auto edit = [this](const char* campo) { return new ui::DBEdit(xOPME.get(), QString::fromLatin1(campo), Cadastro->TabCadastro); };
    g->addWidget(new QLabel(QStringLiteral("Código"), Cadastro->TabCadastro), 0, 0);
    auto* indice = edit("INDICE");
    indice->setReadOnly(true);
    g->addWidget(indice, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Paciente"), Cadastro->TabCadastro), 0, 2);
    EditCodigoPac = edit("CODIGOPAC");
    EditCodigoPac->setObjectName(QStringLiteral("CODIGOPAC"));
    // The code cannot be typed; it comes from the new record's default or from the patient picker,
    // opened by F1 or a double click through eventFilter().
    EditCodigoPac->setReadOnly(true);
    EditCodigoPac->setToolTip(QStringLiteral("Digite F1"));
    EditCodigoPac->installEventFilter(this);
    g->addWidget(EditCodigoPac, 0, 3);
    g->addWidget(edit("NOMEPAC"), 0, 4, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Médico"), Cadastro->TabCadastro), 1, 0);
    g->addWidget(edit("MEDICO"), 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Cremeb:"), Cadastro->TabCadastro), 1, 4);
    g->addWidget(edit("CREMEB"), 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Especialidade"), Cadastro->TabCadastro), 2, 0);
    g->addWidget(edit("ESPECIALIDADE"), 2, 1, 1, 3);
    auto* tipoCombo = new ui::DBComboBox(xOPME.get(), QStringLiteral("TIPOCIRURGIA"), Cadastro->TabCadastro);
    tipoCombo->setItems(tipos);
    g->addWidget(tipoCombo, 3, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Previsão:"), Cadastro->TabCadastro), 3, 4);
    auto* previsao = edit("PREVISAO");
    previsao->setEditMask(QStringLiteral("99/99/9999;1;_"));
    g->addWidget(previsao, 3, 5);
    LimparPrevisao = new QPushButton(QStringLiteral("X"), Cadastro->TabCadastro);
    LimparPrevisao->setToolTip(QStringLiteral("Limpar a Alta"));
    g->addWidget(LimparPrevisao, 3, 6);
    g->addWidget(new QLabel(QStringLiteral("CID"), Cadastro->TabCadastro), 4, 0);
    g->addWidget(edit("CID"), 4, 1);
    BuscaCID = new QPushButton(QStringLiteral("Busca CID"), Cadastro->TabCadastro);
    g->addWidget(BuscaCID, 4, 2);
    // The row counter runs on through both loops: procedures take rows 5 to 9, materials 10 to 16,
    // the brand suggestion 17 and the report 18. Adding a line to either loop moves everything
    // below it.
    int linha = 5;
    for (int i = 1; i <= 5; ++i, ++linha) {
        auto* codigo = new ui::DBComboBox(xOPME.get(), QStringLiteral("CODIGOPROC%1").arg(i), Cadastro->TabCadastro);
        codigo->setEditable(true);
        codigo->setItems(CodigosProcedimentoOPME());
        auto* descr = new ui::DBComboBox(xOPME.get(), QStringLiteral("PROCDESCR%1").arg(i), Cadastro->TabCadastro);
        descr->setEditable(true);
        descr->setItems(ProcedimentosOPME());
        g->addWidget(codigo, linha, 0, 1, 2);
        g->addWidget(descr, linha, 2, 1, 3);
        g->addWidget(new ui::DBEdit(xOPME.get(), QStringLiteral("QTDPROC%1").arg(i), Cadastro->TabCadastro), linha, 5);
    }
    for (int i = 1; i <= 7; ++i, ++linha) {
        auto* descr = new ui::DBComboBox(xOPME.get(), QStringLiteral("DESCRMAT%1").arg(i), Cadastro->TabCadastro);
        descr->setEditable(true);
        descr->setItems(MateriaisOPME());
        g->addWidget(descr, linha, 0, 1, 5);
        g->addWidget(new ui::DBEdit(xOPME.get(), QStringLiteral("QTDMAT%1").arg(i), Cadastro->TabCadastro), linha, 5);
    }
    g->addWidget(new QLabel(QStringLiteral("Sugestões de Marca"), Cadastro->TabCadastro), linha, 0);
    g->addWidget(edit("MARCA"), linha++, 1, 1, 5);
    auto* relatorio = new QGroupBox(QStringLiteral(" RELATÓRIO MÉDICO "), Cadastro->TabCadastro);
    auto* lr = new QVBoxLayout(relatorio);
    auto* memo = new ui::DBMemo(xOPME.get(), QStringLiteral("RELATORIO"), relatorio);
    lr->addWidget(memo);
    g->addWidget(relatorio, linha, 0, 1, 7);
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Direto = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    Cadastro->buttonBar()->addWidget(Imprimir);
    Cadastro->buttonBar()->addWidget(Direto);
    CarregaBotoesNavegacao(Cadastro->Primeiro, Cadastro->Anterior, Cadastro->Proximo, Cadastro->Ultimo, Cadastro->Incluir,
                           Cadastro->Alterar, Cadastro->Excluir, Cadastro->Confirmar, Cadastro->NaoConfirmar);
    if (ExisteFigura(QStringLiteral("Print1.bmp")))
        Imprimir->setIcon(QIcon(QDir(PastaFiguras()).filePath(QStringLiteral("Print1.bmp"))));
    ui::connect(Imprimir, &QPushButton::clicked, this, &TOPME::ImprimirClick);
    ui::connect(BuscaCID, &QPushButton::clicked, this, &TOPME::BuscaCIDClick);
    ui::connect(LimparPrevisao, &QPushButton::clicked, this, &TOPME::LimparPrevisaoClick);
    // Connected only now because AtualizaBotoes() uses the print, CID and clear buttons, which
    // must exist before the first state change, the one caused by opening the dataset below.
    xOPME->onStateChange = [this](db::DataSource&) { AtualizaBotoes(); };
    // Rights of the program the window belongs to; the master user passes.
    const DireitosPrograma d = DireitosDoPrograma(QString::fromUtf8(TituloNotaMed));
    Cadastro->setRights(d.incluir, d.alterar, d.excluir);
    // The right to include also governs printing: AtualizaBotoes() and ImprimirClick() both test
    // this flag. User code 1 gets it whatever the program's rights say.
    podeIncluir_ = d.incluir || dados_.UsuarioLogado() == 1;
    // The user's row is loaded once, before the requests open, and each new record takes its
    // doctor data from it.
    usuario->param(QStringLiteral("CODIGO")).setValue(dados_.UsuarioLogado());
    usuario->open();
    OPME->open();
    AtualizaBotoes();
    resize(900, 700);
}

// The members are destroyed after this body runs, so the handler is detached first; a state change
// during teardown would otherwise call AtualizaBotoes() on a window being taken apart.
TOPME::~TOPME()
{
    if (xOPME)
        xOPME->onStateChange = nullptr;
}

// Without a user row everything stays empty. A null or blank A_CREMEB leaves cremeb invalid, which
// OPMENewRecord() takes as a sign to leave the CREMEB field unset. The name is the user's own,
// from USUARIOS, not the doctor's.
TOPME::Profissional TOPME::ProfissionalDoUsuario() const
{
    Profissional p;
    if (!usuario->active() || usuario->isEmpty())
        return p;
    p.nome = usuario->field(QStringLiteral("A_NOME")).asString();
    p.especialidade = usuario->field(QStringLiteral("ESPECIALIDADE")).asString();
    const db::Field& cremeb = usuario->field(QStringLiteral("A_CREMEB"));
    if (!cremeb.isNull() && !cremeb.asString().trimmed().isEmpty())
        p.cremeb = cremeb.asString().trimmed();
    return p;
}

// Fills a request as it is started. CODIGOPAC and NOMEPAC are the window's members, set by the
// caller before showing it, so changing them affects later inclusions and not a record already
// begun.
void TOPME::OPMENewRecord(db::DataSet& ds)
{
    // The number shown is a preview; the stored one is drawn when the request is saved.
    ds.field(QStringLiteral("INDICE")).setValue(ProximoCodigo(QStringLiteral("GEN_OPME"), ds.database()));
    ds.field(QStringLiteral("CODIGOPAC")).setValue(CODIGOPAC);
    if (!NOMEPAC.isEmpty())
        ds.field(QStringLiteral("NOMEPAC")).setValue(NOMEPAC);
    ds.field(QStringLiteral("DATASINC1")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    const Profissional p = ProfissionalDoUsuario();
    ds.field(QStringLiteral("MEDICO")).setValue(p.nome);
    ds.field(QStringLiteral("ESPECIALIDADE")).setValue(p.especialidade);
    if (p.cremeb.isValid())
        ds.field(QStringLiteral("CREMEB")).setValue(p.cremeb);
}

// Stamps who saved. A record without a USER1 receives the current user there and returns, so that
// save is not also marked as a change. New records already carry USER1 from OPMENewRecord(), so an
// insert passes through untouched, while an edit sets USER2 and DATASINC2.
void TOPME::OPMEBeforePost(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("USER1")).isNull()) {
        ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
        return;
    }
    if (ds.state() == db::State::Edit) {
        ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
        ds.field(QStringLiteral("DATASINC2")).setValue(QDateTime::currentDateTime());
    }
}

void TOPME::AtualizaBotoes()
{
    const bool navegando = OPME->state() == db::State::Browse;
    // Printing is offered only in browse state, so the number handed to the print function is that
    // of a saved request and not the preview shown during an inclusion. The print function is
    // looked at only when this method runs, so one installed later shows at the next state change.
    Imprimir->setEnabled(navegando && podeIncluir_ && !OPME->isEmpty() && bool(ImprimeFichaOPME()));
    // These two need only a row, not edit state, because their click handlers start the edit
    // themselves.
    BuscaCID->setEnabled(OPME->active() && !OPME->isEmpty());
    LimparPrevisao->setEnabled(OPME->active() && !OPME->isEmpty());
}

bool TOPME::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditCodigoPac) {
        // F1 and the double click are consumed here, so the edit never sees them. Leaving the
        // field only refreshes the name, and the event goes on to the edit's normal handling.
        if ((e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) ||
            e->type() == QEvent::MouseButtonDblClick) {
            ui::guard([this] { BuscaPaciente(); })();
            return true;
        }
        if (e->type() == QEvent::FocusOut)
            ui::guard([this] { SaiDoPaciente(); })();
    }
    return QDialog::eventFilter(o, e);
}

void TOPME::BuscaPaciente()
{
    if (!WS_UNIDADE::emEdicaoOPME(*OPME))
        return;
    TConsultaListaPac* lista = CriaConsultaListaPac(this);
    lista->TeclaInicial.clear();
    if (lista->ShowPaciente() == 1) {
        OPME->field(QStringLiteral("CODIGOPAC")).setValue(qint64(lista->CodigoPacNo()));
        // Setting the field by code does not move the focus, so the name is refreshed explicitly
        // instead of waiting for the focus to leave.
        SaiDoPaciente();
    }
}

// Reads the patient's name again from the code, in the dataset's own transaction. It replaces
// whatever NOMEPAC held, including a name typed by hand, and a code with no patient clears it.
void TOPME::SaiDoPaciente()
{
    if (!WS_UNIDADE::emEdicaoOPME(*OPME))
        return;
    const QVariant nome = db::scalar(*OPME->database(), QStringLiteral("SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :C"),
                                     {{QStringLiteral("C"), OPME->field(QStringLiteral("CODIGOPAC")).value()}}, OPME->transaction());
    if (nome.isNull())
        OPME->field(QStringLiteral("NOMEPAC")).clear();
    else
        OPME->field(QStringLiteral("NOMEPAC")).setValue(nome);
}

void TOPME::BuscaCIDClick()
{
    // One picker is created on first use and shared by every OPME window, so the user is set again
    // before each showing.
    static TConsultaCID* consulta = nullptr;
    if (!consulta)
        consulta = CriaConsultaCID();
    // The edit starts before the picker opens: closing the picker without a choice leaves CID as
    // it was but the record in edit. A record being inserted keeps its state.
    if (OPME->state() == db::State::Browse)
        OPME->edit();
    consulta->usuario = QString::number(dados_.UsuarioLogado());
    if (consulta->ShowCid10() == 1 && !consulta->CID10().trimmed().isEmpty())
        OPME->field(QStringLiteral("CID")).setValue(consulta->CID10().trimmed());
}

void TOPME::LimparPrevisaoClick()
{
    if (OPME->state() == db::State::Browse)
        OPME->edit();
    // The date becomes null in the record being edited and reaches the table only when the user
    // confirms.
    OPME->field(QStringLiteral("PREVISAO")).clear();
}

void TOPME::ImprimirClick()
{
    const auto& imprime = ImprimeFichaOPME();
    // Repeats the button's conditions except the browse state, which only AtualizaBotoes()
    // enforces, so a new caller of this method must check that itself.
    if (!imprime || !podeIncluir_ || !OPME->active() || OPME->isEmpty())
        return;
    imprime(OPME->field(QStringLiteral("INDICE")).asInteger(), OPME->field(QStringLiteral("CODIGOPAC")).asInteger(),
            Direto->isChecked());
}
