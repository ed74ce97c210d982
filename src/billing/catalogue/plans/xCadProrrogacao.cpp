/*
 * Edits, browses and prints extension records in one MDI window. The data set holds one record at
 * a time: Mostra reopens it for a number, and navigation, search, saving, cancelling and deleting
 * end by calling it. Events of the data set drive the rest: opening, scrolling or changing
 * CODIGOCPS refreshes the patient's name, a state change refreshes the buttons, and a post or
 * delete commits. The data must be built before the controls bound to them, and both before the
 * first record is shown.
 */
#include "billing/catalogue/plans/xCadProrrogacao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "core/xAjudaOnline.h"
#include "core/xPrograma.h"
#include "core/xRotinasGrade.h"
#include "core/xSGBD.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/consulta/xConsulta.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xRelProrrogacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/net/Url.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Modal.h"

// The one open window, or null: Abre sets it and the destructor clears it.
TCad_Prorrogacao* Cad_Prorrogacao = nullptr;

// Makes the window on the first call and brings the same one forward on later calls, so a second
// call does not lose a record being edited.
TCad_Prorrogacao& TCad_Prorrogacao::Abre(QMdiArea& area)
{
    if (!Cad_Prorrogacao) {
        Cad_Prorrogacao = new TCad_Prorrogacao;
        QMdiSubWindow* janela = area.addSubWindow(Cad_Prorrogacao);
        janela->setObjectName(QStringLiteral("Cad_Prorrogacao"));
        janela->setWindowTitle(Cad_Prorrogacao->windowTitle());
        // Closing deletes the sub-window and the form inside it; the form's destructor then clears
        // the global pointer, and the next Abre builds a new form.
        janela->setAttribute(Qt::WA_DeleteOnClose);
        // The desk area's whole room from the first opening, as on the next ones: the
        // images page, its commands at its foot, needs more than the first page's size.
        janela->showMaximized();
    } else if (auto* janela = qobject_cast<QMdiSubWindow*>(Cad_Prorrogacao->parentWidget())) {
        // The form's parent is the sub-window that addSubWindow wrapped around it. If it sits in
        // some other parent, the cast gives null and the form is returned as it is.
        janela->showMaximized();
        if (janela->mdiArea())
            janela->mdiArea()->setActiveSubWindow(janela);
    }
    return *Cad_Prorrogacao;
}

TCad_Prorrogacao::TCad_Prorrogacao(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Cad_Prorrogacao"));
    setWindowTitle(QStringLiteral("Prorrogação"));
    // The order is needed: the controls bind to xProrrogacao, made in criaDados, and opening a
    // record writes the patient's name into a label made in criaTela.
    criaDados();
    criaTela();
    mostraUltimo();
    DataSourceStateChange();
}

TCad_Prorrogacao::~TCad_Prorrogacao()
{
    // The test keeps the destruction of another instance from clearing the pointer to the open
    // one.
    if (Cad_Prorrogacao == this)
        Cad_Prorrogacao = nullptr;
}

