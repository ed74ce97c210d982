/*
 * Runs the login around one piece of shared state, the current record of Dados->Vendedor: a typed
 * code, a picked name or a read finger moves that cursor, and the later checks ask codigoAtual()
 * who is meant. Keys and focus changes arrive through eventFilter, clicks through the connections
 * made in criaTela. Each way of confirming passes valida (skipped for user 1), then the password
 * or a finger, then bloqueado, before entra accepts the dialog; done then calls FormClose to mark
 * the connection with the user. Dados must exist before a control is used, and abreLista must have
 * filled the list.
 */
#include "startup/forms/xSenha.h"

#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "data/xDigital.h"
#include "startup/forms/xListaUsuarios.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xRotinasChaves.h"
#include "core/xSenhaHash.h"

namespace {

const QColor CorEntrada(209, 227, 248);
const QColor CorSaida(226, 226, 197);
const QColor CorPainelEntrada(0, 0, 128);   // navy
const QColor CorPainelSaida(Qt::white);

// The closing texts of the validity messages, by the way the login was confirmed.
struct Fechos {
    QString aviso;    // early notice
    QString janela;   // time window
};

// Via::Codigo and Via::TeclaLogar share the default texts; only Enter and Clique have their own.
// valida appends the result to its messages, so each text starts with the full stop that ends the
// sentence before it.
Fechos fechosDe(TSenha::Via via)
{
    switch (via) {
    case TSenha::Via::Enter:
        return {QStringLiteral(". Qualquer dúvida: entre em contato com o TI"),
                QStringLiteral(". Qualquer dúvida: entre em contato com o TI")};
    case TSenha::Via::Clique:
        return {QStringLiteral(". Qualquer dúvida: entre em contato com o Adminsitrador do Sistema"),
                QStringLiteral(". Qualquer dúvida: entre em contato com com o Adminsitrador do Sistema")};
    default:
        return {QStringLiteral(". Qualquer dúvida: entre em contato com o CPD"),
                QStringLiteral(". Qualquer dúvida: entre em contato com o CPD")};
    }
}

db::Database& banco()
{
    return *Dados->conexoes().Fatura;
}

// The password check and the failure count both run in this one transaction, so a commitWork() on
// it stores everything written through it so far, not just the last statement.
db::Transaction* transacao()
{
    return Dados->conexoes().TransFatura;
}

// Three roles are set because each kind of widget fills itself from a different one: line edits
// from Base, labels and frames from Window, buttons from Button. One call therefore serves all the
// controls painted here.
void pinta(QWidget* w, const QColor& cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::Button, cor);
    w->setPalette(p);
}

// The background of a container alone: its controls keep their own colours.
void pintaFundo(QWidget* w, const QColor& cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

// A panel button in its focus colour, its caption kept readable on it.
void pintaPainel(QWidget* w, bool focado)
{
    pinta(w, focado ? CorPainelEntrada : CorPainelSaida);
    // Taken again after pinta, so that the caption colour is added to the palette pinta has just
    // set instead of replacing it with the earlier one.
    QPalette p = w->palette();
    p.setColor(QPalette::ButtonText, focado ? QColor(Qt::white) : QColor(Qt::black));
    w->setPalette(p);
}

// Never returns an empty text. FormShow uses the result as a key in the ini file, so when neither
// variable is set the fallback sentence is looked up like a name, and a missing entry leads on to
// the general "main" entry.
QString nomeDaConta()
{
    QString nome = qEnvironmentVariable("USER");
    if (nome.isEmpty())
        nome = qEnvironmentVariable("USERNAME");
    if (nome.isEmpty())
        nome = QStringLiteral("Não foi possível obter o nome neste computador...");
    return nome;
}

}  // namespace

