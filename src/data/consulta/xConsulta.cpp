// The lookup dialog's form: its components, the calling protocol (activation, closing,
// the buttons and keys) and the row painting. The kinds' lists are in xConsultaLista.cpp,
// the result properties in xConsultaResultados.cpp.
#include "data/consulta/xConsulta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QVBoxLayout>

#include "core/xCaixaAlta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

QString UltimaAcaoCadastro;
TConsulta* Consulta = nullptr;

TConsulta* CriaConsulta(QWidget* parent)
{
    // The parent counts only for the call that creates the dialog; later calls return the existing
    // one and ignore it.
    if (!Consulta)
        Consulta = new TConsulta(parent);
    return Consulta;
}

void DestroiConsulta()
{
    delete Consulta;   // the destructor clears the reference
}

namespace {
namespace WS_UNIDADE {

// The dialog's grid: on the selected row a kit holding an inactive material keeps its
// red text over the highlight.
class GradeConsulta : public ui::DBGrid {
public:
    GradeConsulta(db::DataSource* fonte, QWidget* pai) : ui::DBGrid(fonte, pai) {}
    // Asked only for selected rows, with the row counted from 0; when unset, rows are drawn as
    // usual.
    std::function<bool(int linha)> linhaSinalizada;

    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if ((option.state & QStyle::State_Selected) && linhaSinalizada && linhaSinalizada(index.row())) {
            // The option is const, so a copy carries the red text; the highlight background stays
            // as it was.
            QStyleOptionViewItem vermelha(option);
            vermelha.palette.setColor(QPalette::HighlightedText, Qt::red);
            ui::DBGrid::drawCell(painter, vermelha, index);
            return;
        }
        ui::DBGrid::drawCell(painter, option, index);
    }
};

}  // namespace WS_UNIDADE
}  // namespace

namespace {

QLabel* rotulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    return l;
}

// The keystroke Ctrl+<key> as the keyboard would deliver it.
void enfileiraCtrl(QWidget* alvo, Qt::Key tecla, const QString& texto)
{
    // The events are posted, not sent, so they arrive in this order once control is back in the
    // event loop. Qt owns them from here on and discards them if the target is destroyed first.
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier));
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, tecla, Qt::ControlModifier, texto));
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyRelease, tecla, Qt::ControlModifier, texto));
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier));
}

}  // namespace