void TCad_Prorrogacao::criaDados()
{
    using enum db::FieldType;
    // Dados is used without a test here, so it must exist before the window is made.
    const TDados::Conexoes& c = Dados->conexoes();
    Prorrogacao = new db::DataSet(c.Fatura, c.TransFatura, this);
    Prorrogacao->setObjectName(QStringLiteral("Prorrogacao"));
    // The key in the WHERE keeps the result to one record, and the professional's name comes along
    // from MEDICOS for display.
    Prorrogacao->sql().setLines({QStringLiteral("SELECT P.*, M.A_NOME FROM PRORROGACAO P "
                                                "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = P.A_MEDICOS)"),
                                 QStringLiteral("WHERE P.NUMERO = :NUMERO")});
    dados::declaraCampos(*Prorrogacao,
                         {{"NUMERO", Integer}, {"CODIGOCPS", Integer, 0, dados::Obrigatorio},
                          {"A_MEDICOS", Integer, 0, dados::Obrigatorio}, {"DATA", DateTime, 0, dados::Obrigatorio},
                          {"TIPO", SmallInt}, {"DIARIAS", SmallInt}, {"TIPOINT", String, 1},
                          {"PROCEDIMENTO", String, 10}, {"DESCPROCEDIMENTO", String, 300}, {"HISTORICO", Blob},
                          {"RESULTADOS", Blob}, {"DIAGNOSTICO", Blob}, {"A_NOME", String, 50, dados::Juntado}});
    // The query joins two tables, so the table that receives the changes is named along with its
    // key. NUMERO comes from the generator, which is why its edit box is read-only.
    Prorrogacao->setUpdateTable(QStringLiteral("PRORROGACAO"), QStringLiteral("NUMERO"));
    Prorrogacao->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_PRORROGACAO"));
    Dados->RegistraChave(*Prorrogacao, QStringLiteral("NUMERO"));
    Prorrogacao->field(QStringLiteral("DATA")).editMask = QStringLiteral("!99/99/0000;1;_");
    Prorrogacao->field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy");
    Prorrogacao->field(QStringLiteral("CODIGOCPS")).displayLabel = QStringLiteral("Atendimento");
    Prorrogacao->field(QStringLiteral("A_MEDICOS")).displayLabel = QStringLiteral("Profissional");
    Prorrogacao->field(QStringLiteral("DATA")).displayLabel = QStringLiteral("Data");
    Prorrogacao->param(QStringLiteral("NUMERO")).setValue(0);
    db::Database& banco = *c.Fatura;
    db::Transaction* tr = c.TransFatura;
    // An empty number passes this check, as its being required is declared with the field. A
    // number is accepted when CPS1 has it and its patient exists; the INNER JOIN makes either one
    // missing look the same. The connection is captured by reference and has to outlive the data
    // set.
    Prorrogacao->field(QStringLiteral("CODIGOCPS")).onValidate = [&banco, tr](db::Field& f) {
        if (f.isNull())
            return;
        const QVariant nome = db::scalar(banco,
                                         QStringLiteral("SELECT P.A_NOME FROM CPS1 C INNER JOIN PACIENTE P ON "
                                                        "(P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"),
                                         {{"CODIGOCPS", f.value()}}, tr);
        if (nome.isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Prontuário não encontrado"));
    };
    // Covers a typed number as well as one set by the patient search, since both go through the
    // field.
    Prorrogacao->field(QStringLiteral("CODIGOCPS")).onChange = [this](db::Field&) { atualizaPaciente(); };
    Prorrogacao->field(QStringLiteral("A_MEDICOS")).onValidate = [&banco, tr](db::Field& f) {
        if (f.isNull())
            return;
        const QVariant nome = db::scalar(banco, QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
                                         {{"M", f.value()}}, tr);
        if (nome.isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional não encontrado"));
        // Copies the name into the joined column so that the screen shows the new professional at
        // once, before the record is saved and read again.
        f.dataSet().field(QStringLiteral("A_NOME")).setValue(nome);
    };
    // The patient's name is not a column of this query, so it is looked up separately whenever the
    // current record changes, on opening too.
    Prorrogacao->afterScroll = [this](db::DataSet&) { atualizaPaciente(); };
    Prorrogacao->afterOpen = Prorrogacao->afterScroll;
    // Saves are committed at once, and deletes too through the assignment below. The transaction
    // is the one passed in from Dados, so the commit also covers whatever other work is pending on
    // it.
    Prorrogacao->afterPost = [](db::DataSet& d) {
        if (db::Transaction* t = d.transaction())
            t->commitWork();
    };
    Prorrogacao->afterDelete = Prorrogacao->afterPost;
    xProrrogacao = new db::DataSource(Prorrogacao, this);
    connect(Prorrogacao, &db::DataSet::stateChanged, this, [this] { DataSourceStateChange(); });
}

void TCad_Prorrogacao::criaTela()
{
    auto* l = new QVBoxLayout(this);
    PageControl1 = servicos::nomeado(new QTabWidget(this), "PageControl1");
    TabPrincipal = servicos::pagina(PageControl1, QStringLiteral("Principal"), "TabPrincipal");
    TabComplemento = servicos::pagina(PageControl1, QStringLiteral("Diagnóstico / Resultado"), "TabComplemento");
    TabImagens = servicos::pagina(PageControl1, QStringLiteral("Imagens"), "TabImagens");
    // The pages scroll inside a small screen.
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(PageControl1);
    l->addWidget(rolagem, 1);

    auto* f = new QFormLayout(TabPrincipal);
    // Makes an edit box bound to a column of the record, with an object name for finding it.
    const auto edita = [this](const char* coluna, const char* nome) {
        return servicos::nomeado(new ui::DBEdit(xProrrogacao, QString::fromLatin1(coluna), this), nome);
    };
    w_Numero = edita("NUMERO", "w_Numero");
    w_Numero->setReadOnly(true);
    f->addRow(QStringLiteral("Número"), w_Numero);
    w_Data = edita("DATA", "w_Data");
    f->addRow(QStringLiteral("Data"), w_Data);
    auto* atendimento = new QHBoxLayout;
    w_Atendimento = edita("CODIGOCPS", "w_Atendimento");
    BuscaProntuario = servicos::botao(QStringLiteral("Busca Prontuário"), "BuscaProntuario", this);
    w_NomePaciente = servicos::nomeado(new QLabel(this), "w_NomePaciente");
    atendimento->addWidget(w_Atendimento);
    atendimento->addWidget(BuscaProntuario);
    atendimento->addWidget(w_NomePaciente, 1);
    f->addRow(QStringLiteral("Atendimento"), atendimento);
    auto* medico = new QHBoxLayout;
    w_Medico = edita("A_MEDICOS", "w_Medico");
    BuscaProfissional = servicos::botao(QStringLiteral("Busca Profissional"), "BuscaProfissional", this);
    w_NomeMedico = edita("A_NOME", "w_NomeMedico");
    w_NomeMedico->setReadOnly(true);
    medico->addWidget(w_Medico);
    medico->addWidget(BuscaProfissional);
    medico->addWidget(w_NomeMedico, 1);
    f->addRow(QStringLiteral("Profissional"), medico);
    w_Tipo = servicos::nomeado(new ui::DBCheckBox(QStringLiteral("Prorrogação"), xProrrogacao, QStringLiteral("TIPO"), this),
                               "w_Tipo");
    // The values stored in TIPO. ImprimirClick reads this same box to choose the heading of the
    // guide.
    w_Tipo->valueChecked = QStringLiteral("1");
    w_Tipo->valueUnchecked = QStringLiteral("0");
    f->addRow(QString(), w_Tipo);
    w_Diarias = edita("DIARIAS", "w_Diarias");
    f->addRow(QStringLiteral("Diárias"), w_Diarias);
    w_TipoInt = servicos::nomeado(new ui::DBRadioGroup(QStringLiteral("Tipo de Internação"), this), "w_TipoInt");
    // Labels and stored values are paired by position: "Cirúrgica", the third, stores 2.
    // Reordering one list alone would change the meaning of saved records.
    w_TipoInt->setItems({QStringLiteral("Clínica"), QStringLiteral("Eletiva"), QStringLiteral("Cirúrgica"),
                         QStringLiteral("Urgência"), QStringLiteral("Obstétrica")},
                        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    w_TipoInt->bind(xProrrogacao, QStringLiteral("TIPOINT"));
    f->addRow(w_TipoInt);
    w_Procedimento = edita("DESCPROCEDIMENTO", "w_Procedimento");
    f->addRow(QStringLiteral("Procedimento"), w_Procedimento);
    ImportarEvolucao = servicos::botao(QStringLiteral("Importar da Evolução"), "ImportarEvolucao", this);
    f->addRow(QString(), ImportarEvolucao);
    w_Historico = servicos::nomeado(new ui::DBRichEdit(xProrrogacao, QStringLiteral("HISTORICO"), this), "w_Historico");
    f->addRow(QStringLiteral("Histórico"), w_Historico);

    auto* c = new QVBoxLayout(TabComplemento);
    c->addWidget(new QLabel(QStringLiteral("C o m p l e m e n t o"), TabComplemento));
    c->addWidget(new QLabel(QStringLiteral("Diagnóstico"), TabComplemento));
    w_Diagnostico = servicos::nomeado(new ui::DBMemo(xProrrogacao, QStringLiteral("DIAGNOSTICO"), TabComplemento), "w_Diagnostico");
    c->addWidget(w_Diagnostico);
    c->addWidget(new QLabel(QStringLiteral("Principais Resultados de Provas Diagnósticas"), TabComplemento));
    w_Resultados = servicos::nomeado(new ui::DBMemo(xProrrogacao, QStringLiteral("RESULTADOS"), TabComplemento), "w_Resultados");
    c->addWidget(w_Resultados);
    auto* im = new QVBoxLayout(TabImagens);
    // The installed frame, with its list, picture and commands laid out (the bare one has
    // only its parts, drawn over one another).
    BancoImagens = servicos::nomeado(BancoImagensQuadro::Cria(TabImagens), "BancoImagens");
    im->addWidget(BancoImagens);

    // The buttons wrap on a narrow screen.
    auto* barra = new QWidget(this);
    auto* botoes = new ui::FlowLayout(barra);
    // The list of widgets below uses Primeiro to Estado, which this method does not make itself,
    // so this call has to stay ahead of it.
    CriaBotoesRegistro(this, QStringLiteral("Gravar"));
    Imprimir = servicos::botao(QStringLiteral("Imprimir"), "Imprimir", this);
    BotaoCodigo = servicos::botao(QStringLiteral("Busca pelo Codigo   F6"), "BotaoCodigo", this);
    BotaoAjuda = servicos::botao(QStringLiteral("Ajuda"), "BotaoAjuda", this);
    DiretoImpressora = servicos::nomeado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), this), "DiretoImpressora");
    for (QWidget* w : std::initializer_list<QWidget*>{Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar,
                                                      NaoConfirmar, Imprimir, DiretoImpressora, BotaoCodigo, BotaoAjuda, Estado})
        botoes->addWidget(w);
    l->addWidget(barra);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    FiguraDoBotao(Imprimir, QStringLiteral("FichaAtendimento.bmp"));
    Incluir->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    Alterar->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    Confirmar->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    // Escape therefore goes through NaoConfirmarClick, which asks before it drops the changes.
    NaoConfirmar->setShortcut(QKeySequence(Qt::Key_Escape));
    Imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));

    // Connects a button to a method of this class and runs it inside ui::guarded, because an
    // exception must not escape from a slot into Qt's event loop. A new button should be connected
    // the same way.
    const auto liga = [this](QPushButton* b, auto acao) {
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::guarded([this, acao] { (this->*acao)(); }); });
    };
    liga(Incluir, &TCad_Prorrogacao::IncluirClick);
    liga(Alterar, &TCad_Prorrogacao::AlterarClick);
    liga(Excluir, &TCad_Prorrogacao::ExcluirClick);
    liga(Confirmar, &TCad_Prorrogacao::ConfirmarClick);
    liga(NaoConfirmar, &TCad_Prorrogacao::NaoConfirmarClick);
    liga(Imprimir, &TCad_Prorrogacao::ImprimirClick);
    liga(BotaoCodigo, &TCad_Prorrogacao::BotaoCodigoClick);
    liga(BuscaProntuario, &TCad_Prorrogacao::BuscaProntuarioClick);
    liga(BuscaProfissional, &TCad_Prorrogacao::BuscaProfissionalClick);
    liga(ImportarEvolucao, &TCad_Prorrogacao::ImportarEvolucaoClick);
    liga(BotaoAjuda, &TCad_Prorrogacao::BotaoAjudaClick);
    LigaNavegacao(this, [this](int d) { Navega(d); });
    // Loading is tied to the page change, so the images are queried when their page is opened and
    // not for every record browsed.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { PageControl1Change(); }); });
}

