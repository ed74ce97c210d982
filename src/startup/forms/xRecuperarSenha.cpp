/*
 * Gives a user who forgot the password a temporary one by WhatsApp. RecuperarClick is the whole
 * path: it checks the input, looks the person up by CPF and birth date, counts a miss for the
 * workstation or clears the count on a hit, moves Dados->Vendedor to the user, sends a generated
 * password and only then stores it through GravaSenha. An exit before that last step leaves the
 * stored password as it was. The CPF box is also checked when it loses the focus.
 */
#include "startup/forms/xRecuperarSenha.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>
#include <openssl/rand.h>
#include <stdexcept>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "data/cadastros/xChecaDocumentos.h"
#include "core/xSenhaHash.h"
#include "startup/forms/xListaUsuarios.h"

namespace {

// I, l and 1 are absent, being easy to mistake for one another. Characters can be added or taken
// out without touching GeraSenhaTemporaria, which derives its limit from the size, as long as 1 to
// 256 remain and none is repeated.
const QString alfabeto = QStringLiteral("ABCDEFGHJKLMNOPQRSTUVWXYZ"
                                        "abcdefghijkmnopqrstuvwxyz"
                                        "023456789"
                                        "@#$%&*<>?");

// The workstation the failures are counted for.
QString estacao()
{
    return IPMaquina.isEmpty() ? QSysInfo::machineHostName() : IPMaquina;
}

}  // namespace

QString GeraSenhaTemporaria()
{
    // 204 = 3 x 68: bytes above it are drawn again, so every character is equally likely.
    const int limite = int(256 / alfabeto.size()) * int(alfabeto.size());
    QString senha;
    while (senha.size() < 8) {
        unsigned char bytes[16];
        // Without random bytes the request ends in an exception, before a password is sent or
        // stored.
        if (RAND_bytes(bytes, sizeof bytes) != 1)
            throw std::runtime_error("Não foi possível gerar a senha temporária.");
        // Byte 70 gives 70 % 68 = 2, a C, and 203 is the last byte accepted. If all 256 values
        // were used, the first 52 characters would each come from four of them and the rest from
        // three. Sixteen bytes leave 12.75 usable on average, so one round is usually enough.
        for (unsigned char b : bytes)
            if (b < limite && senha.size() < 8)
                senha += alfabeto.at(b % alfabeto.size());
    }
    return senha;
}