// The clocks and the wait get working defaults here. A caller that replaces them must do so before
// the first showing, because FormShow can already reach valida through ChecaCodigo.
TSenha::TSenha(QWidget* parent) : QDialog(parent)
{
    setObjectName("Senha");
    setWindowTitle(QStringLiteral("Senha de Acesso ao Sistema"));
    setWindowFlag(Qt::FramelessWindowHint);
    relogioServidor = [] { return DataHoraServidor(); };
    relogioLocal = [] { return QDateTime::currentDateTime(); };
    // The dialog takes no input while it waits; the event loop keeps it painted.
    esperaAposFalha = [this](int falhas) {
        setEnabled(false);
        QEventLoop espera;
        // The wait is in seconds and the timer in milliseconds: after 3 stored failures, 4 seconds
        // become 4000. The timer ends this local loop, so confereSenha goes on only when the time
        // is over.
        QTimer::singleShot(EsperaPorFalhas(falhas) * 1000, &espera, &QEventLoop::quit);
        espera.exec(QEventLoop::ExcludeUserInputEvents);
        setEnabled(true);
        // Disabling the dialog took the focus away from its controls, and enabling it again does
        // not by itself bring it back to the password box.
        Password->setFocus();
    };
    criaTela();
}

TSenha::~TSenha() = default;