void TCad_Prorrogacao::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs on each show event, so the rights are read again and the first page comes up whenever
    // the window is shown.
    ui::guarded([this] { FormActivate(); });
}

// Receives the keys that the focused control did not consume itself. A key handled here returns
// before the base class; the others go on to it.
void TCad_Prorrogacao::keyPressEvent(QKeyEvent* event)
{
    const db::State s = Prorrogacao->state();
    // In another state F6 falls through, since going to another record would close the one being
    // edited.
    if (event->key() == Qt::Key_F6 && s == db::State::Browse) {
        ui::guarded([this] { BotaoCodigoClick(); });
        return;
    }
    // The procedure box opens the patient search too, not a search of its own.
    if (event->key() == Qt::Key_F1 && (w_Atendimento->hasFocus() || w_Procedimento->hasFocus())) {
        ui::guarded([this] { BuscaProntuarioClick(); });
        return;
    }
    if (event->key() == Qt::Key_F1 && w_Medico->hasFocus()) {
        ui::guarded([this] { BuscaProfissionalClick(); });
        return;
    }
    // Enter moves on to the next control, as Tab does. The three long-text boxes are left out
    // because there Enter has to start a new line.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !w_Historico->hasFocus() &&
        !w_Resultados->hasFocus() && !w_Diagnostico->hasFocus()) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TCad_Prorrogacao::FormActivate()
{
    // Read before DataSourceStateChange, which passes the rights on when it sets the buttons.
    direitos_ = DireitosDoPrograma(Programa());
    PageControl1->setCurrentWidget(TabPrincipal);
    DataSourceStateChange();
}

