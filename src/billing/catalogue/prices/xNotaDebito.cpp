/*
 * Shows and edits the notes of the attendance typed or looked up, with an upper grid of notes, a
 * lower grid of the selected note's lines and a row of buttons that act on the notes. The number
 * goes through w_PacienteExit, which checks it with BuscaPaciente, keeps it in atendimento_ and
 * reopens the notes; the lines follow through their master source. A line can only be added to a
 * note already stored, so entering the line grid posts a pending note. The button states follow
 * the state of the note dataset and the user's rights.
 */
#include "billing/catalogue/prices/xNotaDebito.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/xJanelaUnica.h"
#include "billing/catalogue/prices/xFicha_Debito.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "data/xMapaOcupacao.h"
#include "platform/db/EngineError.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"

// Handed to AbreJanelaUnica by Abre and set back to null by the destructor of the window it points
// to.
TCad_NotaDebito* Cad_NotaDebito = nullptr;

QTime TotalPeriodoNotaDebito(const QTime& inicio, const QTime& fim)
{
    // An invalid result tells the caller that there is no length to show, which differs from a
    // length of 00:00.
    if (!inicio.isValid() || !fim.isValid())
        return {};
    constexpr int dia = 24 * 60 * 60 * 1000;
    // The remainder keeps the sign in C++, so a day is added and the remainder taken again. From
    // 22:00 to 02:00 the difference is -72,000,000 ms; plus 86,400,000 it gives 14,400,000, that
    // is 04:00. From 08:00 to 10:00 the added day is removed by the second remainder and 02:00 is
    // left. Equal times give 00:00 and not 24 hours.
    const int ms = ((fim.msecsSinceStartOfDay() - inicio.msecsSinceStartOfDay()) % dia + dia) % dia;
    return QTime::fromMSecsSinceStartOfDay(ms);
}

namespace {
namespace WS_UNIDADE {

// Records who wrote the row, when, with which program version and from which address. The suffix
// picks the set of four fields: "1" is filled at insertion and "2" at each later edit, so the
// first set survives changes. The dataset must declare all four fields of the suffix used.
void carimbo(db::DataSet& d, const char* sufixo)
{
    const QString s = QString::fromLatin1(sufixo);
    d.field(QStringLiteral("USER") + s).setValue(Dados->UsuarioLogado());
    d.field(QStringLiteral("DATAUSER") + s).setValue(QDateTime::currentDateTime());
    d.field(QStringLiteral("VERSAO") + s).setValue(VersaoPrograma);
    d.field(QStringLiteral("IP") + s).setValue(IPLocal);
}

}  // namespace WS_UNIDADE
}  // namespace

TCad_NotaDebito& TCad_NotaDebito::Abre(QMdiArea& area)
{
    return AbreJanelaUnica(area, Cad_NotaDebito);
}

TCad_NotaDebito::TCad_NotaDebito(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Cad_NotaDebito"));
    setWindowTitle(QStringLiteral("Nota de Debito"));
    // The order matters: the grids made by criaTela bind to the data sources of criaDados, and the
    // state call at the end works on the buttons criaTela has made. The rights are still default
    // ones here; FormActivate reads them when the window is shown.
    criaDados();
    criaTela();
    DataSourceStateChange();
}

TCad_NotaDebito::~TCad_NotaDebito()
{
    // Tested first so that destroying another instance leaves the registered window alone.
    if (Cad_NotaDebito == this)
        Cad_NotaDebito = nullptr;
}

