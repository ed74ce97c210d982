// The patient search list: its widgets, the calling protocol (activation, the
// buttons, closing) and the keys of its boxes. The searches are in
// xConsultaListaPacBusca.cpp, the painting of the rows in xConsultaListaPacPintura.cpp.
#include "registry/xConsultaListaPac.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "core/xCaixaAlta.h"
#include "core/xParametros.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TConsultaListaPac* ConsultaListaPac = nullptr;

// One list is shared by all callers, and the parent counts only when it is first created. What a
// showing leaves behind is therefore still there at the next one, unless FormActivate resets it.
TConsultaListaPac* CriaConsultaListaPac(QWidget* parent)
{
    if (!ConsultaListaPac)
        ConsultaListaPac = new TConsultaListaPac(parent);
    return ConsultaListaPac;
}

void DestroiConsultaListaPac()
{
    delete ConsultaListaPac;   // the destructor clears the reference
}

// Returns a reference to UltimaAcaoCadastro itself, so assigning to the result or clearing it
// changes that variable.
QString& StatusInclusao()
{
    return UltimaAcaoCadastro;
}

namespace {
namespace WS_UNIDADE {

QPushButton* botao(const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    // Enter belongs to the boxes (it searches); only a click presses a button.
    b->setAutoDefault(false);
    return b;
}

bool ehEnter(const QKeyEvent* tecla)
{
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

}  // namespace WS_UNIDADE
}  // namespace

// Extends the base search window with the patient boxes, its own query and its own buttons. The
// grid is created here and given to the base class, which keeps it as DBGrid1. The query is built
// and connected to the data source before the grid is set up, and the callbacks are attached at
// the end.
TConsultaListaPac::TConsultaListaPac(QWidget* parent) : TConsultaEspecializada(parent, new TGradeCartoes)
{
    namespace d = WS_UNIDADE;
    setObjectName(QStringLiteral("ConsultaListaPac"));
    setWindowTitle(QStringLiteral("Lista de Pacientes"));
    setFixedSize(979, 552);
    CaixaAlta = true;
    // The cast holds because DBGrid1 is the TGradeCartoes passed to the base constructor above.
    Grade = static_cast<TGradeCartoes*>(DBGrid1);
    w_Busca->setToolTip(QStringLiteral("Coloque o nome ou CPF (sem . ou -)"));

    w_BuscaParcial = new QCheckBox(QStringLiteral("Busca Parcial"), PanelTopo);
    w_BuscaParcial->setObjectName(QStringLiteral("w_BuscaParcial"));
    w_BuscaParcial->setStyleSheet(QStringLiteral("color: white;"));
    linhaTopo->addWidget(w_BuscaParcial);
    CheckFonetica = new QCheckBox(QStringLiteral("Busca Fonetica"), PanelTopo);
    CheckFonetica->setObjectName(QStringLiteral("CheckFonetica"));
    CheckFonetica->setToolTip(QStringLiteral("Se estiver desmarcado, busca será exata"));
    CheckFonetica->setStyleSheet(QStringLiteral("color: white;"));
    linhaTopo->addWidget(CheckFonetica);

    auto* outras = new QHBoxLayout;
    LabelIdentidade = new QLabel(QStringLiteral("Identidade"), this);
    outras->addWidget(LabelIdentidade);
    w_Busca1 = new QLineEdit(this);
    w_Busca1->setObjectName(QStringLiteral("w_Busca1"));
    outras->addWidget(w_Busca1);
    BuscarIdentidade = d::botao(QStringLiteral("Buscar"), this);
    outras->addWidget(BuscarIdentidade);
    outras->addWidget(new QLabel(QStringLiteral("Matricula/CNS"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    outras->addWidget(Edit1);
    BuscarMatricula = d::botao(QStringLiteral("Buscar"), this);
    outras->addWidget(BuscarMatricula);
    outras->addWidget(new QLabel(QStringLiteral("por Mãe"), this));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    outras->addWidget(Edit2, 1);
    BuscarMae = d::botao(QStringLiteral("Buscar"), this);
    outras->addWidget(BuscarMae);
    outras->addWidget(new QLabel(QStringLiteral("Nasc"), this));
    w_Nasc = new QLineEdit(this);
    w_Nasc->setObjectName(QStringLiteral("w_Nasc"));
    // The mask is written in the notation of ui::EditMask and converted to Qt's own.
    w_Nasc->setInputMask(ui::EditMask(QStringLiteral("!99/99/9900;1;_")).qtInputMask());
    outras->addWidget(w_Nasc);
    BuscarNasc = d::botao(QStringLiteral("Buscar"), this);
    outras->addWidget(BuscarNasc);
    // Position 0 puts this row of boxes at the top of the window's body.
    corpo->insertLayout(0, outras);

    btnCadastrar = d::botao(QStringLiteral("&Cadastrar Paciente"), this);
    btnCadastrar->setObjectName(QStringLiteral("btnCadastrar"));
    btnIncluirNome = d::botao(QStringLiteral("Incluir nome"), this);
    btnIncluirNome->setObjectName(QStringLiteral("btnIncluirNome"));
    // Starts hidden; its click closes the list with IncluirSomenteNome set.
    btnIncluirNome->hide();
    rodape->insertWidget(0, btnCadastrar);
    rodape->insertWidget(1, btnIncluirNome);

    // Without the main data module the query is still created, with no connection, so the code
    // that uses Query1 needs no null test.
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    Query1 = new db::DataSet(banco, transacao, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    montaQuery1();
    DataSource->setDataSet(Query1);
    montaGrade();

    QString parcial;
    // The box starts ticked only if the parameter brings exactly "S"; any other value, or none,
    // leaves it unticked.
    BuscaParametro(QStringLiteral("PadraoBuscaParcialPaciente"), parcial);
    w_BuscaParcial->setChecked(parcial == QLatin1String("S"));
    CheckFonetica->setChecked(false);
    if (militar())
        LabelIdentidade->setText(QStringLiteral("NIP"));
    TeclaInicial.clear();

    // The base class chooses with its own OK; this list positions the shared patient first.
    QObject::disconnect(BitBtn1, &QPushButton::clicked, this, nullptr);
    // If the base class's connections stayed, one click would run both its handler and the one
    // connected below.
    QObject::disconnect(BitBtn2, &QPushButton::clicked, this, nullptr);
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { FimClick(); });
    // A double click on a row does the same as OK.
    DBGrid1->onDblClick = [this](ui::DBGrid&) { OkClick(); };
    ui::connect(btnCadastrar, &QPushButton::clicked, this, [this] { CadastrarClick(); });
    ui::connect(btnIncluirNome, &QPushButton::clicked, this, [this] { IncluirNomeClick(); });
    ui::connect(BuscarIdentidade, &QPushButton::clicked, this, [this] { BuscarIdentidadeClick(); });
    ui::connect(BuscarMatricula, &QPushButton::clicked, this, [this] { BuscarMatriculaClick(); });
    ui::connect(BuscarMae, &QPushButton::clicked, this, [this] { BuscarMaeClick(); });
    ui::connect(BuscarNasc, &QPushButton::clicked, this, [this] { BuscarNascClick(); });
    ui::connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { TituloClick(); });
    MaiusculasAoDigitar(Edit2);
    // Lets eventFilter see Enter in these two boxes, where it starts their search.
    w_Busca1->installEventFilter(this);
    Edit1->installEventFilter(this);
    // From here on, each move of the cursor in Query1 calls linhaMudou, whatever caused it;
    // movimentoInterno_ marks the moves that come from the name box.
    Query1->afterScroll = [this](db::DataSet&) { linhaMudou(); };
}

TConsultaListaPac::~TConsultaListaPac()
{
    if (ConsultaListaPac == this)
        ConsultaListaPac = nullptr;
}

bool TConsultaListaPac::militar() const
{
    // Falls back to false when the company is not available, so the list then behaves as in an
    // ordinary installation.
    if (!Dados || !Dados->Empresas || !Dados->Empresas->active() || Dados->Empresas->isEmpty())
        return false;
    const db::Field* tipo = Dados->Empresas->findField(QStringLiteral("TIPOEMPRESA"));
    return tipo && tipo->asString() == QLatin1String("4");
}

void TConsultaListaPac::opcoesGrade()
{
    // The list is read-only: it moves the cursor, it never edits a patient.
    DBGrid1->setEditingEnabled(false);
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setRowSelect(false);
}

// ---------------------------------------------------------------- entries

double TConsultaListaPac::ShowPaciente()
{
    // Loads the first 100 names from "A" on before showing, then returns the modal result: 1 from
    // OK, 2 when the user goes on to register a patient or include a name.
    opcoesGrade();
    lista(CondicaoInicialListaPac());
    return ui::Modal::exec(*this);
}

int TConsultaListaPac::ShowModalParts()
{
    // Unlike ShowPaciente it loads no list first; the window shows what Query1 already holds.
    opcoesGrade();
    return ui::Modal::exec(*this);
}

double TConsultaListaPac::CodigoPacNo() const
{
    // With no current row the answer is 0, so callers must treat 0 as "no patient".
    if (!Query1->active() || Query1->isEmpty())
        return 0;
    return Query1->field(QStringLiteral("CODIGOPAC")).asFloat();
}

QString TConsultaListaPac::MatriculaPacNo() const
{
    if (!Query1->active() || Query1->isEmpty())
        return {};
    return Query1->field(QStringLiteral("MATRICULA")).asString();
}

// ---------------------------------------------------------------- activation and closing

void TConsultaListaPac::FormActivate()
{
    // The window is reused, so the marks of the previous showing are cleared before anything else;
    // otherwise a caller could take an old registration request for a new one.
    Incluir = false;
    StatusInclusao().clear();
    // Registering is possible only when some other part of the program has installed the function
    // that does it.
    btnCadastrar->setEnabled(bool(CadastraPacienteDaLista()));
    if (militar())
        w_Busca1->setFocus();
    // A letter that the caller left in TeclaInicial becomes the first text of the search. Anything
    // else, such as a digit or an empty value, starts with clean boxes.
    if (!TeclaInicial.isEmpty() && TeclaInicial.at(0).isLetter()) {
        textoInicial(TeclaInicial);
    } else {
        w_Busca->clear();
        w_Busca1->clear();
    }
    // A membership number kept from the last showing would restrict the first search of this one.
    xMatricula.clear();
    Grade->alturaLinhas(48);
}

// ---------------------------------------------------------------- buttons

void TConsultaListaPac::OkClick()
{
    // An empty list closes the same way, with no patient to position on.
    if (Dados && Query1->active() && !Query1->isEmpty())
        Dados->FixaPaciente(QString::number(Query1->field(QStringLiteral("CODIGOPAC")).asLargeInt()));
    // Closes after the shared patient has been positioned, so the caller finds it in place when
    // the modal call returns. The code is read as an integer because a floating value turned into
    // text by QString::number would lose digits: 1234567.0 gives "1.23457e+06".
    done(1);
}

std::function<void(const QString& nome)>& CadastraPacienteDaLista()
{
    // Created empty at the first call and kept for the whole run. Callers assign the function
    // through the returned reference and must test it before calling, as an empty std::function
    // throws.
    static std::function<void(const QString&)> f;
    return f;
}

void TConsultaListaPac::CadastrarClick()
{
    // Repeats the test behind the button's enabled state, because the function may have been
    // removed since the list was activated.
    if (!CadastraPacienteDaLista())
        return;
    Incluir = true;
    // The name is taken before the window closes, so the registration starts with what the user
    // had typed, in capitals.
    const QString nome = w_Busca->text().toUpper();
    // done hides the window and sets the result, but the modal call returns only after this
    // handler ends. The status, the shared mark and the registration function below therefore all
    // run before the caller of the list gets control back.
    done(2);
    StatusInclusao() = QStringLiteral("Cad_CPSIncluir");
    if (Dados)
        Dados->cadastrar_paciente = QStringLiteral("S");
    CadastraPacienteDaLista()(nome);
}

void TConsultaListaPac::IncluirNomeClick()
{
    // Set before closing, so that it is in place when the caller reads it after the result 2.
    IncluirSomenteNome = true;
    done(2);
}

// ---------------------------------------------------------------- keys

bool TConsultaListaPac::teclaBusca(QKeyEvent* event)
{
    // False tells the caller that the key was not used here; just the up and down arrows move the
    // list.
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    // The move comes from the name box: it writes the name itself (or not, for "%").
    movimentoInterno_ = true;
    // The guard resets the mark on leaving, also when moving the cursor throws; left set, it would
    // make later moves look as if they came from the name box.
    const auto fim = qScopeGuard([this] { movimentoInterno_ = false; });
    // Down moves one row forward and Up one row back, and the name of the row reached is supplied
    // through the callback.
    PassoNaLista(*Query1, event->key() == Qt::Key_Down ? 1 : -1, *w_Busca,
                 [this] { return Query1->field(QStringLiteral("A_NOME")).asString(); });
    return true;
}

bool TConsultaListaPac::eventFilter(QObject* watched, QEvent* event)
{
    namespace d = WS_UNIDADE;
    if (watched == w_Busca) {
        // Entering the name box drops the membership bound, so a new name search in a military
        // installation is not cut by the row visited earlier.
        if (event->type() == QEvent::FocusIn)
            xMatricula.clear();
        if (event->type() == QEvent::KeyPress) {
            // The timer carries the search, so a key press makes sure it is running; one already
            // running is not restarted.
            if (!Timer1->isActive())
                Timer1->start();
            // Enter searches at the next tick, also when the text did not change.
            if (d::ehEnter(static_cast<QKeyEvent*>(event))) {
                // Marks the text as changed and then brings the search forward. Returning true
                // consumes the key, so Enter goes no further; other keys continue to the base
                // class.
                Busca.Alterou();
                Busca.Antecipa();
                return true;
            }
        }
    } else if ((watched == w_Busca1 || watched == Edit1) && event->type() == QEvent::KeyPress &&
               d::ehEnter(static_cast<QKeyEvent*>(event))) {
        // In these boxes Enter searches at once, without the timer. The guard catches errors of
        // the search here, since an event filter must not let exceptions out into Qt.
        ui::guarded([&] { watched == w_Busca1 ? BuscarIdentidadeClick() : BuscarMatriculaClick(); });
        return true;
    }
    // What was not consumed above goes on to the base class, which has its own handling; leaving
    // this call out would switch that off.
    return TConsultaEspecializada::eventFilter(watched, event);
}