// Gives 0 when the data set is closed or empty; the callers take 0 as "no record" and stop or show
// the last one.
int TCad_Prorrogacao::NumeroAtual() const
{
    return Prorrogacao->active() && !Prorrogacao->isEmpty() ? Prorrogacao->field(QStringLiteral("NUMERO")).asInteger() : 0;
}

// Closing first makes the new number take effect, and drops whatever was being edited. False means
// no such record: the data set is then open but empty, so the caller has to choose what to show
// instead.
bool TCad_Prorrogacao::Mostra(int numero)
{
    Prorrogacao->close();
    Prorrogacao->param(QStringLiteral("NUMERO")).setValue(numero);
    Prorrogacao->open();
    return !Prorrogacao->isEmpty();
}

// The generator's current value when that record exists, else the highest number.
int TCad_Prorrogacao::ultimoNumero()
{
    // GEN_ID with a step of 0 reads the generator without advancing it. The generator can run
    // ahead of the table: if it stands at 120 and record 120 was deleted, the search below falls
    // back to the highest number left, say 118.
    const int gerador = Dados->ValorSQL(QStringLiteral("SELECT GEN_ID(GEN_PRORROGACAO, 0) FROM RDB$DATABASE")).toInt();
    if (gerador > 0 &&
        !Dados->ValorSQL(QStringLiteral("SELECT NUMERO FROM PRORROGACAO WHERE NUMERO = :N"), {{"N", gerador}}).isNull())
        return gerador;
    // An empty table gives null, which becomes 0.
    return Dados->ValorSQL(QStringLiteral("SELECT MAX(NUMERO) FROM PRORROGACAO")).toInt();
}