void TCad_NotaDebito::criaDados()
{
    namespace u = WS_UNIDADE;
    using enum db::FieldType;
    const TDados::Conexoes& c = Dados->conexoes();
    NtDebito = new db::DataSet(c.Fatura, c.TransFatura, this);
    NtDebito->setObjectName(QStringLiteral("NtDebito"));
    NtDebito->sql().setLines({QStringLiteral("SELECT * FROM NTDEBITO"), QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"),
                              QStringLiteral("ORDER BY DATA DESC, ID DESC")});
    dados::declaraCampos(*NtDebito, {{"ID", Integer}, {"CODIGOCPS", Integer, 0, dados::Obrigatorio}, {"DATA", Date},
                                     {"USER1", Integer}, {"DATAUSER1", DateTime}, {"IP1", String, 16},
                                     {"VERSAO1", String, 20}, {"USER2", Integer}, {"DATAUSER2", DateTime},
                                     {"IP2", String, 16}, {"VERSAO2", String, 20}});
    NtDebito->setUpdateTable(QStringLiteral("NTDEBITO"), QStringLiteral("ID"));
    NtDebito->setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_NTDEBITO"));
    Dados->RegistraChave(*NtDebito, QStringLiteral("ID"));
    NtDebito->field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy ddd");
    NtDebito->field(QStringLiteral("DATA")).editMask = QStringLiteral("!99/99/0099;1;_");
    NtDebito->field(QStringLiteral("DATA")).displayLabel = QStringLiteral("Data");
    NtDebito->field(QStringLiteral("ID")).displayLabel = QStringLiteral("Nº");
    // The same value atendimento_ starts with, so the query can be opened before an attendance has
    // been found.
    NtDebito->param(QStringLiteral("CODIGOCPS")).setValue(0);
    NtDebito->afterInsert = [this](db::DataSet& d) {
        d.field(QStringLiteral("DATA")).setValue(QDate::currentDate());
        d.field(QStringLiteral("CODIGOCPS")).setValue(w_Paciente->text().trimmed().toInt());
        WS_UNIDADE::carimbo(d, "1");
    };
    NtDebito->afterEdit = [](db::DataSet& d) { WS_UNIDADE::carimbo(d, "2"); };
    NtDebito->afterPost = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
    NtDebito->afterDelete = NtDebito->afterPost;
    xNtDebito = new db::DataSource(NtDebito, this);

    tNotaDebitoItem = new db::DataSet(c.Fatura, c.TransFatura, this);
    tNotaDebitoItem->setObjectName(QStringLiteral("tNotaDebitoItem"));
    // Left joins keep a line in the list even when its ward or item is no longer in its table. The
    // two joined names are for display; DESCRICAO belongs to the line itself.
    tNotaDebitoItem->sql().setLines({QStringLiteral("SELECT N.*, A.A_NOME, I.NOME FROM NOTADEBITO N "
                                                    "LEFT JOIN ALAS A ON (A.A_ALA = N.ALA) "
                                                    "LEFT JOIN ITEM_NOTADEBITO I ON (I.ID = N.ITEM)"),
                                     QStringLiteral("WHERE N.NOTADEBITO = :ID"), QStringLiteral("ORDER BY N.ID")});
    dados::declaraCampos(*tNotaDebitoItem,
                         {{"ID", Integer}, {"NOTADEBITO", Integer, 0, dados::Obrigatorio},
                          {"ALA", SmallInt, 0, dados::Obrigatorio}, {"A_NOME", String, 40, dados::Juntado},
                          {"ITEM", Integer}, {"NOME", String, 40, dados::Juntado}, {"DESCRICAO", String, 100},
                          {"OBSERVACAO", String, 40}, {"INICIO", Time, 0, dados::Obrigatorio}, {"FIM", Time},
                          {"TOTAL", Time, 0, dados::Calculado}, {"USER1", Integer}, {"DATAUSER1", DateTime},
                          {"IP1", String, 16}, {"VERSAO1", String, 20}, {"USER2", Integer}, {"DATAUSER2", DateTime},
                          {"IP2", String, 16}, {"VERSAO2", String, 20}});
    tNotaDebitoItem->setUpdateTable(QStringLiteral("NOTADEBITO"), QStringLiteral("ID"));
    tNotaDebitoItem->setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_NOTADEBITO"));
    Dados->RegistraChave(*tNotaDebitoItem, QStringLiteral("ID"));
    // Nothing here sets :ID by hand: it comes from the current note through this link, so moving
    // among the notes changes the lines shown.
    tNotaDebitoItem->setMasterSource(xNtDebito);
    for (const char* h : {"INICIO", "FIM", "TOTAL"}) {
        db::Field& f = tNotaDebitoItem->field(QString::fromLatin1(h));
        f.displayFormat = QStringLiteral("hh:nn");
        f.editMask = QStringLiteral("!90:00;1;_");
    }
    // TOTAL is calculated, not stored. FIM may be empty, and a period still open then shows a
    // blank total instead of 00:00.
    tNotaDebitoItem->onCalcFields = [](db::DataSet& d) {
        const db::Field& fim = d.field(QStringLiteral("FIM"));
        const QTime total = fim.isNull() ? QTime() : TotalPeriodoNotaDebito(d.field(QStringLiteral("INICIO")).asTime(), fim.asTime());
        if (total.isValid())
            d.field(QStringLiteral("TOTAL")).setValue(total);
        else
            d.field(QStringLiteral("TOTAL")).clear();
    };
    tNotaDebitoItem->afterInsert = [this](db::DataSet& d) {
        // A line stores the number of its note, so there must be a current note that is already in
        // the table. Without one, or with one still being inserted, the line is cancelled first so
        // that no half-made row stays behind, the focus goes to the notes, and the exception ends
        // the insertion.
        const int nota = NtDebito->active() && !NtDebito->isEmpty() ? NtDebito->field(QStringLiteral("ID")).asInteger() : 0;
        if (nota == 0 || NtDebito->state() == db::State::Insert) {
            ui::Dialogs::information(QStringLiteral("Defina primeiro a data da nota de debito"));
            d.cancel();
            DBGrid2->setFocus();
            throw db::Abort();
        }
        d.field(QStringLiteral("NOTADEBITO")).setValue(nota);
        WS_UNIDADE::carimbo(d, "1");
    };
    tNotaDebitoItem->afterEdit = [](db::DataSet& d) { WS_UNIDADE::carimbo(d, "2"); };
    tNotaDebitoItem->afterPost = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
    tNotaDebitoItem->afterDelete = tNotaDebitoItem->afterPost;
    // A reference to the database object itself, not to a local variable, so the validators below
    // can capture it and still use it long after this method has returned.
    db::Database& banco = *c.Fatura;
    db::Transaction* tr = c.TransFatura;
    tNotaDebitoItem->field(QStringLiteral("ALA")).onValidate = [&banco, tr](db::Field& f) {
        if (f.isNull() || f.asString().trimmed().isEmpty())
            return;
        // COALESCE turns a ward without a name into an empty text, so a null result can only mean
        // that the ward does not exist.
        const QVariant nome =
            db::scalar(banco, QStringLiteral("SELECT COALESCE(A_NOME, '') FROM ALAS WHERE A_ALA = :ALA"), {{"ALA", f.value()}}, tr);
        if (nome.isNull())
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Ala não Cadastrada"));
        // Written into the joined field at once, so the grid shows the name of the new ward
        // without running the query again.
        f.dataSet().field(QStringLiteral("A_NOME")).setValue(nome);
    };
    tNotaDebitoItem->field(QStringLiteral("ITEM")).onValidate = [&banco, tr](db::Field& f) {
        if (f.isNull() || f.asString().trimmed().isEmpty())
            return;
        const QVariant nome = db::scalar(banco, QStringLiteral("SELECT COALESCE(NOME, '') FROM ITEM_NOTADEBITO WHERE ID = :ID"),
                                         {{"ID", f.value()}}, tr);
        if (nome.isNull())
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Item de nota de debito não Cadastrado"));
        // NOME is declared with 40 characters and is cut to fit, while DESCRICAO has room for 100
        // and takes the whole name. Choosing an item therefore replaces a description typed
        // earlier; one typed afterwards stays.
        f.dataSet().field(QStringLiteral("NOME")).setValue(nome.toString().left(40));
        f.dataSet().field(QStringLiteral("DESCRICAO")).setValue(nome);
    };
    xNotaDebitoItem = new db::DataSource(tNotaDebitoItem, this);
    connect(NtDebito, &db::DataSet::stateChanged, this, [this] { DataSourceStateChange(); });
}