TConsulta::TConsulta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Consulta"));
    setWindowTitle(QStringLiteral("Consulta"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    setFont(f);
    resize(691, 415);

    // Dados may be missing: the datasets are then created without a connection, and the title
    // colours further down are left alone.
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    Query1 = new db::DataSet(banco, transacao, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->sql().setLines({"SELECT A_NOME, CODIGOPAC, IDENTIDADE, NASC FROM PACIENTE", "ORDER BY A_NOME"});
    Query2 = new db::DataSet(banco, transacao, this);
    Query2->setObjectName(QStringLiteral("Query2"));
    ConsultaKit = new db::DataSet(banco, transacao, this);
    // One row per item of the kit. The left join keeps items without a matching material, with a
    // null A_ATIVO. linhaInativa binds PACOTE and reads the rows.
    ConsultaKit->sql().setLines({"SELECT MATMED.A_ATIVO FROM PACOTE2", "LEFT JOIN MATMED ON (MATMED.CODIGOMM = PACOTE2.CODIGO)",
                                 "WHERE PACOTE2.PACOTE = :PACOTE"});
    DataSource = new db::DataSource(Query1, this);

    // The datasets and the data source must exist by now, because the grid is built on DataSource
    // and montaQuery2 adds its fields to Query2.
    montaTela();
    montaQuery2();

    Timer1 = new QTimer(this);
    // Together with the limit of 10 ticks in Busca this sets the typing pause: the search runs on
    // the eleventh tick after the last change, about 0.8 seconds later (11 x 75 = 825 ms at most).
    // The timer itself starts in FormActivate.
    Timer1->setInterval(75);
    ui::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    TeclaInicial.clear();
    if (Dados) {
        // The rule names the panel because QLabel is a QFrame too; without the name the labels
        // inside would match it as well.
        PanelTopo->setStyleSheet(QStringLiteral("QFrame#PanelTopo { background: %1; }").arg(Dados->CorTitulo.name()));
        DBGrid1->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: %1; }").arg(Dados->CorDBGridTit.name()));
    }
}

TConsulta::~TConsulta()
{
    // Only the process-wide dialog clears the pointer, so destroying another instance leaves it
    // intact.
    if (Consulta == this)
        Consulta = nullptr;
}

void TConsulta::montaTela()
{
    // Builds the widgets and connects them. Parts that belong to certain kinds only are created
    // hidden and shown at activation, so one dialog serves all kinds.
    auto* raiz = new QVBoxLayout(this);

    PanelTopo = new QFrame(this);
    PanelTopo->setObjectName(QStringLiteral("PanelTopo"));
    auto* topo = new QHBoxLayout(PanelTopo);
    auto* procurar = rotulo(QStringLiteral("Procurar por"), PanelTopo);
    procurar->setStyleSheet(QStringLiteral("color: white;"));
    topo->addWidget(procurar);
    w_Busca = new QLineEdit(PanelTopo);
    w_Busca->setObjectName(QStringLiteral("w_Busca"));
    topo->addWidget(w_Busca, 1);
    w_BuscaParcial = new QCheckBox(PanelTopo);
    w_BuscaParcial->setObjectName(QStringLiteral("w_BuscaParcial"));
    topo->addWidget(w_BuscaParcial);
    LabelBuscaParcial = rotulo(QStringLiteral("Busca Parcial"), PanelTopo);
    LabelBuscaParcial->setStyleSheet(QStringLiteral("color: white;"));
    topo->addWidget(LabelBuscaParcial);
    CheckBox1 = new QCheckBox(PanelTopo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    topo->addWidget(CheckBox1);
    Label7 = rotulo(QStringLiteral("Só Ativo"), PanelTopo);
    Label7->setStyleSheet(QStringLiteral("color: white;"));
    topo->addWidget(Label7);
    CheckBox1->hide();
    Label7->hide();
    raiz->addWidget(PanelTopo);

    auto* grade = new WS_UNIDADE::GradeConsulta(DataSource, this);
    // linhaInativa looks at the current record of Query1 and not at its row argument, so it has to
    // run inside readRow for the row being drawn. The lambda uses DBGrid1 only when called, by
    // which time the member is assigned.
    grade->linhaSinalizada = [this](int linha) {
        bool sinalizada = false;
        DBGrid1->gridModel()->readRow(linha, [&] { sinalizada = linhaInativa(linha); });
        return sinalizada;
    };
    DBGrid1 = grade;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->allowAppend = false;
    raiz->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("&Fim"), this);
    btnIncluir = new QPushButton(QStringLiteral("&Incluir"), this);
    btnIncluir->hide();
    // Without auto-default, a button that gets the focus does not take over the default role,
    // which stays with "&Ok".
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    btnIncluir->setAutoDefault(false);
    rodape->addWidget(BitBtn1);
    rodape->addWidget(BitBtn2);
    rodape->addWidget(btnIncluir);

    Label3 = new QLabel(this);
    Label3->hide();
    Label6 = new QLabel(this);
    Label6->hide();

    pnKit = new QFrame(this);
    auto* kit = new QHBoxLayout(pnKit);
    kit->setContentsMargins(0, 0, 0, 0);
    auto* qtde = rotulo(QStringLiteral("&Qtde"), pnKit);
    edKit = new QSpinBox(pnKit);
    // The minimum of 1 means a kit's quantity can never be read as zero.
    edKit->setMinimum(1);
    edKit->setMaximum(99999);
    edKit->setValue(1);
    qtde->setBuddy(edKit);
    kit->addWidget(qtde);
    kit->addWidget(edKit);
    // The posting date and the professional's box sit inside pnKit, so showing them has no visible
    // effect while pnKit is hidden.
    pnLanca = new QFrame(pnKit);
    auto* lanca = new QHBoxLayout(pnLanca);
    lanca->setContentsMargins(0, 0, 0, 0);
    lanca->addWidget(rotulo(QStringLiteral("Lançamento"), pnLanca));
    meLanca = new QLineEdit(pnLanca);
    // With this mask the text keeps its separators, so an untouched box reads "//" and not an
    // empty text.
    meLanca->setInputMask(QStringLiteral("99/99/9999;_"));
    lanca->addWidget(meLanca);
    pnLanca->hide();
    kit->addWidget(pnLanca);
    Label5 = rotulo(QStringLiteral("Prof."), pnKit);
    edMedico = new QLineEdit(pnKit);
    Label5->hide();
    edMedico->hide();
    kit->addWidget(Label5);
    kit->addWidget(edMedico);
    pnKit->hide();
    rodape->addWidget(pnKit);

    cbIrParaTela = new QCheckBox(this);
    cbIrParaTela->setToolTip(QStringLiteral("Marque Para ir no cadastro do registro"));
    cbIrParaTela->hide();
    rodape->addWidget(cbIrParaTela);
    rodape->addStretch(1);
    raiz->addLayout(rodape);

    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    ui::connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    // This also fires when the program writes the text, as activation and stepping through the
    // list do, not only on typing.
    ui::connect(w_Busca, &QLineEdit::textChanged, this, [this] { Busca.Alterou(); });
    // The lambda reads caixaAlta_ at the time it is called, so a later change of the member takes
    // effect without connecting again.
    MaiusculasAoDigitar(w_Busca, [this] { return caixaAlta_; });
    ui::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { OrdenaPorColuna(coluna); });
    DBGrid1->onDblClick = [this](ui::DBGrid&) { BitBtn1Click(); };
    // The filters bring the keys of the box and the grid to eventFilter before the widgets see
    // them; Enter in the grid and the arrows in the box depend on this.
    w_Busca->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    // Odd record numbers take the grid colour, a kit with an inactive material in red;
    // unselected even rows keep the grid's own colours (the selected row: GradeConsulta).
    DBGrid1->setCellStyle([this](int linha, int, ui::CellStyle& estilo) {
        // Rows count from 0: row 0 is record 1 and gets coloured, while row 1 is record 2 and
        // returns before the kit is looked up.
        if ((linha + 1) % 2 == 0)
            return;
        if (Dados)
            estilo.background = Dados->CorDBGrid;
        estilo.foreground = linhaInativa(linha) ? QColor(Qt::red) : QColor(Qt::black);
    });
}