TRecuperarSenha::TRecuperarSenha(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecuperarSenha"));
    setWindowTitle(QStringLiteral("Recuperar Senha"));

    w_CPF = new QLineEdit(this);
    w_CPF->setObjectName(QStringLiteral("w_CPF"));
    w_CPF->setInputMask(QStringLiteral("999.999.999-99;_"));
    w_Nasc = new QLineEdit(this);
    w_Nasc->setObjectName(QStringLiteral("w_Nasc"));
    w_Nasc->setInputMask(QStringLiteral("99/99/9999;_"));
    BtnRecuperar = new QPushButton(QStringLiteral("Recuperar"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("C.P.F."), w_CPF);
    campos->addRow(QStringLiteral("Data de Nascimento"), w_Nasc);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnRecuperar);
    botoes->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    w_CPF->installEventFilter(this);
    connect(BtnRecuperar, &QPushButton::clicked, this, [this] { RecuperarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QString TRecuperarSenha::CPFDigitado() const
{
    // The mask's separators remain in text() even when nothing was typed ("..-"), so the emptiness
    // test in RecuperarClick has to work on the digits alone.
    return SoDigitos(w_CPF->text());
}

QString TRecuperarSenha::NascimentoDigitado() const
{
    return SoDigitos(w_Nasc->text());
}

void TRecuperarSenha::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TRecuperarSenha::FormActivate()
{
    w_CPF->clear();
    w_Nasc->clear();
    w_CPF->setFocus();
}

bool TRecuperarSenha::eventFilter(QObject* watched, QEvent* event)
{
    // During FocusOut the focus is still on its way to another widget, so setting it back is
    // queued until that change is over. The event itself is passed on, not swallowed.
    if (watched == w_CPF && event->type() == QEvent::FocusOut && !w_CPFExit())
        QMetaObject::invokeMethod(w_CPF, [this] { w_CPF->setFocus(); }, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

bool TRecuperarSenha::w_CPFExit()
{
    return AvisaCPF(CPFDigitado());
}

// Counts one more failure for this workstation and returns how many tries are left. A count whose
// last failure lies within MinutosTentativas minutes goes on; with an older one or none, COALESCE
// yields 0 and the count starts at 1. Each failure renews ULTIMATENTATIVA, so the window moves
// along with it.
int TRecuperarSenha::registraFalha()
{
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // Read and counted in one statement: two dialogs on one workstation share the count.
    const int falhas =
        db::scalar(banco,
                   QStringLiteral("UPDATE OR INSERT INTO SENHARECUPERACAO (ESTACAO, TENTATIVAS, ULTIMATENTATIVA)\n"
                                  "VALUES (:ESTACAO, COALESCE((SELECT S.TENTATIVAS FROM SENHARECUPERACAO S\n"
                                  "  WHERE S.ESTACAO = :ESTACAO AND S.ULTIMATENTATIVA > DATEADD(MINUTE, :MINUTOS, "
                                  "CURRENT_TIMESTAMP)), 0) + 1, CURRENT_TIMESTAMP)\n"
                                  "MATCHING (ESTACAO) RETURNING TENTATIVAS"),
                   {{QStringLiteral("ESTACAO"), estacao()}, {QStringLiteral("MINUTOS"), -MinutosTentativas}}, tr)
            .toInt();
    // Committed at once, so the count outlives the program. Starting again within the window can
    // take it past the limit: Tentativas + 1 failures then return 0, not -1.
    tr->commitWork();
    return qMax(0, Tentativas - falhas);
}

void TRecuperarSenha::limpaFalhas()
{
    Dados->ExecutaSQL(QStringLiteral("DELETE FROM SENHARECUPERACAO WHERE ESTACAO = :ESTACAO"),
                      {{QStringLiteral("ESTACAO"), estacao()}});
}

void TRecuperarSenha::RecuperarClick()
{
    const QString cpf = CPFDigitado();
    if (cpf.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Obrigatório preenchimento de CPF"));
        w_CPF->setFocus();
        return;
    }
    const QString digitos = NascimentoDigitado();
    if (digitos.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Obrigatório preenchimento da Data de Nascimento"));
        w_Nasc->setFocus();
        return;
    }
    // "05031980" is read as 5 March 1980; a half-filled box or a 31 February gives an invalid
    // date.
    const QDate nascimento = QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
    if (!nascimento.isValid()) {
        ui::Dialogs::error(QStringLiteral("Data de Nascimento inválida."));
        w_Nasc->setFocus();
        return;
    }

    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The CAST leaves out a time of day stored in NASCIMENTO, which would otherwise defeat the
    // comparison with a plain date.
    q.setSql(QStringLiteral("SELECT FIRST 1 CODIGO, CELULAR FROM USUARIOS\n"
                            "WHERE A_CPF = :CPF AND CAST(NASCIMENTO AS DATE) = :NASCIMENTO"));
    q.param(QStringLiteral("CPF")).setValue(cpf);
    q.param(QStringLiteral("NASCIMENTO")).setValue(nascimento);
    q.execute();
    const bool achou = q.next();
    const QVariant codigo = achou ? q.value(0) : QVariant();
    // registraFalha commits this same transaction, so the code is copied out and the statement
    // closed before it can run.
    q.close();

    if (!achou) {
        const int restantes = registraFalha();
        ui::Dialogs::warning(QStringLiteral("Usuário não identificado no nosso sistema\rVocê tem mais ") +
                             QString::number(restantes) + QStringLiteral(" tentativas"));
        if (restantes == 0) {
            reject();
            ui::Application::terminate();
        }
        return;
    }
    // The person is identified from here on: a later exit, such as a missing phone, does not count
    // as a failure.
    limpaFalhas();

    db::DataSet& usuario = *Dados->Vendedor;
    if (!usuario.active())
        usuario.open();
    // This moves the shared dataset to the user, and nothing here moves it back. A user whom the
    // dataset's own condition leaves out ends at this message.
    if (!usuario.locate(QStringLiteral("CODIGO"), codigo)) {
        ui::Dialogs::error(QStringLiteral("Usuário não Encontrado!"));
        return;
    }
    const QString celular = usuario.field(QStringLiteral("CELULAR")).asString().trimmed();
    if (celular.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Não há celular cadastrado para este usuário: a senha não foi alterada.\r"
                                          "Entre em contato com o T.I. (CPD)"));
        return;
    }

    const QString temporaria = GeraSenhaTemporaria();
    QString remetente;
    BuscaParametro(QStringLiteral("numerowhatappgw"), remetente);
    const QString empresa =
        Dados->Empresas->active() ? Dados->Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString() : QString();
    const QString texto = QStringLiteral("Você acabou de receber a seguinte senha ") + temporaria +
                          QStringLiteral(" , para ser utilizada no sistema  ") + NomeAplicativo +
                          QStringLiteral(" da empresa ") + empresa +
                          QStringLiteral(" pelo motivo de solicitação de recuperação de senha");
    // The gateway shows its own failure; the old password then stays as it was.
    if (!Dados->SendToWhatsapp(remetente, QStringLiteral("55") + celular, QStringLiteral("mysoftwareid"),
                               QStringLiteral("text"), texto, QStringLiteral("N"))
             .isEmpty()) {
        ui::Dialogs::error(QStringLiteral("A nova senha não pôde ser enviada: sua senha não foi alterada."));
        return;
    }

    // The true sets SOLICITASENHA to "S", which asks for a new password after the login. Storing
    // comes after sending, since a password the user never received would lock the account's owner
    // out.
    GravaSenha(usuario, codigo.toInt(), temporaria, true);
    ui::Dialogs::information(QStringLiteral("Foi enviado para seu Whatsapp sua nova senha temporária."));
    accept();
}
