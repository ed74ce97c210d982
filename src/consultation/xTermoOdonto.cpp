/*
 * Shows and edits the dental treatment plans of one patient in a single window that is reused from
 * one patient to the next. Abre reads the rights, binds the patient and opens PLOdonto; the grid,
 * the edits, the check boxes and the dates all work on its current row through xPLOdonto. The
 * state of that dataset, its emptiness and the rights together decide which buttons are enabled,
 * and most click handlers rely on that. Printing is left to a hook that another part of the
 * program may fill in.
 */
#include "consultation/xTermoOdonto.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "consultation/xGanchosReceitas.h"
#include "core/xRotinasChaves.h"
#include "core/xRotinasGrade.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// A QPointer turns null by itself when its widget is destroyed, as happens when the owner goes.
// Instancia then builds a new window instead of returning a dangling one.
QPointer<TTermoOdonto> instancia;

}  // namespace WS_UNIDADE
}  // namespace

// Both arguments count only when the window has to be built; while it exists, later calls get it
// back with its first owner.
TTermoOdonto& TTermoOdonto::Instancia(TDados& dados, QWidget* dono)
{
    using WS_UNIDADE::instancia;
    if (!instancia)
        instancia = new TTermoOdonto(dados, dono);
    return *instancia;
}

// Qt::Window makes this a top-level window although it has a parent, which still owns and destroys
// it. The query stays closed until Abre supplies the patient.
TTermoOdonto::TTermoOdonto(TDados& dados, QWidget* parent) : QWidget(parent, Qt::Window), dados_(dados)
{
    setObjectName(QStringLiteral("TermoOdonto"));
    setWindowTitle(NomePrograma());
    const TDados::Conexoes& c = dados.conexoes();
    PLOdonto = new db::DataSet(c.Fatura, c.TransFatura, this);
    PLOdonto->setObjectName(QStringLiteral("PLOdonto"));
    PLOdonto->sql().setLines({QStringLiteral("SELECT * FROM PLODONTO"), QStringLiteral("WHERE CODIGOPAC = :CODIGOPAC"),
                              QStringLiteral("ORDER BY INDICE")});
    PLOdonto->setUpdateTable(QStringLiteral("PLODONTO"), QStringLiteral("INDICE"));
    {
        using enum db::FieldType;
        // Declares the type of the key, the patient, the four dates and the note by hand. The
        // other columns that the controls bind to come from the SELECT * and are not listed here.
        dados::declaraCampos(*PLOdonto, {
            {"INDICE", Integer, 0, dados::Obrigatorio},
            {"CODIGOPAC", Integer},
            {"DATAREALIZADA1", DateTime},
            {"DATAREALIZADA2", Date},
            {"DATAREALIZADA3", DateTime},
            {"DATAREALIZADA4", DateTime},
            {"OBS1", String, 300},
        });
    }
    dados.RegistraChave(*PLOdonto, QStringLiteral("INDICE"));
    PLOdonto->afterInsert = [this](db::DataSet& ds) { PLOdontoAfterInsert(ds); };
    // Posted and deleted rows are both handed to TDados; the window does no commit of its own.
    PLOdonto->afterPost = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    PLOdonto->afterDelete = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    xPLOdonto = new db::DataSource(PLOdonto, this);
    // Typing in a control does not start an edit. A record is opened for change through Alterar or
    // Incluir, which is where the rights take effect.
    xPLOdonto->autoEdit = false;

    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Plano de Tratamento Odontológico"), this);
    titulo->setAlignment(Qt::AlignCenter);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    l->addWidget(titulo);
    GridPlanos = new ui::DBGrid(xPLOdonto, this);
    GridPlanos->setObjectName(QStringLiteral("GridPlanos"));
    GridPlanos->setGridReadOnly(true);
    // Together with the read-only grid this leaves Incluir as the way to a new plan, so the grid
    // cannot go round the right to include.
    GridPlanos->allowAppend = false;
    GridPlanos->addColumn(QStringLiteral("INDICE"), QStringLiteral("Plano"), 60);
    GridPlanos->addColumn(QStringLiteral("OBS1"), QStringLiteral("Observação"), 400);
    GridPlanos->setMaximumHeight(120);
    l->addWidget(GridPlanos);

    // The column name also serves as the object name, here and in the two helpers below, so each
    // control can be found by its column.
    auto edicao = [this](const char* campo) {
        auto* e = new ui::DBEdit(xPLOdonto, QString::fromLatin1(campo), this);
        e->setObjectName(QString::fromLatin1(campo));
        return e;
    };
    // The captions hold accented letters and are read as UTF-8; Latin-1 would garble "Prevenção".
    // The column names are plain ASCII, where both readings agree.
    auto caixa = [this](const char* campo, const char* legenda) {
        auto* marca = new ui::DBCheckBox(QString::fromUtf8(legenda), xPLOdonto, QString::fromLatin1(campo), this);
        marca->setObjectName(QString::fromLatin1(campo));
        return marca;
    };
    auto data = [this](const char* campo) {
        auto* d = new ui::DBDateEdit(xPLOdonto, QString::fromLatin1(campo), this);
        d->setObjectName(QString::fromLatin1(campo));
        return d;
    };
    PREVENCAO = caixa("PREVENCAO", "Prevenção - Palestra");
    DATAREALIZADA1 = data("DATAREALIZADA1");
    PREVENCAOTERAPIA = caixa("PREVENCAOTERAPIA", "Prevenção - Terapia");
    DATAREALIZADA2 = data("DATAREALIZADA2");
    CIRURGIAORAL = edicao("CIRURGIAORAL");
    PERIODONTIA = edicao("PERIODONTIA");
    DENTISTICA = edicao("DENTISTICA");
    ENDODONTIA = edicao("ENDODONTIA");
    PROTESEFIXA = edicao("PROTESEFIXA");
    PROTESEREMOVIVEL = edicao("PROTESEREMOVIVEL");
    PREVENCAO2 = caixa("PREVENCAO2", "Prevenção - Palestra");
    DATAREALIZADA3 = data("DATAREALIZADA3");
    PREVENCAOTERAPIA2 = caixa("PREVENCAOTERAPIA2", "Prevenção - Terapia");
    DATAREALIZADA4 = data("DATAREALIZADA4");
    CIRURGIAORAL2 = edicao("CIRURGIAORAL2");
    PREIODONTIA2 = edicao("PREIODONTIA2");
    DENTISTICA2 = edicao("DENTISTICA2");
    ENDODONTIA2 = edicao("ENDODONTIA2");
    PROTESEFIXA2 = edicao("PROTESEFIXA2");
    PROTESEREMOVIVEL2 = edicao("PROTESEREMOVIVEL2");
    OBS1 = edicao("OBS1");

    // One entry per group box, so that both plans are laid out by the same loop.
    struct Plano {
        const char* titulo;
        ui::DBCheckBox *palestra, *terapia;
        ui::DBDateEdit *data1, *data2;
        ui::DBEdit *cirurgia, *periodontia, *dentistica, *endodontia, *fixa, *removivel;
    };
    // The values are matched to the members of Plano by position, so the two orders must change
    // together. The second entry shows the pairing: its data1 is DATAREALIZADA3 and its data2 is
    // DATAREALIZADA4.
    const Plano planos[] = {
        {"Plano 1", PREVENCAO, PREVENCAOTERAPIA, DATAREALIZADA1, DATAREALIZADA2, CIRURGIAORAL, PERIODONTIA, DENTISTICA,
         ENDODONTIA, PROTESEFIXA, PROTESEREMOVIVEL},
        {"Plano 2", PREVENCAO2, PREVENCAOTERAPIA2, DATAREALIZADA3, DATAREALIZADA4, CIRURGIAORAL2, PREIODONTIA2,
         DENTISTICA2, ENDODONTIA2, PROTESEFIXA2, PROTESEREMOVIVEL2},
    };
    auto* lado = new QHBoxLayout;
    for (const Plano& p : planos) {
        auto* g = new QGroupBox(QString::fromLatin1(p.titulo), this);
        auto* fl = new QFormLayout(g);
        fl->addRow(p.palestra);
        fl->addRow(QStringLiteral("Realizada em"), p.data1);
        fl->addRow(p.terapia);
        fl->addRow(QStringLiteral("Realizada em"), p.data2);
        fl->addRow(QStringLiteral("Cirurgia Oral"), p.cirurgia);
        fl->addRow(QStringLiteral("Periodontia: Região ou Elemento"), p.periodontia);
        fl->addRow(QStringLiteral("Dentística"), p.dentistica);
        fl->addRow(QStringLiteral("Endodontia"), p.endodontia);
        fl->addRow(QStringLiteral("Prótese Fixa"), p.fixa);
        fl->addRow(QStringLiteral("Prótese Removível"), p.removivel);
        lado->addWidget(g);
    }
    l->addLayout(lado);
    auto* obs = new QFormLayout;
    obs->addRow(QStringLiteral("Observação:"), OBS1);
    l->addLayout(obs);

    auto* botoes = new QHBoxLayout;
    // Holds the addresses of the member pointers, so the loop both creates each button and stores
    // it in its member. It has to run before xPLOdontoStateChange, which uses all five.
    const std::pair<QPushButton**, const char*> defs[] = {{&Incluir, "Incluir"},
                                                          {&Alterar, "Alterar"},
                                                          {&Confirmar, "Confirmar"},
                                                          {&NaoConfirmar, "Cancelar"},
                                                          {&Imprimir, "Imprimir"}};
    for (const auto& [membro, legenda] : defs) {
        *membro = new QPushButton(QString::fromLatin1(legenda), this);
        botoes->addWidget(*membro);
    }
    Incluir->setObjectName(QStringLiteral("Incluir"));
    Alterar->setObjectName(QStringLiteral("Alterar"));
    Confirmar->setObjectName(QStringLiteral("Confirmar"));
    NaoConfirmar->setObjectName(QStringLiteral("NaoConfirmar"));
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    DiretoImpressora->setObjectName(QStringLiteral("DiretoImpressora"));
    botoes->addWidget(DiretoImpressora);
    l->addLayout(botoes);
    FiguraDoBotao(Incluir, QStringLiteral("Incluir.bmp"));
    FiguraDoBotao(Alterar, QStringLiteral("Alterar.bmp"));
    FiguraDoBotao(Confirmar, QStringLiteral("Gravar.bmp"));
    FiguraDoBotao(NaoConfirmar, QStringLiteral("Cancelar.bmp"));
    FiguraDoBotao(Imprimir, QStringLiteral("Print1.bmp"));

    ui::connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(Alterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    ui::connect(Imprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    xPLOdonto->onStateChange = [this](db::DataSource&) { xPLOdontoStateChange(); };
    // A call that names a field concerns one value, which alters neither the state nor the
    // emptiness of the list, so it is passed over. The others may mean that rows came or went
    // while the state stayed Browse, and Alterar and Imprimir depend on that.
    xPLOdonto->onDataChange = [this](db::DataSource&, db::Field* campo) {
        if (!campo)
            xPLOdontoStateChange();
    };
    // Gives the buttons their first state: with the dataset still closed, all five are disabled.
    xPLOdontoStateChange();
}

TTermoOdonto::~TTermoOdonto() = default;

// Starts from no rights and returns early at each doubt, so a missing, foreign or unreadable row
// leaves both flags false.
void TTermoOdonto::leDireitos()
{
    // The rights of this window's own program: VerificaAcesso stands the rights rows on it,
    // and a row of another program never grants anything here.
    podeIncluir_ = podeAlterar_ = false;
    // Called ahead of the test for user 1, so the shared rights dataset is moved for that user
    // too, although the answer is not needed there.
    const bool liberado = VerificaAcesso(NomePrograma(), 0, 0, 0, QStringLiteral("F"));
    if (dados_.UsuarioLogado() == 1) {
        podeIncluir_ = podeAlterar_ = true;
        return;
    }
    db::DataSet* a = dados_.Acesso;
    if (!liberado || !a || !a->active() || a->isEmpty())
        return;
    // The dataset is shared, so the row must prove to be of this user and this program. The
    // program name is compared without regard to case or outer blanks.
    if (a->field(QStringLiteral("OPERADOR")).asInteger() != dados_.UsuarioLogado() ||
        a->field(QStringLiteral("PROGRAMA")).asString().trimmed().compare(NomePrograma(), Qt::CaseInsensitive) != 0)
        return;
    podeIncluir_ = a->field(QStringLiteral("INCLUIR")).asString() == QLatin1String("S");
    podeAlterar_ = a->field(QStringLiteral("ALTERAR")).asString() == QLatin1String("S");
}

// The rights come first because opening the query already triggers xPLOdontoStateChange, which
// reads them. codigopac is set along with the query parameter: the parameter selects the rows
// shown, while the member goes into new rows and to the print.
void TTermoOdonto::Abre(int paciente)
{
    leDireitos();
    codigopac = paciente;
    PLOdonto->close();
    PLOdonto->param(QStringLiteral("CODIGOPAC")).setValue(paciente);
    PLOdonto->open();
    // Sets the buttons from the fresh rights, even if the dataset did not report a change.
    xPLOdontoStateChange();
    show();
    // The window may already be open behind others, where show() alone would not bring it forward.
    raise();
}

// For a patient without plans and a user with both rights, only Incluir is enabled: Alterar and
// Imprimir also need a row. During an edit only Confirmar and NaoConfirmar remain, and with the
// dataset closed none. Printing goes with the right to include and needs the hook to be set.
void TTermoOdonto::xPLOdontoStateChange()
{
    const db::State s = PLOdonto->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = s == db::State::Insert || s == db::State::Edit;
    const bool temPlano = navegando && !PLOdonto->isEmpty();
    Incluir->setEnabled(navegando && podeIncluir_);
    Alterar->setEnabled(temPlano && podeAlterar_);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
    Imprimir->setEnabled(temPlano && podeIncluir_ && bool(Ganchos_Receitas().ImprimeTermoOdonto));
}

// Fills the key as soon as the row is created, so the record has its INDICE before anything is
// typed or posted. Without CODIGOPAC the plan would not show up under its patient.
void TTermoOdonto::PLOdontoAfterInsert(db::DataSet& ds)
{
    ds.field(QStringLiteral("INDICE")).setValue(ReservaCodigo(QStringLiteral("GEN_PLODONTO")));
    ds.field(QStringLiteral("CODIGOPAC")).setValue(codigopac);
}

void TTermoOdonto::IncluirClick()
{
    // The method is public and can be called without a click, so the button's enabled state stands
    // in for the check of state and rights. AlterarClick and ImprimirClick do the same.
    if (!Incluir->isEnabled())
        return;
    PLOdonto->append();
    PREVENCAO->setFocus();
}

void TTermoOdonto::AlterarClick()
{
    if (!Alterar->isEnabled())
        return;
    PLOdonto->edit();
}

// Relies on the button, which is enabled only during an insert or an edit.
void TTermoOdonto::ConfirmarClick()
{
    PLOdonto->post();
}

// Gives up the pending changes and leaves the window open on the list.
void TTermoOdonto::NaoConfirmarClick()
{
    PLOdonto->cancel();
}

void TTermoOdonto::ImprimirClick()
{
    const auto& imprime = Ganchos_Receitas().ImprimeTermoOdonto;
    // The hook is tested before the button, since it may be empty. An enabled button also means
    // that there is a current row, from which the INDICE below is read.
    if (!imprime || !Imprimir->isEnabled())
        return;
    imprime(PLOdonto->field(QStringLiteral("INDICE")).asInteger(), codigopac, DiretoImpressora->isChecked());
}