void TConsulta::montaQuery2()
{
    using db::FieldType;
    // The fields are declared by hand to carry labels, formats and edit rules for the grid. Name
    // and code are read-only, and the code is the key that the update statement finds the record
    // by.
    auto& nome = Query2->addField(QStringLiteral("A_NOME"), FieldType::String, 50);
    nome.displayLabel = QStringLiteral("Nome do Paciente");
    nome.readOnly = true;
    auto& codigo = Query2->addField(QStringLiteral("CODIGOPAC"), FieldType::Float);
    codigo.displayLabel = QStringLiteral("Codigo");
    codigo.readOnly = true;
    codigo.providerInKey = true;
    auto& nasc = Query2->addField(QStringLiteral("NASC"), FieldType::Date);
    nasc.displayLabel = QStringLiteral("Nasc");
    nasc.displayFormat = QStringLiteral("dd/mm/yyyy");
    nasc.editMask = QStringLiteral("!99/99/9999;1;_");
    Query2->addField(QStringLiteral("IDENTIDADE"), FieldType::String, 15).displayLabel = QStringLiteral("Identidade");
    Query2->addField(QStringLiteral("CONVENIO"), FieldType::Integer).displayLabel = QStringLiteral("Conv.");
    auto& telefone = Query2->addField(QStringLiteral("TELEFONE"), FieldType::String, 11);
    telefone.displayLabel = QStringLiteral("Telefone");
    // The mask has eleven digit places (3 + 4 + 4), matching the field's size of 11.
    telefone.editMask = QStringLiteral("!\\(999\\) 9999-9999;0;_");
    auto& validade = Query2->addField(QStringLiteral("VALIDADE"), FieldType::Date);
    validade.displayLabel = QStringLiteral("Val. Cart.");
    validade.displayFormat = QStringLiteral("dd/mm/yyyy");
    // Writes back only the five editable columns. A new editable field needs its place in SET too,
    // or its changes would not reach the table.
    Query2->modifySql().setLines({"UPDATE PACIENTE SET NASC = :NASC, IDENTIDADE = :IDENTIDADE, CONVENIO = :CONVENIO,",
                                  "TELEFONE = :TELEFONE, VALIDADE = :VALIDADE", "WHERE CODIGOPAC = :OLD_CODIGOPAC"});
}

// ---------------------------------------------------------------- activation and closing

void TConsulta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Activating on those would wipe the typed text in the middle of a search.
    if (!event->spontaneous())
        ui::guarded([this] { FormActivate(); });
}