// Builds every control, then connects them, then installs the event filter. The pointers in the
// header are valid only after this has run, which is why the constructor calls it last.
void TSenha::criaTela()
{
    setFixedSize(488, 317);
    QPainterPath contorno;
    // The rounded outline has to keep the same 488 by 317 as the fixed size above; a larger dialog
    // would be cut off by the mask.
    contorno.addRoundedRect(QRectF(0, 0, 488, 317), 10, 10);
    setMask(QRegion(contorno.toFillPolygon().toPolygon()));

    // The dialog's own colour shows as a border around the body panel.
    auto* moldura = new QVBoxLayout(this);
    moldura->setContentsMargins(6, 6, 6, 6);
    PanelFundo = new QFrame(this);
    PanelFundo->setObjectName("PanelFundo");
    PanelFundo->setAutoFillBackground(true);
    moldura->addWidget(PanelFundo);
    auto* layout = new QVBoxLayout(PanelFundo);
    LabelTopo = new QLabel(this);
    LabelTopo->setObjectName("LabelTopo");
    LabelTopo->setAlignment(Qt::AlignCenter);
    layout->addWidget(LabelTopo);
    auto* saudacao = new QLabel(QStringLiteral("Seja bem-vindo"), this);
    saudacao->setAlignment(Qt::AlignCenter);
    layout->addWidget(saudacao);

    auto* grade = new QGridLayout;
    w_Codigo = new QLineEdit(this);
    w_Codigo->setObjectName("w_Codigo");
    w_Codigo->setMaxLength(8);
    // Digits only, and at most 8 of them, keep a typed code within an int (99999999 at the most).
    // setText does not pass through the validator, so a code set by the program is not held to
    // digits.
    w_Codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), w_Codigo));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setMaxVisibleItems(10);
    DBLookupComboBox1->setAccessibleName(QStringLiteral("Nome do Usuário"));
    Password = new QLineEdit(this);
    Password->setObjectName("Password");
    Password->setEchoMode(QLineEdit::Password);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setToolTip(QStringLiteral("Mostrar a Senha Digitada"));
    sbDigital = new QToolButton(this);
    sbDigital->setObjectName("sbDigital");
    sbDigital->setToolTip(QStringLiteral("Logar com impressão digital"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setToolTip(QStringLiteral("Reconhecimento Facial"));
    grade->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 0);
    grade->addWidget(w_Codigo, 0, 1);
    grade->addWidget(DBLookupComboBox1, 0, 2, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Senha"), this), 1, 0);
    grade->addWidget(Password, 1, 1, 1, 2);
    grade->addWidget(SpeedButton1, 1, 3);
    auto* leitores = new QHBoxLayout;
    leitores->addWidget(sbDigital);
    leitores->addWidget(SpeedButton2);
    grade->addLayout(leitores, 2, 1);
    layout->addLayout(grade);

    Label9 = new QPushButton(QStringLiteral("Esqueci minha senha"), this);
    Label9->setObjectName("Label9");
    Label9->setFlat(true);
    Label9->setCursor(Qt::PointingHandCursor);
    layout->addWidget(Label9, 0, Qt::AlignRight);

    auto* botoes = new QHBoxLayout;
    PanelLogar = new QPushButton(QStringLiteral("Logar"), this);
    PanelLogar->setObjectName("PanelLogar");
    PanelLimparSenha = new QPushButton(QStringLiteral("Limpar Senha"), this);
    PanelLimparSenha->setObjectName("PanelLimparSenha");
    PanelSair = new QPushButton(QStringLiteral("Sair do Sistema"), this);
    PanelSair->setObjectName("PanelSair");
    for (QPushButton* b : {PanelLogar, PanelLimparSenha, PanelSair}) {
        b->setAutoDefault(false);
        // Panels, not buttons: a click leaves the focus where it was (the first click on
        // "Logar" with the focus in the code box only moves it to the password box); Tab
        // still reaches them for the keys they answer.
        b->setFocusPolicy(Qt::TabFocus);
        pintaPainel(b, false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    auto* nota = new QLabel(
        QStringLiteral("Nota: a comparação da senha faz distinção entre letras maíusculas e minusculas"), this);
    nota->setWordWrap(true);
    layout->addWidget(nota);

    // activated fires only when the user picks an entry, not on setCurrentIndex, so
    // selecionaNaLista can move the box without coming back into DBLookupComboBox1Click.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int i) { DBLookupComboBox1Click(i); });
    connect(SpeedButton1, &QToolButton::pressed, this, [this] { Password->setEchoMode(QLineEdit::Normal); });
    connect(SpeedButton1, &QToolButton::released, this, [this] { Password->setEchoMode(QLineEdit::Password); });
    connect(sbDigital, &QToolButton::clicked, this, [this] { sbDigitalClick(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        if (MostraFotografar)
            MostraFotografar(this);
    });
    connect(Label9, &QPushButton::clicked, this, [this] { Label9Click(); });
    connect(PanelLogar, &QPushButton::clicked, this, [this] { PanelLogarClick(); });
    connect(PanelLimparSenha, &QPushButton::clicked, this, [this] { PanelLimparSenhaClick(); });
    connect(PanelSair, &QPushButton::clicked, this, [this] { reject(); });

    // Covers the controls that exist at this moment, the source of all key and focus handling in
    // eventFilter. A control created after this loop needs its own installEventFilter, or Enter
    // and Esc in it bypass the dialog's rules.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    poeIcones();
}

// ------------------------------------------------------------------ showing

void TSenha::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    habilitaGanchos();
    FormShow();
}

// Run at every showing and not in the constructor, because the hooks are static and may be
// assigned after the dialog was built.
void TSenha::habilitaGanchos()
{
    Label9->setEnabled(bool(MostraRecuperarSenha));
    SpeedButton2->setEnabled(bool(MostraFotografar));
}

// Runs FormActivate each time the window becomes the active one, so also after a message box over
// it has closed. FormActivate must therefore stay harmless when repeated.
void TSenha::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Fills the list, then proposes a user: first the ini entry under the account's name, then the
// general one. The list has to be open before ChecaCodigo searches it. With no entry, the first
// user of the list is shown and the code box stays as it was.
void TSenha::FormShow()
{
    if (!Dados)
        return;
    pintaFundo(PanelFundo, Dados->CorDBGrid);
    pinta(LabelTopo, Dados->CorTitulo);
    abreLista();

    QString codigo;
    if (IniUser) {
        codigo = IniUser->readString(QStringLiteral("usuario"), nomeDaConta()).trimmed();
        if (codigo.isEmpty())
            codigo = IniUser->readString(QStringLiteral("main"), QStringLiteral("usuario")).trimmed();
    }
    if (codigo.isEmpty()) {
        Dados->Vendedor->first();
        selecionaNaLista(codigoAtual());
        return;
    }
    w_Codigo->setText(codigo);
    ChecaCodigo();
    // ChecaCodigo may have closed the dialog through a refusal in valida, so the focus is set only
    // if it is still on the screen.
    if (isVisible() && !w_Codigo->text().isEmpty())
        Password->setFocus();
}

void TSenha::FormActivate()
{
    if (Dados) {
        pintaFundo(PanelFundo, Dados->CorDBGrid);
        pinta(LabelTopo, Dados->CorSelecao);
    }
    // The main window publishes its name and second colour as properties.
    if (parentWidget()) {
        // An invalid QVariant means the parent has no such property; the title or the border then
        // keeps what it had.
        if (const QVariant nome = parentWidget()->property("NomeAplicativo"); nome.isValid())
            LabelTopo->setText(nome.toString());
        if (const QVariant cor = parentWidget()->property("corsecundaria"); cor.isValid()) {
            pintaFundo(this, cor.value<QColor>());
        }
    }
}

// Leaves out users whose ATIVO is 'N' but keeps the blocked ones ('B'), so that they can be found
// and told about the block. The combo box receives a copy, name as text and code as data, and the
// cursor ends on the first record.
void TSenha::abreLista()
{
    db::DataSet& v = *Dados->Vendedor;
    AbreListaUsuarios(v, QStringLiteral("WHERE (ATIVO <> 'N' OR ATIVO IS NULL)"), QStringLiteral("ORDER BY A_NOME"));
    DBLookupComboBox1->clear();
    v.disableControls();
    const db::Bookmark marca = v.bookmark();
    for (v.first(); !v.eof(); v.next())
        DBLookupComboBox1->addItem(v.field("A_NOME").asString(), v.field("CODIGO").asInteger());
    if (v.bookmarkValid(marca))
        v.gotoBookmark(marca);
    v.first();
    v.enableControls();
    // Nothing is shown as picked until selecionaNaLista is called, although the dataset already
    // stands on its first user.
    DBLookupComboBox1->setCurrentIndex(-1);
}

// More than a test: on success the cursor stands on the user found, and all later checks apply to
// that user. False also when the list is not open.
bool TSenha::localizaUsuario(int codigo)
{
    return Dados->Vendedor->active() && Dados->Vendedor->locate(QStringLiteral("CODIGO"), codigo);
}

// A code that is not in the list gives index -1, which leaves the box without a selection.
void TSenha::selecionaNaLista(int codigo)
{
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(codigo));
}

// 0 stands for "no user", with the list closed or empty; confirma and ConfirmaTeclaLogar stop on
// it before anything else.
int TSenha::codigoAtual() const
{
    db::DataSet& v = *Dados->Vendedor;
    return v.active() && !v.isEmpty() ? v.field("CODIGO").asInteger() : 0;
}

// User 1 is exempt from valida alone, that is from the expiry, the hours and the doctor check. The
// password, the count of failures and the block apply to him too.
bool TSenha::ehMestre() const
{
    return codigoAtual() == 1;
}

void TSenha::DBLookupComboBox1Click(int indice)
{
    const int codigo = DBLookupComboBox1->itemData(indice).toInt();
    if (localizaUsuario(codigo))
        w_Codigo->setText(QString::number(codigo));
}

// ------------------------------------------------------------------ code check

void TSenha::ChecaCodigo()
{
    // Worked examples: "000171" has six characters, keeps "00017" and becomes 17; "017" loses its
    // zero and becomes 17 as well.
    QString texto = w_Codigo->text();
    texto.remove(QLatin1Char(' '));
    if (texto.isEmpty())
        return;
    // A six-character code is a card's number: its first five digits are the user code.
    if (texto.size() == 6)
        texto = QString::number(texto.left(5).toInt());
    else if (texto.startsWith(QLatin1Char('0')))
        texto.remove(0, 1);

    const int numero = texto.toInt();
    db::DataSet& v = *Dados->Vendedor;
    // The user code has precedence: a number that is one user's CODIGO and another's MATRICULA
    // finds the first. The second search runs only when the first fails.
    if (!localizaUsuario(numero) && !(v.active() && v.locate(QStringLiteral("MATRICULA"), numero))) {
        ui::Dialogs::error(QStringLiteral("Usuário não Encontrado!"));
        w_Codigo->setFocus();
        return;
    }
    if (v.field("ATIVO").asString().trimmed() == QLatin1String("B")) {
        ui::Dialogs::error(QStringLiteral("Cadastro de usuário Bloqueado!"));
        w_Codigo->setFocus();
        return;
    }
    // Last, because valida reads the record the search has just reached. A refusal has already
    // closed the dialog, so nothing is selected or focused after it.
    if (!ehMestre() && valida(Via::Codigo) != Validade::Ok)
        return;
    selecionaNaLista(codigoAtual());
    Password->setFocus();
}

// ------------------------------------------------------------------ validity

TSenha::Validade TSenha::valida(Via via)
{
    db::DataSet& v = *Dados->Vendedor;
    const Fechos fecho = fechosDe(via);
    auto recusa = [&](const QString& texto, bool encerra) {
        // The message comes before the closing, while the dialog is still there. While the code is
        // being checked, a refusal only rejects the dialog, unless encerra is set; in the other
        // ways it ends the program.
        ui::Dialogs::warning(texto);
        if (encerra || via != Via::Codigo)
            encerraPrograma();
        else
            reject();
        return Validade::Recusado;
    };

    // An empty expiry or time window does not limit the account.
    const QDateTime expira = v.field("EXPIRA").asDateTime();
    if (!v.field("EXPIRA").isNull() && expira.isValid()) {
        // With an expiry of 20/05 00:00, the notice appears from 15/05 00:00 on and access ends at
        // 20/05 00:00 itself, since both comparisons include the limit.
        const QDateTime agora = relogioServidor();
        if (agora >= expira)
            return recusa(QStringLiteral("Seu acesso expirou. Entre em contato com o Administrador"), false);
        if (agora.addDays(5) >= expira)
            ui::Dialogs::warning(QStringLiteral("Seu acesso expira em ") + expira.date().toString("dd/MM/yyyy") +
                                 fecho.aviso);
    }

    // Only the time of day counts, and both limits are still inside: with 08:00 to 18:00, 08:00:00
    // and 18:00:00 enter and 07:59:59 is refused. Either limit may be missing and the other still
    // holds.
    const QTime hora = relogioLocal().time();
    if (!v.field("HORAINICIO").isNull()) {
        const QTime inicio = v.field("HORAINICIO").asDateTime().time();
        if (hora < inicio)
            return recusa(QStringLiteral("Sua permissão de acesso inicia em ") + inicio.toString("HH:mm:ss") +
                              fecho.janela,
                          false);
    }
    if (!v.field("HORAFIM").isNull()) {
        const QTime fim = v.field("HORAFIM").asDateTime().time();
        if (hora > fim) {
            const QString texto = via == Via::Codigo
                                      ? QStringLiteral("Sua permissão de acesso terminou em ") + fim.toString("HH:mm:ss")
                                      : QStringLiteral("Sua permissão de acesso terminou as ") + fim.toString("HH:mm:ss");
            return recusa(texto + fecho.janela, false);
        }
    }

    // Finds a row only when the user is tied to a doctor whose council type is 'CRM'; without a
    // row the value is null and the login is refused. This refusal ends the program in every way
    // of confirming, the code check included.
    const QVariant medico = db::scalar(banco(),
                                       QStringLiteral("SELECT U.CODIGO\n"
                                                      "FROM USUARIOS U\n"
                                                      "INNER JOIN MEDICOS M ON (M.A_MEDICOS = U.MEDICO)\n"
                                                      "WHERE U.MEDICO IS NOT NULL AND M.TIPOCONSELHO = 'CRM' AND U.CODIGO = :CODIGO"),
                                       {{"CODIGO", codigoAtual()}}, transacao());
    if (medico.isNull())
        return recusa(QStringLiteral("Só pode entrar nesse modulo usuários MEDICOS \rQualquer dúvida: entre em contato "
                                     "com com o Adminsitrador do Sistema"),
                      true);
    return Validade::Ok;
}

// ------------------------------------------------------------------ password

bool TSenha::confereSenha(Via via)
{
    const int codigo = codigoAtual();
    std::vector<QVariant> linha;
    {
        // Kept in its own block so that the reading statement is closed and gone before the wait
        // and the updates that follow.
        db::Statement leitura(banco(), transacao());
        leitura.setSql(QStringLiteral("SELECT SENHA, COALESCE(FALHASSENHA, 0) FROM USUARIOS WHERE CODIGO = :CODIGO"));
        leitura.param(QStringLiteral("CODIGO")).setValue(codigo);
        leitura.execute();
        if (leitura.next())
            linha = {leitura.value(0), leitura.value(1)};
        leitura.close();
    }
    const QString armazenada = linha.empty() ? QString() : linha[0].toString();
    // The failures stored since the last success slow every further try, also after a
    // restart of the program or on another workstation.
    const int anteriores = linha.empty() ? 0 : linha[1].toInt();
    // The wait comes before the comparison, so a correct password is delayed as much as a wrong
    // one.
    if (anteriores > 0 && esperaAposFalha)
        esperaAposFalha(anteriores);
    if (senha::Confere(Password->text(), armazenada)) {
        // This is the one moment when the password is known in clear and proved right, so an old
        // form of storage can be replaced by a hash of what was typed.
        if (senha::PrecisaRegravar(armazenada))
            db::exec(banco(), QStringLiteral("UPDATE USUARIOS SET SENHA = :SENHA WHERE CODIGO = :CODIGO"),
                     {{"SENHA", senha::GeraHash(Password->text())}, {"CODIGO", codigo}}, transacao());
        if (anteriores > 0)
            db::exec(banco(), QStringLiteral("UPDATE USUARIOS SET FALHASSENHA = 0 WHERE CODIGO = :CODIGO"),
                     {{"CODIGO", codigo}}, transacao());
        // Both updates go into a single commit; a login that wrote nothing commits nothing.
        if (senha::PrecisaRegravar(armazenada) || anteriores > 0)
            transacao()->commitWork();
        return true;
    }

    // Counted in the row by the statement that reads the new count, so that two
    // workstations trying the same user at once both count.
    const int falhas = db::scalar(banco(),
                                  QStringLiteral("UPDATE USUARIOS SET FALHASSENHA = COALESCE(FALHASSENHA, 0) + 1\n"
                                                 "WHERE CODIGO = :CODIGO RETURNING FALHASSENHA"),
                                  {{"CODIGO", codigo}}, transacao())
                           .toInt();
    // Stored before any message, so closing the program while the box is open does not undo the
    // count.
    transacao()->commitWork();
    // The count includes the try just made: the ninth failure still leaves one, the tenth blocks.
    if (falhas > 9) {
        // The block takes over from the count: a user the administrator frees again
        // starts from ten tries. It is stored before the box tells it, so that no other
        // workstation lets the user in while the box waits for its OK.
        db::exec(banco(), QStringLiteral("UPDATE USUARIOS SET ATIVO = 'B', FALHASSENHA = 0 WHERE CODIGO = :CODIGO"),
                 {{"CODIGO", codigo}}, transacao());
        // Committed together with the block, so the log row and the blocked state are stored both
        // or neither.
        db::exec(banco(),
                 QStringLiteral("INSERT INTO LOGUSUARIO (USUARIO, SISTEMA, ENTRADA, IP, VERSAO)\n"
                                "VALUES (:USUARIO, :SISTEMA, :ENTRADA, :IP, :VERSAO)"),
                 {{"USUARIO", codigo},
                  {"SISTEMA", NomeSistema},
                  {"ENTRADA", QDateTime::currentDateTime()},
                  {"IP", IPLocal},
                  {"VERSAO", VersaoPrograma + QStringLiteral("*")}},
                 transacao());
        transacao()->commitWork();
        ui::Dialogs::error(QStringLiteral("Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema"));
        encerraPrograma();
        return false;
    }
    // After the third failure falhas is 3, so the box tells 7 and the next try waits 4 seconds.
    ui::Dialogs::error(QStringLiteral("Senha Invalida. restam %1 vezes").arg(10 - falhas));
    // eventFilter recognises a refusal by Enter from this cleared and focused box. A key on
    // "Logar" keeps the typed text.
    if (via == Via::Enter || via == Via::Clique)
        Password->clear();
    Password->setFocus();
    return false;
}

// Doubles by shifting: 4 failures give 1 << 3, 8 seconds, and 5 give 16; from 6 on it stays at 30.
// The nine waits before the tenth try add up to 151 seconds.
int EsperaPorFalhas(int falhas)
{
    if (falhas <= 0)
        return 0;
    return falhas > 5 ? 30 : 1 << (falhas - 1);
}

// Asks the table and not the list, whose ATIVO dates from the moment it was opened.
bool TSenha::bloqueado()
{
    const QString ativo = db::scalar(banco(), QStringLiteral("SELECT ATIVO FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                     {{"CODIGO", codigoAtual()}}, transacao())
                              .toString()
                              .trimmed();
    if (ativo != QLatin1String("B"))
        return false;
    ui::Dialogs::error(QStringLiteral("Usuário Bloqueado"));
    return true;
}

void TSenha::encerraPrograma()
{
    ui::Application::terminate();
    reject();
}

// ------------------------------------------------------------------ the ways of confirming

void TSenha::confirma(Via via, bool senhaConferida)
{
    if (codigoAtual() == 0)
        return;
    if (!ehMestre() && valida(via) != Validade::Ok)
        return;
    if (!senhaConferida && !confereSenha(via))
        return;
    // Needed even though ChecaCodigo reports blocked users: there the cursor stays on them, and
    // picking a name checks nothing.
    if (bloqueado())
        return;
    entra(via);
}

// Expects all the checks to be done. Enter can be pressed in the code box before its new text was
// checked, while the cursor is still on another user; it enters only if the box holds the current
// user's code.
void TSenha::entra(Via via)
{
    if (via == Via::Enter && w_Codigo->text() != QString::number(codigoAtual()))
        return;
    // A click, and with it the fingerprint, keeps the company as it is; the other ways change to
    // the one in the user's parameter, when it is filled.
    if (via != Via::Clique) {
        const QString empresa = BuscaParametroUsuario(QStringLiteral("CodEmpresaRel")).trimmed();
        if (!empresa.isEmpty())
            Dados->MudaEmpresa(empresa.toInt());
    }
    accept();
}

void TSenha::ConfirmaEnter()
{
    if (Password->text().trimmed().isEmpty())
        return;
    confirma(Via::Enter, false);
}

// Differs from confirma in order: the validity is checked before the empty password, so a refused
// account is told so without having to type one.
void TSenha::ConfirmaTeclaLogar()
{
    if (codigoAtual() == 0)
        return;
    if (!ehMestre() && valida(Via::TeclaLogar) != Validade::Ok)
        return;
    if (Password->text().trimmed().isEmpty()) {
        Password->setFocus();
        return;
    }
    if (!confereSenha(Via::TeclaLogar) || bloqueado())
        return;
    entra(Via::TeclaLogar);
}

void TSenha::PanelLogarClick()
{
    // Only an empty password box takes this detour; with a password already typed, the click
    // confirms at once from the code box too.
    if (w_Codigo->hasFocus() && Password->text().isEmpty()) {
        Password->setFocus();
        return;
    }
    confirma(Via::Clique, false);
}

void TSenha::PanelLimparSenhaClick()
{
    Password->clear();
    Password->setFocus();
}

void TSenha::Label9Click()
{
    // The recovery sends its password by message, so without a gateway token the form is not
    // opened at all.
    QString token;
    BuscaParametro(QStringLiteral("tokenwhatappgw"), token);
    if (token.trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Atenção seu sistema não esta configurado para enviarmensagens através do "
                                          "whatsapp. Solicite ao seu administradorpara liberar essa funcionabilidade"));
        return;
    }
    if (MostraRecuperarSenha)
        MostraRecuperarSenha(this);
}

void TSenha::sbDigitalClick()
{
    // Blocked users' fingers are known too: they are told they are blocked.
    const QString identificado = IdentificaDigital(ModelosDigitaisUsuarios(true), 6);
    if (identificado.isEmpty())
        return;
    const QVariant codigo = db::scalar(banco(), QStringLiteral("SELECT CODIGO FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                       {{"CODIGO", identificado.toInt()}}, transacao());
    // A finger of a user who is not in the list (deactivated) logs no one in.
    if (codigo.isNull() || !localizaUsuario(codigo.toInt())) {
        ui::Dialogs::warning(QStringLiteral("Digital de Usuário não identificada!"));
        return;
    }
    // The box and the list are brought to the identified user before confirming, so the screen
    // shows who is entering. The finger replaces the password only.
    w_Codigo->setText(QString::number(codigo.toInt()));
    selecionaNaLista(codigo.toInt());
    confirma(Via::Clique, true);
}

// ------------------------------------------------------------------ keys, focus, closing

bool TSenha::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool entrou = event->type() == QEvent::FocusIn;
        if (watched == w_Codigo || watched == Password || watched == DBLookupComboBox1)
            pinta(static_cast<QWidget*>(watched), entrou ? CorEntrada : CorSaida);
        if (watched == PanelLogar || watched == PanelLimparSenha || watched == PanelSair)
            pintaPainel(static_cast<QWidget*>(watched), entrou);
        // Leaving the code box is what starts its check, by Tab, mouse or Enter. The visibility
        // test keeps the check from running when the focus is lost because the dialog is closing.
        if (watched == w_Codigo && !entrou && !w_Codigo->text().trimmed().isEmpty() && isVisible())
            ChecaCodigo();
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* tecla = static_cast<QKeyEvent*>(event);
    switch (tecla->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_ScrollLock:
        if (sbDigital->isVisible())
            sbDigitalClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const bool noPainel = watched == PanelLogar || watched == PanelLimparSenha || watched == PanelSair;
        const bool comSenha = !Password->text().isEmpty();
        // With an empty password this does nothing and Enter simply moves to the next control,
        // which in the code box also starts the code check. On the three panels Enter confirms the
        // login too, instead of pressing the panel.
        ConfirmaEnter();
        // A refused password has cleared its box and given it the focus for the next try:
        // Enter moves on only from a box that was not refused.
        const bool recusada = comSenha && Password->text().isEmpty() && Password->hasFocus();
        // A login that succeeded or a dialog already closed must not have its focus moved.
        if (!noPainel && !recusada && result() != QDialog::Accepted && isVisible())
            focusNextChild();
        return true;
    }
    default:
        break;
    }
    if (watched == PanelLogar) {
        ConfirmaTeclaLogar();
        return true;
    }
    if (watched == PanelLimparSenha) {
        PanelLimparSenhaClick();
        return true;
    }
    if (watched == PanelSair) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end here. The user is recorded only for an accepted login, and after
// the base class has set the result and hidden the dialog.
void TSenha::done(int resultado)
{
    QDialog::done(resultado);
    if (resultado == QDialog::Accepted)
        FormClose();
}

// USER_SESSION variables live as long as the database connection, so the value outlasts this
// transaction. RDB$DATABASE has a single row, which makes the function run exactly once.
void TSenha::FormClose()
{
    // The connection carries the user for the database's own logs and for the record of
    // who deleted an account item.
    db::scalar(banco(), QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'USUARIO', :USUARIO) FROM RDB$DATABASE"),
               {{"USUARIO", QString::number(codigoAtual())}}, transacao());
}