void TCad_Prorrogacao::mostraUltimo()
{
    Mostra(ultimoNumero());
}

// Takes 1 for the first record, 2 for the previous, 3 for the next and any other value for the
// last.
void TCad_Prorrogacao::Navega(int direcao)
{
    // Mostra closes the data set, so moving is refused while a record is being inserted or edited.
    if (Prorrogacao->state() == db::State::Insert || Prorrogacao->state() == db::State::Edit)
        return;
    const int atual = NumeroAtual();
    switch (direcao) {
    case 1:
        Mostra(Dados->ValorSQL(QStringLiteral("SELECT MIN(NUMERO) FROM PRORROGACAO")).toInt());
        break;
    case 2: {
        const int menor = Dados->ValorSQL(QStringLiteral("SELECT MIN(NUMERO) FROM PRORROGACAO")).toInt();
        // With 5 as the lowest number, record 5 gives 4 < 5 and the message, while record 8 goes
        // on to the search. With no record shown the current number is 0, which also ends in the
        // message when the numbers start at 1.
        if (atual - 1 < menor) {
            ui::Dialogs::information(QStringLiteral("Você já esta no Primeiro Registro"));
            return;
        }
        // The nearest existing number below, however wide the gap.
        Mostra(Dados->ValorSQL(QStringLiteral("SELECT MAX(NUMERO) FROM PRORROGACAO WHERE NUMERO < :N"), {{"N", atual}})
                   .toInt());
        break;
    }
    case 3: {
        // The step stops at the number the "last" button would show. With records 7 and 12, from 7
        // the smallest number above is 12; from 12, 13 > 12 gives the message. An empty table
        // gives 1 > 0 and the message as well.
        const int ultimo = ultimoNumero();
        if (atual + 1 > ultimo) {
            ui::Dialogs::information(QStringLiteral("Você já esta no Ultimo Registro"));
            return;
        }
        Mostra(Dados->ValorSQL(QStringLiteral("SELECT MIN(NUMERO) FROM PRORROGACAO WHERE NUMERO > :N AND NUMERO <= :U"),
                               {{"N", atual}, {"U", ultimo}})
                   .toInt());
        break;
    }
    default:
        mostraUltimo();
        break;
    }
}