void TConsulta::FormActivate()
{
    const QString palavra = Label3->text();
    // Must be read before the search box takes the focus below, since btnIncluirClick may send its
    // keystrokes to this widget.
    focoAnterior_ = QApplication::focusWidget();
    Incluir = false;
    UltimaAcaoCadastro.clear();
    btnIncluir->setVisible(palavra == QLatin1String("Pacientes"));
    w_Busca->setFocus();
    if (!TeclaInicial.isEmpty()) {
        w_Busca->setText(TeclaInicial);
        // The posted End key does two jobs. It moves the cursor behind the initial text, and
        // because it is delivered after Busca.Reinicia below, it passes through the box's key
        // handling as a change and so makes the search for the initial text run after the pause.
        // Without it the preset text would wait for the user's next key.
        QCoreApplication::postEvent(w_Busca, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier));
        QCoreApplication::postEvent(w_Busca, new QKeyEvent(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier));
    } else {
        w_Busca->clear();
    }
    pnKit->setVisible(palavra == QLatin1String("Kits"));
    // The equipment kind keeps the quantity left from before; every other kind starts again at 1.
    if (palavra != QLatin1String("Patrim"))
        edKit->setValue(1);
    edMedico->clear();
    aplicaAtivacao();
    cbIrParaTela->setVisible(palavra == QLatin1String("Lista Contatos"));
    // Setting or clearing the text above has already counted as a change; the reset keeps that
    // from starting a search by itself.
    Busca.Reinicia();
    // Both a field name and a non-null value are needed; otherwise the list stays on the row where
    // it is.
    if (!campoInicial_.isEmpty() && valorInicial_.isValid() && !valorInicial_.isNull())
        posiciona(campoInicial_, valorInicial_);
    Timer1->start();
}

void TConsulta::PreparaCodigoInicial(const QString& campo, const QVariant& valor)
{
    // Kept until the dialog closes, so it has to be called again before each showing that needs
    // it.
    campoInicial_ = campo;
    valorInicial_ = valor;
}

void TConsulta::aoFechar()
{
    // Clears what belongs to one showing, so that the next caller does not inherit an initial key,
    // a starting row or the professional's box. The lists are left open here, because the caller
    // reads the chosen row after the dialog has closed.
    Timer1->stop();
    edMedico->hide();
    Label5->hide();
    TeclaInicial.clear();
    campoInicial_.clear();
    valorInicial_ = QVariant();
}

void TConsulta::done(int result)
{
    // The buttons, the keys and the close box all end here, as do QDialog's own accept and reject,
    // so the clean-up belongs in this method and not in the separate handlers.
    aoFechar();
    QDialog::done(result);
}

void TConsulta::closeEvent(QCloseEvent* event)
{
    // The close box closes like "&Fim".
    event->ignore();
    // done hides the dialog itself, and the caller gets 2 instead of the 0 that a rejected QDialog
    // returns.
    done(2);
}

// ---------------------------------------------------------------- buttons

void TConsulta::BitBtn1Click()
{
    // The patient is set in Dados before closing, so it is already in place when the caller sees
    // the result 1. CODIGOPAC is a Float field; reading it as an integer gives "1234567", where
    // formatting the double would give "1.23457e+06".
    if (Label3->text() == QLatin1String("Pacientes") && Dados && Query2->active() && !Query2->isEmpty())
        Dados->FixaPaciente(QString::number(Query2->field(QStringLiteral("CODIGOPAC")).asLargeInt()));
    // An empty list also ends with 1; the result properties then give 0 or an empty text.
    done(1);
}

void TConsulta::BitBtn2Click()
{
    done(2);
}

std::function<void()>& IncluiPacienteConsulta()
{
    // The static is created on the first call and returned by reference, so the registry installs
    // its handler by assigning to the result. Until then it is empty and the keystrokes are used.
    static std::function<void()> f;
    return f;
}

void TConsulta::btnIncluirClick()
{
    Incluir = true;
    // The caller's widget goes first, then the one that had the focus before the showing. QPointer
    // turns null if that widget is destroyed while the dialog closes, and the keystrokes are then
    // left out.
    QPointer<QWidget> alvo = Chamador ? Chamador : focoAnterior_;
    done(6);
    UltimaAcaoCadastro = QStringLiteral("Cad_CPSIncluir");
    if (IncluiPacienteConsulta()) {
        // Runs from the event loop after this click handler has returned, so the registry does not
        // open inside it. The context is qApp and not the dialog, so the call survives the
        // dialog's destruction; the handler is tested again because it may have been emptied in
        // between.
        QTimer::singleShot(0, qApp, [] {
            if (IncluiPacienteConsulta())
                ui::guarded(IncluiPacienteConsulta());
        });
    } else if (alvo) {
        // Ctrl with a letter types the letter's place in the alphabet: P is the 16th, "\x10", and
        // N the 14th, "\x0e".
        enfileiraCtrl(alvo, Qt::Key_P, QStringLiteral("\x10"));
        enfileiraCtrl(alvo, Qt::Key_N, QStringLiteral("\x0e"));
    }
}

