/*
 * Asks a user to prove who they are and hands back their code, by password or by fingerprint. Each
 * time the dialog is shown, FormActivate reloads the users and offers the logged one. From then on
 * selecionaCodigo moves the list and the Usuario cursor together, and OkClick reads the password
 * hash from the row under that cursor. Both ways of proving identity end in confirma, which sets
 * confirmado_ before closing. LigaSenhaPapel installs the function that runs the dialog and
 * returns that code, or 0.
 */
#include "startup/forms/xSenhaPapel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "core/xSenhaHash.h"

TSenhaPapel::TSenhaPapel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SenhaPapel"));
    setWindowTitle(QStringLiteral("Senha"));

    w_Codigo = new QLineEdit(this);
    w_Codigo->setObjectName(QStringLiteral("w_Codigo"));
    w_Codigo->setEchoMode(QLineEdit::Password);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("👁"));
    SpeedButton1->setToolTip(QStringLiteral("Mostrar a Senha Digitada"));
    sbDigital = new QToolButton(this);
    sbDigital->setText(QStringLiteral("Digital"));
    sbDigital->setToolTip(QStringLiteral("Impressão Digital"));
    BtnLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnOk->setDefault(true);
    BtnOk->setAutoDefault(true);

    auto* senhaLinha = new QHBoxLayout;
    senhaLinha->addWidget(Password);
    senhaLinha->addWidget(SpeedButton1);
    senhaLinha->addWidget(sbDigital);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Código"), w_Codigo);
    campos->addRow(QStringLiteral("Usuário"), DBLookupComboBox1);
    campos->addRow(QStringLiteral("Senha"), senhaLinha);
    auto* nota = new QLabel(QStringLiteral("Nota: a comparação da senha faz distinção entre letras maíusculas e minusculas"), this);
    nota->setWordWrap(true);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnLimpar);
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(nota);
    layout->addLayout(botoes);

    // Dados must already exist here, since the query runs on its connection; LigaSenhaPapel
    // therefore builds the dialog at the first request and not when it is installed.
    Usuario = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    // A user whose ATIVO is null counts as active.
    Usuario->sql().setLines({"SELECT A_NOME, SENHA, ATIVO, CODIGO, MEDICO", "FROM USUARIOS",
                             "WHERE ATIVO ='S' OR (ATIVO IS NULL)", "order by a_nome"});

    connect(w_Codigo, &QLineEdit::editingFinished, this, [this] { w_CodigoExit(); });
    // `activated` fires only when the user picks a name, so the setCurrentIndex calls below do not
    // come back through DBLookupComboBox1Click.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { DBLookupComboBox1Click(); });
    connect(SpeedButton1, &QToolButton::pressed, this, [this] { Password->setEchoMode(QLineEdit::Normal); });
    connect(SpeedButton1, &QToolButton::released, this, [this] { Password->setEchoMode(QLineEdit::Password); });
    connect(sbDigital, &QToolButton::clicked, this, [this] { sbDigitalClick(); });
    connect(BtnLimpar, &QPushButton::clicked, Password, &QLineEdit::clear);
    connect(BtnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TSenhaPapel::~TSenhaPapel() = default;

// The instance is kept between uses, so the reset hangs on showing it and not on the constructor.
void TSenhaPapel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TSenhaPapel::FormActivate()
{
    // Dropped first, so a code confirmed in an earlier use cannot pass for this one.
    confirmado_ = 0;
    // Closing before opening runs the query again, so the list follows users added or deactivated
    // since the last time.
    Usuario->close();
    Usuario->open();
    DBLookupComboBox1->clear();
    for (Usuario->first(); !Usuario->eof(); Usuario->next())
        DBLookupComboBox1->addItem(Usuario->field(QStringLiteral("A_NOME")).asString(),
                                   Usuario->field(QStringLiteral("CODIGO")).asString());
    // Qt selects the first item added to an empty combo box; without this the first name would
    // look chosen.
    DBLookupComboBox1->setCurrentIndex(-1);
    const int logado = Dados->UsuarioLogado();
    w_Codigo->setText(logado > 0 ? QString::number(logado) : QString());
    // setText does not emit editingFinished, so the list is matched to the code by hand.
    w_CodigoExit();
    Password->setFocus();
}

// Puts the list and the Usuario cursor on the same user; false when the code is not in the list.
// The item data is compared as text, so "007" does not find an item holding "7".
bool TSenhaPapel::selecionaCodigo(const QString& codigo)
{
    const int indice = DBLookupComboBox1->findData(codigo);
    if (indice < 0)
        return false;
    DBLookupComboBox1->setCurrentIndex(indice);
    return Usuario->locate(QStringLiteral("CODIGO"), codigo.toInt());
}

void TSenhaPapel::w_CodigoExit()
{
    // An empty code leaves the list as it stands; OkClick compares the two again before it
    // accepts.
    const QString codigo = w_Codigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    bool numero = false;
    codigo.toInt(&numero);
    // A code of no active user selects nobody: the name of the one before must not stay
    // beside a code the caller would read as confirmed.
    if (!numero || !selecionaCodigo(codigo))
        DBLookupComboBox1->setCurrentIndex(-1);
}

// The other direction of w_CodigoExit: the name picked fills in the code, and selecionaCodigo then
// moves the cursor to that user's row.
void TSenhaPapel::DBLookupComboBox1Click()
{
    w_Codigo->setText(DBLookupComboBox1->currentData().toString());
    selecionaCodigo(w_Codigo->text());
}

void TSenhaPapel::OkClick()
{
    const QString codigo = w_Codigo->text().trimmed();
    // Code and name must agree: with "12" typed and the list still on the item of "7", nobody is
    // confirmed. selecionaCodigo runs last to put the cursor on the row whose SENHA is compared
    // below.
    if (DBLookupComboBox1->currentIndex() < 0 || DBLookupComboBox1->currentData().toString() != codigo ||
        !selecionaCodigo(codigo)) {
        ui::Dialogs::error(QStringLiteral("Usuário não encontrado entre os usuários ativos."));
        Password->clear();
        w_Codigo->setFocus();
        return;
    }
    const QString digitada = Password->text();
    if (!senha::Confere(digitada, Usuario->field(QStringLiteral("SENHA")).asString())) {
        // An empty password that fails gets no message, only the focus back; the dialog stays open
        // either way.
        if (!digitada.isEmpty())
            ui::Dialogs::error(QStringLiteral("Senha Inválida"));
        Password->clear();
        Password->setFocus();
        return;
    }
    confirma();
}

// The common end of both paths. It takes the code from w_Codigo, so that box must hold the
// confirmed user before the call.
void TSenhaPapel::confirma()
{
    Password->clear();
    confirmado_ = w_Codigo->text().trimmed().toInt();
    accept();
}

void TSenhaPapel::sbDigitalClick()
{
    // The optional tells "not loaded yet" from "loaded and empty", so an empty set of models is
    // not read again on each click.
    if (!modelos_)
        modelos_ = ModelosDigitaisUsuarios();
    const QString codigo = IdentificaDigital(*modelos_, 6);
    if (codigo.isEmpty())
        return;
    // The list holds active users only, so a fingerprint matched to someone else is refused here.
    // The code box is written after this test, ready for confirma.
    if (!selecionaCodigo(codigo)) {
        ui::Dialogs::warning(QStringLiteral("Digital de Usuário não identificada!"));
        return;
    }
    w_Codigo->setText(codigo);
    confirma();
}

void LigaSenhaPapel()
{
    ConfirmaUsuario() = [] {
        // One instance while the data module lives (its users' list reads that module's
        // database); it goes with the module.
        static QPointer<TSenhaPapel> dialogo;
        // QPointer turns null when the dialog is deleted, so a later call builds a new one instead
        // of using a dead pointer.
        if (!dialogo) {
            dialogo = new TSenhaPapel;
            QObject::connect(Dados, &QObject::destroyed, dialogo.data(), [] { delete dialogo.data(); });
        }
        // Cancelling does not clear the box, so what was typed before a cancel is removed here.
        dialogo->Password->clear();
        return ui::Modal::exec(*dialogo) == QDialog::Accepted ? dialogo->CodigoConfirmado() : 0;
    };
}