void TCad_NotaDebito::criaTela()
{
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Atendimento"), this));
    w_Paciente = servicos::nomeado(new QLineEdit(this), "w_Paciente");
    w_Paciente->setMaximumWidth(120);
    topo->addWidget(w_Paciente);
    SB2 = servicos::botao(QStringLiteral("Busca Prontuário"), "SB2", this);
    SpeedButton1 = servicos::botao(QStringLiteral("Busca pelo Mapa de Ocupação"), "SpeedButton1", this);
    topo->addWidget(SB2);
    topo->addWidget(SpeedButton1);
    w_NomePaciente = servicos::nomeado(new QLabel(this), "w_NomePaciente");
    topo->addWidget(w_NomePaciente, 1);
    ImagemPulmao = servicos::nomeado(new QLabel(QStringLiteral("🫁"), this), "ImagemPulmao");
    ImagemVirus = servicos::nomeado(new QLabel(QStringLiteral("🦠"), this), "ImagemVirus");
    w_CoronaVirus = servicos::nomeado(new QLabel(this), "w_CoronaVirus");
    for (QLabel* x : {ImagemPulmao, ImagemVirus})
        x->hide();
    topo->addWidget(ImagemPulmao);
    topo->addWidget(ImagemVirus);
    topo->addWidget(w_CoronaVirus);
    l->addLayout(topo);

    DBGrid2 = servicos::nomeado(new ui::DBGrid(xNtDebito, this), "DBGrid2");
    DBGrid2->addColumn(QStringLiteral("ID"), QStringLiteral("Nº"));
    DBGrid2->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    PintaLinhaGrid(*DBGrid2);
    l->addWidget(DBGrid2, 1);
    DBGrid1 = servicos::nomeado(new ui::DBGrid(xNotaDebitoItem, this), "DBGrid1");
    DBGrid1->addColumn(QStringLiteral("ALA"), QStringLiteral("Ala")).ellipsis = true;
    DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome da Ala"));
    DBGrid1->addColumn(QStringLiteral("ITEM"), QStringLiteral("Item")).ellipsis = true;
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    DBGrid1->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"));
    DBGrid1->addColumn(QStringLiteral("INICIO"), QStringLiteral("Inicial"));
    DBGrid1->addColumn(QStringLiteral("FIM"), QStringLiteral("Final"));
    DBGrid1->addColumn(QStringLiteral("TOTAL"), QStringLiteral("Total"));
    DBGrid1->onEllipsis = [this](ui::DBGrid&, const QString& campo) { BuscaNaGrade(campo); };
    PintaLinhaGrid(*DBGrid1);
    // The grid's focus and its F1 key are handled in eventFilter, which sees them only through
    // this registration.
    DBGrid1->installEventFilter(this);
    l->addWidget(DBGrid1, 2);

    // The buttons wrap on a narrow screen.
    auto* barra = new QWidget(this);
    auto* botoes = new ui::FlowLayout(barra);
    // Must run before the list below, which places the buttons it creates next to the print
    // button.
    CriaBotoesRegistro(this, QStringLiteral("Confirmar"));
    w_ListaLeitos = servicos::botao(QStringLiteral("Imprimir"), "w_ListaLeitos", this);
    for (QWidget* w : std::initializer_list<QWidget*>{Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir,
                                                      Confirmar, NaoConfirmar, w_ListaLeitos, Estado})
        botoes->addWidget(w);
    l->addWidget(barra);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);

    // Wraps each click in ui::guarded because the handlers post and validate, which can throw, and
    // Qt does not support exceptions leaving a slot. The member pointer is copied into the slot,
    // since the parameter is gone by the time of the click.
    const auto liga = [this](QPushButton* b, auto acao) {
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::guarded([this, acao] { (this->*acao)(); }); });
    };
    liga(SB2, &TCad_NotaDebito::SB2Click);
    liga(SpeedButton1, &TCad_NotaDebito::SpeedButton1Click);
    liga(Incluir, &TCad_NotaDebito::IncluirClick);
    liga(Alterar, &TCad_NotaDebito::AlterarClick);
    liga(Excluir, &TCad_NotaDebito::ExcluirClick);
    liga(Confirmar, &TCad_NotaDebito::ConfirmarClick);
    liga(NaoConfirmar, &TCad_NotaDebito::NaoConfirmarClick);
    liga(w_ListaLeitos, &TCad_NotaDebito::w_ListaLeitosClick);
    LigaNavegacao(this, [this](int d) { Navega(d); });
    connect(w_Paciente, &QLineEdit::textChanged, this, [this] { w_PacienteChange(); });
    // Comes on Enter and when the box loses the focus, but not on setText; that is why the two
    // search buttons call w_PacienteExit themselves after filling the box.
    connect(w_Paciente, &QLineEdit::editingFinished, this, [this] { ui::guarded([this] { w_PacienteExit(); }); });
    // The box starts empty and no change signal has been sent yet, so the grids are disabled here
    // explicitly.
    w_PacienteChange();
}