// ---------------------------------------------------------------- keys

void TConsulta::keyPressEvent(QKeyEvent* event)
{
    // Esc closes only from the search box; the grid and the buttons ignore it.
    if (!IgnoraEsc(event))
        QDialog::keyPressEvent(event);
}

bool TConsulta::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == w_Busca && event->type() == QEvent::MouseButtonDblClick) {
        // A double click empties the box; consuming the event keeps the box from selecting a word
        // instead.
        w_Busca->clear();
        return true;
    }
    const EventosBusca eventos{this, w_Busca, DBGrid1, Timer1,
                               [this](QKeyEvent* tecla, bool& consumida) { teclaBusca(tecla, consumida); },
                               [this] { BitBtn1Click(); }};
    // This tests whether an answer exists, not its value: a false answer means the key was handled
    // here and must still reach the box, and it is returned as it stands.
    if (const auto tratado = eventos.filtra(watched, event))
        return *tratado;
    return QDialog::eventFilter(watched, event);
}

void TConsulta::teclaBusca(QKeyEvent* event, bool& consumida)
{
    // Enter takes the same path as "&Ok", so the patient is set in Dados that way too; an arrow
    // key goes to moveLinha.
    TrataTeclaCaixa(*event, consumida, Busca,
                    {.fecha = [this] { done(2); },
                     .confirma = [this] { BitBtn1Click(); },
                     .passo = [this](int passo) { moveLinha(passo); }});
}

void TConsulta::moveLinha(int passo)
{
    db::DataSet* lista = listaMostrada();
    if (!lista)
        return;
    // Every kind lists its name second; the patients list it first.
    const int coluna = lista == Query2 ? 0 : 1;
    // Writing the name into the box restarts the typing pause, so holding an arrow key down does
    // not search at every row. When the list has no such column, the box gets its own text back
    // and nothing changes.
    PassoNaLista(*lista, passo, *w_Busca, [&] {
        return lista->fieldCount() > coluna ? lista->fields().at(coluna)->asString() : w_Busca->text();
    });
}

// ---------------------------------------------------------------- row painting

bool TConsulta::linhaInativa(int linha)
{
    Q_UNUSED(linha);
    // Only the kits list can have inactive rows; the other kinds leave here without any query.
    if (Label3->text() != QLatin1String("Kits") || listaMostrada() != Query1)
        return false;
    db::Field* pacote = Query1->findField(QStringLiteral("PACOTE"));
    if (!pacote || pacote->isNull())
        return false;
    const qint64 codigo = pacote->asLargeInt();
    // Painting asks about the same kit again and again, so the answer is kept by kit code and the
    // query runs only for a code not yet known.
    auto achado = kitsInativos_.constFind(codigo);
    if (achado != kitsInativos_.constEnd())
        return *achado;
    bool inativo = false;
    ConsultaKit->close();
    ConsultaKit->param(QStringLiteral("PACOTE")).setValue(codigo);
    ConsultaKit->open();
    for (; !ConsultaKit->eof(); ConsultaKit->next()) {
        // One inactive material is enough: for materials marked S, N, S the loop stops at the
        // second and the kit counts as inactive. A kit without rows counts as active.
        if (ConsultaKit->field(QStringLiteral("A_ATIVO")).asString() == QLatin1String("N")) {
            inativo = true;
            break;
        }
    }
    ConsultaKit->close();
    // Stored only after a complete reading, so a query that throws leaves no answer behind and the
    // next painting asks again.
    kitsInativos_.insert(codigo, inativo);
    return inativo;
}

// ---------------------------------------------------------------- the search timer

void TConsulta::Timer1Timer()
{
    // Tique stays true on every further tick until Busca is reset or changed, so a search has to
    // end with Reinicia or it would run again 75 ms later.
    if (Busca.Tique(w_Busca->text()))
        Pesquisa();
}

QString TConsulta::CodigoConselho(const QString& conselho)
{
    // Built once, on the first call. The name must match exactly, in upper case and without
    // blanks: "CRN" gives "36", "crn" an empty text.
    static const QHash<QString, QString> codigos = {
        {"CRM", "1"}, {"CRO", "2"}, {"CREFITO", "3"}, {"CRP", "4"}, {"CRF", "5"},
        {"CFF", "7"}, {"CRB", "11"}, {"CRN", "36"}, {"CRBM", "37"},
    };
    return codigos.value(conselho);
}