// Asks for a number and shows that record. Cancelling the question leaves the current record in
// place.
void TCad_Prorrogacao::BotaoCodigoClick()
{
    if (Prorrogacao->state() != db::State::Browse && Prorrogacao->state() != db::State::Inactive)
        return;
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!resposta)
        return;
    bool ok = false;
    const int numero = resposta->trimmed().toInt(&ok);
    // Text that is no number, such as "12a" or nothing, and numbers below 1 fail before Mostra is
    // called. When Mostra itself finds nothing it has already replaced the shown record, hence the
    // return to the last one.
    if (ok && numero > 0 && Mostra(numero))
        return;
    ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
    mostraUltimo();
}

void TCad_Prorrogacao::IncluirClick()
{
    // Tested here as well as by the button itself, so a direct call of the method follows the same
    // condition.
    if (!Incluir->isEnabled())
        return;
    // A record can be appended only to an open data set.
    if (!Prorrogacao->active())
        Prorrogacao->open();
    Prorrogacao->append();
    // Carries the time of day too, although the field displays the date alone.
    Prorrogacao->field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
    // The page comes first: a control on a hidden page cannot take the focus.
    PageControl1->setCurrentWidget(TabPrincipal);
    w_Data->setFocus();
}

void TCad_Prorrogacao::AlterarClick()
{
    // Without a current record there is nothing to edit.
    if (!Alterar->isEnabled() || NumeroAtual() <= 0)
        return;
    Prorrogacao->edit();
    w_Data->setFocus();
}

void TCad_Prorrogacao::ConfirmarClick()
{
    // Kept from before the post, which ends the insert or edit state; the choice of number below
    // still has to know which of the two it was.
    const db::State s = Prorrogacao->state();
    if (s != db::State::Insert && s != db::State::Edit)
        return;
    // The validators have run on the fields by now, and afterPost commits, so the record read
    // below is the saved one.
    Prorrogacao->post();
    // After an insert the window shows the record this insert produced.
    const int numero = s == db::State::Insert ? Prorrogacao->returnedValues().value(QStringLiteral("NUMERO")).toInt()
                                              : NumeroAtual();
    // Reading the record again fetches the values as stored. Without a number, or if the record
    // cannot be found, the last one is shown.
    if (numero > 0 && Mostra(numero))
        return;
    mostraUltimo();
}

void TCad_Prorrogacao::NaoConfirmarClick()
{
    const db::State s = Prorrogacao->state();
    if (s != db::State::Insert && s != db::State::Edit)
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Cancelar Atualizações no Registro?")))
        return;
    // Taken before the cancel, so that an edited record can be shown again with its stored values.
    // A cancelled insert has no record to go back to and shows the last one.
    const int numero = NumeroAtual();
    Prorrogacao->cancel();
    if (s == db::State::Insert)
        mostraUltimo();
    else
        Mostra(numero);
}