void TCad_NotaDebito::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Happens on each show event, so a window shown again reads the rights and the notes afresh.
    ui::guarded([this] { FormActivate(); });
}

bool TCad_NotaDebito::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1) {
        // The focus event is only observed and still reaches the grid. F1 is consumed, and only on
        // the two columns that have a lookup; on the others it goes on as a normal key.
        if (event->type() == QEvent::FocusIn)
            ui::guarded([this] { DBGrid1Enter(); });
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            if (db::Field* f = DBGrid1->selectedField()) {
                const QString campo = f->fieldName();
                if (campo == QLatin1String("ALA") || campo == QLatin1String("ITEM")) {
                    ui::guarded([this, campo] { BuscaNaGrade(campo); });
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TCad_NotaDebito::FormActivate()
{
    direitos_ = DireitosDoPrograma(Programa());
    NtDebito->close();
    // atendimento_ outlives hiding the window, so the notes of the last attendance found come
    // back. The dataset is closed around the change because the parameter counts when the query is
    // opened.
    NtDebito->param(QStringLiteral("CODIGOCPS")).setValue(atendimento_);
    NtDebito->open();
    // The lines are opened here, after their master. w_PacienteExit reopens only the notes and
    // relies on the link to bring the lines along.
    if (!tNotaDebitoItem->active())
        tNotaDebitoItem->open();
    else
        tNotaDebitoItem->refresh();
    // The rights may have changed while the dataset's state did not, so the state signal alone
    // would not bring the buttons up to date.
    DataSourceStateChange();
}

void TCad_NotaDebito::w_PacienteChange()
{
    // Looks only at whether there is text; whether the number exists is decided in w_PacienteExit.
    const bool ligado = !w_Paciente->text().trimmed().isEmpty();
    DBGrid1->setEnabled(ligado);
    DBGrid2->setEnabled(ligado);
}

void TCad_NotaDebito::w_PacienteExit()
{
    const QString texto = w_Paciente->text().trimmed();
    // Leaving the box empty keeps the attendance and the open notes as they are; w_PacienteChange
    // has disabled the grids meanwhile.
    if (texto.isEmpty())
        return;
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    // Fails for text that is not a number and also for one too large for an int, such as
    // 3000000000.
    if (!ok) {
        ui::Dialogs::warning(QStringLiteral("Prontuário não encontrado"));
        return;
    }
    if (!BuscaPaciente(codigo))
        return;
    // Set only after the search succeeded, so FormActivate reopens an attendance that was found.
    atendimento_ = codigo;
    NtDebito->close();
    NtDebito->param(QStringLiteral("CODIGOCPS")).setValue(codigo);
    NtDebito->open();
}

void TCad_NotaDebito::indicador(const QString& coronavirus)
{
    // A copy, changed along with the text and applied at the end. The branch without a mark clears
    // the text and needs no colour.
    QPalette p = w_CoronaVirus->palette();
    if (coronavirus == QLatin1String("S")) {
        ImagemPulmao->show();
        ImagemVirus->hide();
        w_CoronaVirus->setText(QStringLiteral("Paciente Sintomático Respiratório"));
        p.setColor(QPalette::WindowText, Qt::black);
    } else if (coronavirus == QLatin1String("C")) {
        ImagemPulmao->hide();
        ImagemVirus->show();
        w_CoronaVirus->setText(QStringLiteral("Covid-19"));
        p.setColor(QPalette::WindowText, Qt::red);
    } else if (coronavirus == QLatin1String("N") || coronavirus.isEmpty()) {
        ImagemPulmao->hide();
        ImagemVirus->hide();
        w_CoronaVirus->clear();
    } else {
        return;   // an unknown mark leaves the indicator as it was
    }
    w_CoronaVirus->setPalette(p);
}

bool TCad_NotaDebito::BuscaPaciente(int codigocps)
{
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The inner join makes an attendance without a patient record count as not found. The left
    // join still finds one whose plan is missing, with an empty plan name.
    q.setSql(QStringLiteral("SELECT P.CODIGOPAC, P.A_NOME, C.CONVENIO, C.CORONAVIRUS, C.A_DATA, V.A_NOME AS NOMECONVENIO "
                            "FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                            "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.execute();
    if (!q.next()) {
        ImagemPulmao->hide();
        ImagemVirus->hide();
        w_CoronaVirus->clear();
        ui::Dialogs::warning(QStringLiteral("Prontuário não encontrado"));
        return false;
    }
    // The positions follow the select list above: 1 is the patient's name, 3 the respiratory mark
    // and 5 the plan's name. A column inserted there shifts them.
    w_NomePaciente->setText(q.value(1).toString() + QStringLiteral(", Conv.: ") + q.value(5).toString());
    // Trimmed because indicador compares the whole text: "S" followed by a blank would count as an
    // unknown mark.
    indicador(q.value(3).toString().trimmed());
    q.close();
    return true;
}

void TCad_NotaDebito::SB2Click()
{
    // The dialog is built once and reused. It is a child of this window and dies with it; the
    // QPointer then turns null and the next window builds its own.
    static QPointer<TConsultaAPac> consulta;
    if (!consulta)
        consulta = new TConsultaAPac(this);
    // "0" means that nothing was chosen. It has to be reset because the reused dialog still holds
    // the result of its last use.
    consulta->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*consulta);
    if (consulta->Resultado->text() != QLatin1String("0")) {
        w_Paciente->setText(QString::number(qint64(consulta->CodigoCPSno())));
        w_PacienteExit();
    }
}

void TCad_NotaDebito::SpeedButton1Click()
{
    // The map is reached through a callable that may be empty, in which case the button does
    // nothing.
    if (!MostraMapaOcupacao())
        return;
    const EscolhaMapaOcupacao escolha = MostraMapaOcupacao()(this);
    if (escolha.codigocps > 0) {
        w_Paciente->setText(QString::number(escolha.codigocps));
        w_PacienteExit();
    }
}

void TCad_NotaDebito::Navega(int direcao)
{
    switch (direcao) {
    case 1: NtDebito->first(); break;
    case 2: NtDebito->prior(); break;
    case 3: NtDebito->next(); break;
    default: NtDebito->last(); break;
    }
}

void TCad_NotaDebito::IncluirClick()
{
    // A disabled button sends no click, but the handler is public and can be called directly, so
    // the state is tested here as well.
    if (!Incluir->isEnabled())
        return;
    if (atendimento_ <= 0 || w_Paciente->text().trimmed().toInt() != atendimento_) {
        w_PacienteExit();
        if (atendimento_ <= 0)
            return;
    }
    NtDebito->append();
}

void TCad_NotaDebito::AlterarClick()
{
    if (Alterar->isEnabled() && NtDebito->active() && !NtDebito->isEmpty())
        NtDebito->edit();
}

void TCad_NotaDebito::ExcluirClick()
{
    if (!Excluir->isEnabled() || !NtDebito->active() || NtDebito->isEmpty())
        return;
    if (ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
        NtDebito->remove();
}

void TCad_NotaDebito::ConfirmarClick()
{
    // Posting makes sense only with a pending insertion or change; in the other states the call is
    // ignored.
    if (NtDebito->state() == db::State::Insert || NtDebito->state() == db::State::Edit)
        NtDebito->post();
}

void TCad_NotaDebito::NaoConfirmarClick()
{
    if (NtDebito->state() == db::State::Insert || NtDebito->state() == db::State::Edit)
        NtDebito->cancel();
}

void TCad_NotaDebito::DataSourceStateChange()
{
    MostraEstadoRegistro(NtDebito->state(), direitos_);
}

void TCad_NotaDebito::BuscaNaGrade(const QString& coluna)
{
    const bool ala = coluna == QLatin1String("ALA");
    // The lookup window is shared and created on first need. The text of Label3 tells it which
    // table to offer, so it is set before each use.
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(ala ? QStringLiteral("ALA") : QStringLiteral("NOTADEBITO"));
    if (Consulta->ShowModalParts() != 1)
        return;
    const int escolhido = ala ? Consulta->ala() : Consulta->NotaDebito();
    // A note without lines takes the choice in a new line.
    if (tNotaDebitoItem->state() == db::State::Browse) {
        if (tNotaDebitoItem->isEmpty())
            tNotaDebitoItem->append();
        else
            tNotaDebitoItem->edit();
    }
    // Setting the field runs its validator, which fills in the ward's name, or the item's name and
    // description. The line stays pending and is not posted here. When append is refused for lack
    // of a stored note, its exception leaves before this point.
    tNotaDebitoItem->field(coluna).setValue(escolhido);
}

void TCad_NotaDebito::DBGrid1Enter()
{
    // The lines refuse a note that is still being inserted, so it is stored before the user can
    // start one.
    if (NtDebito->state() == db::State::Insert || NtDebito->state() == db::State::Edit)
        NtDebito->post();
}

void TCad_NotaDebito::w_ListaLeitosClick()
{
    // The report reads the note by its number, so there must be a current note with a number above
    // zero.
    if (!NtDebito->active() || NtDebito->isEmpty() || NtDebito->field(QStringLiteral("ID")).asInteger() <= 0)
        return;
    if (!Ficha_Debito)
        Ficha_Debito = std::make_shared<TFicha_Debito>();
    // The preview opens only when Prepara reports success, while Fecha runs in both cases. The
    // report object is kept for the next printing.
    if (Ficha_Debito->Prepara(NtDebito->field(QStringLiteral("ID")).asInteger()))
        Ficha_Debito->preview();
    Ficha_Debito->Fecha();
}