void TCad_Prorrogacao::ExcluirClick()
{
    if (!Excluir->isEnabled() || NumeroAtual() <= 0)
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
        return;
    // afterDelete commits this at once, so the confirmation above is the last chance to keep the
    // record.
    Prorrogacao->remove();
    mostraUltimo();
}

void TCad_Prorrogacao::BuscaProntuarioClick()
{
    // The dialog is made once and used again. It is a child of this window and dies with it;
    // QPointer then turns null, so the next window makes its own instead of using a dangling
    // pointer.
    static QPointer<TConsultaAPac> consulta;
    if (!consulta)
        consulta = new TConsultaAPac(this);
    // "0" stands for nothing chosen. It has to be put back before each showing, or the choice of
    // the previous search would count as the answer when the user just closes the dialog.
    consulta->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*consulta);
    if (consulta->Resultado->text() == QLatin1String("0"))
        return;
    // A choice made while browsing starts an edit, which stays pending until it is saved or
    // cancelled.
    if (Prorrogacao->state() == db::State::Browse)
        Prorrogacao->edit();
    // Setting the field runs its validator and then the change handler, which brings in the
    // patient's name.
    Prorrogacao->field(QStringLiteral("CODIGOCPS")).setValue(qint64(consulta->CodigoCPSno()));
}

void TCad_Prorrogacao::BuscaProfissionalClick()
{
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    // Any result other than 1 leaves the record untouched.
    if (Consulta->ShowMedicos() != 1)
        return;
    const int medico = Consulta->A_Medicos();
    if (Prorrogacao->state() == db::State::Browse)
        Prorrogacao->edit();
    // The professional is written only while the record is really open for change, so nothing is
    // set when the data set is closed.
    if (Prorrogacao->state() == db::State::Insert || Prorrogacao->state() == db::State::Edit)
        Prorrogacao->field(QStringLiteral("A_MEDICOS")).setValue(medico);
}

// Copies the newest EVOLUCAOENF text of TIPO '2' of the same CODIGOCPS into HISTORICO. It replaces
// the whole text there and does not append.
void TCad_Prorrogacao::ImportarEvolucaoClick()
{
    // Read from the record on screen, so it also works during an insert once the number is filled
    // in.
    const int cps = Prorrogacao->active() && !Prorrogacao->isEmpty() ? Prorrogacao->field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
    if (cps <= 0)
        return;
    // The descending DATAHORA with FIRST 1 picks the newest row. The INNER JOIN passes over rows
    // whose USER1 is not in USUARIOS.
    const QVariant conteudo =
        Dados->ValorSQL(QStringLiteral("SELECT FIRST 1 E.CONTEUDO FROM EVOLUCAOENF E "
                                       "INNER JOIN USUARIOS U ON (U.CODIGO = E.USER1) "
                                       "WHERE E.CODIGOCPS = :CPS AND E.TIPO = '2' ORDER BY E.DATAHORA DESC"),
                        {{"CPS", cps}});
    // Tested before the edit starts, so a search without result neither opens the record for
    // change nor clears its text.
    if (conteudo.isNull())
        return;
    if (Prorrogacao->state() == db::State::Browse)
        Prorrogacao->edit();
    Prorrogacao->field(QStringLiteral("HISTORICO")).setValue(conteudo);
}

void TCad_Prorrogacao::ImprimirClick()
{
    const int numero = NumeroAtual();
    if (numero <= 0)
        return;
    Imprimir->setEnabled(false);
    // Enables the button again in its destructor, so every way out of the method does it: the
    // early return, an exception or the normal end.
    struct Religa {
        QPushButton* b;
        ~Religa() { b->setEnabled(true); }
    } religa{Imprimir};
    TRelProrrogacao guia;
    // The heading follows the check box as it stands on screen, including a change not yet saved,
    // while the guide itself is prepared by the record's number.
    if (w_Tipo->isChecked()) {
        guia.w_Titulo->caption = QStringLiteral("GUIA DE AUTORIZAÇÃO PARA PRORROGAÇÃO");
        guia.title = guia.w_Titulo->caption;   // the footer names the guide as its heading does
    }
    if (!guia.Prepara(numero))
        return;
    // Asked for after Prepara has succeeded, since the requester comes from the prepared guide.
    // Without SGBD null is passed for both the connection and the transaction.
    const QImage rubrica = ImagemAssinaturaDigitalizada(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr,
                                                        guia.solicitante(), kRubricaDigitalizada);
    guia.Assinatura->stretch = false;
    guia.Assinatura->image = rubrica;
    // Without an image the picture is switched off. This has to be settled before render, which
    // lays out the guide.
    guia.Assinatura->enabled = !rubrica.isNull();
    guia.render();
    if (DiretoImpressora->isChecked())
        guia.print();
    else
        guia.preview();
}

// Builds the address of this window's help page from the configured index address and opens it, or
// says that help is not set up.
void TCad_Prorrogacao::BotaoAjudaClick()
{
    // The configured help site: the index address without its own page.
    QString site = URLIndice;
    const QString indice = QStringLiteral("index.asp?INDICE=");
    // An address ending in "/index.asp?INDICE=" loses that ending, and the loop below removes the
    // slashes left over, however many; an address without the ending is used as it stands.
    if (site.endsWith(indice))
        site.chop(indice.size());
    while (site.endsWith(u'/'))
        site.chop(1);
    const QUrl url(site + PaginaAjuda());
    if (!net::isWebAddress(url)) {
        ui::Dialogs::information(QStringLiteral("A ajuda on-line não está configurada nesta instalação."));
        return;
    }
    // The opener may be empty, and calling an empty function object would throw; in that case
    // nothing opens.
    if (AbridorAjudaOnline())
        AbridorAjudaOnline()(url);
}

void TCad_Prorrogacao::PageControl1Change()
{
    if (PageControl1->currentWidget() != TabImagens)
        return;
    // An unsaved record cannot have its images shown. Going back to the first page fires this
    // handler again, and that second call ends at the test above.
    if (Prorrogacao->state() == db::State::Insert) {
        ui::Dialogs::information(QStringLiteral("É necessário primeiro Gravar o registro para acessar as imagens"));
        PageControl1->setCurrentWidget(TabPrincipal);
        return;
    }
    const QString cps = Prorrogacao->active() && !Prorrogacao->isEmpty() ? Prorrogacao->field(QStringLiteral("CODIGOCPS")).asString()
                                                                          : QString();
    db::DataSet& imagens = *BancoImagens->Imag;
    imagens.close();
    // Replaces the second line of the frame's own query, counted from 0, so that query must keep
    // its WHERE there. For CODIGOCPS 123 the rows wanted are those with tipo "cps123" or
    // "prontuario123".
    imagens.sql().setLine(1, QStringLiteral("WHERE tipo = :tipo OR tipo = :tipo1"));
    imagens.param(QStringLiteral("tipo")).setValue(QStringLiteral("cps") + cps);
    imagens.param(QStringLiteral("tipo1")).setValue(QStringLiteral("prontuario") + cps);
    imagens.open();
}

// Looks up the patient of the current CODIGOCPS. With no record, no number or no match the name
// stays empty, which also clears the name left by the previous record.
void TCad_Prorrogacao::atualizaPaciente()
{
    const QVariant cps = Prorrogacao->active() && !Prorrogacao->isEmpty() ? Prorrogacao->field(QStringLiteral("CODIGOCPS")).value()
                                                                          : QVariant();
    QString nome;
    if (!cps.isNull())
        nome = Dados->ValorSQL(QStringLiteral("SELECT P.A_NOME FROM CPS1 C INNER JOIN PACIENTE P "
                                              "ON (P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"),
                               {{"CODIGOCPS", cps}})
                   .toString();
    w_NomePaciente->setText(nome);
}

// Passes on the current state and the user's rights. Called on each state change, after the rights
// are read and at the end of the constructor.
void TCad_Prorrogacao::DataSourceStateChange()
{
    MostraEstadoRegistro(Prorrogacao->state(), direitos_, {BotaoCodigo});
}
