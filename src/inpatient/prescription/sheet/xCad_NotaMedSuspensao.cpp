// Suspending medication lines: one line through its column or the menu, every line
// through "Suspender Tudo". A suspension asks a confirmation and a justification and,
// where the installation wants it, the user's password; the menu reaches locked
// prescriptions and other users' ones, which an ordinary edit may not change.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "inpatient/prescription/xJustificativa.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

// The :: is required: this method hides the global function of the same name, which supplies the
// callback. With no callback installed the answer is 0, which SuspendeLinhaAtual treats as not
// confirmed.
int TCad_NotaMed::ConfirmaUsuario()
{
    // Confirms who is at the keyboard without changing the session's user.
    const std::function<int()>& confirma = ::ConfirmaUsuario();
    return confirma ? confirma() : 0;
}

void TCad_NotaMed::SUSPENSOChange(db::Field& campo)
{
    db::DataSet& n2 = *NotaMed2;
    const QString valor = campo.asString().trimmed();
    // The flag is set while the code itself writes "S"; without this test that write would start a
    // second round of questions.
    if (valor.isEmpty() || d_->suspendendo_)
        return;
    if (valor != QLatin1String("S")) {
        n2.cancel();
        ui::Dialogs::refuse(ui::Warning,
                            QStringLiteral("Valor Inválido valor informado deve ser \"S\" para Suspender Medicação!"));
    }
    // Giving up at any question aborts the change, so the typed "S" does not remain in the line.
    if (!SuspendeLinhaAtual())
        throw db::Abort();
}

// Asks for confirmation, justification and user in that order and writes nothing until all have
// been answered. Returns true only after the line is posted.
bool TCad_NotaMed::SuspendeLinhaAtual()
{
    db::DataSet& n2 = *NotaMed2;
    d_->suspendendo_ = true;
    const auto fim = qScopeGuard([this] { d_->suspendendo_ = false; });
    // Cancels just a pending edit or insert, and returns false so that a refusal can leave the
    // method in one statement.
    const auto desiste = [&n2] {
        if (n2.state() == db::State::Edit || n2.state() == db::State::Insert)
            n2.cancel();
        return false;
    };
    if (!ui::Dialogs::ask(QStringLiteral("Gostaria realmente de Suspender a Medicação?")))
        return desiste();
    if (!d_->Justificativa)
        d_->Justificativa = new TJustificativa(this);
    d_->Justificativa->PanelItem->setText(n2.field(QStringLiteral("MEDICAMENT")).asString() + QStringLiteral(", ") +
                                      n2.field(QStringLiteral("POSOLOGIA")).asString());
    // "N" is set by SuspenderTudoClick and keeps the text typed for the previous line, ready to be
    // accepted again.
    if (perguntarepetida != QLatin1String("N"))
        d_->Justificativa->Memo1->clear();
    d_->Justificativa->BotaoCancela->show();
    ui::Modal::exec(*d_->Justificativa);
    const QString texto = d_->Justificativa->Texto();
    if (texto.trimmed().isEmpty()) {
        desiste();
        ui::Dialogs::warning(QStringLiteral("Medicação não foi Suspensa por falta de Justificativa!"));
        return false;
    }
    QString senha;
    BuscaParametro(QStringLiteral("SenhaNaPrescricao"), senha);
    int usuario = dados_.UsuarioLogado();
    // Only an explicit "N" skips the confirmation; an empty setting asks for it. The user recorded
    // is then the one who confirmed, who may differ from the one logged in.
    if (senha.trimmed() != QLatin1String("N")) {
        usuario = ConfirmaUsuario();
        if (usuario <= 0)
            return desiste();
    }
    // A change typed in the column arrives with the line already in edit; from another path it may
    // still be in browse.
    if (n2.state() == db::State::Browse)
        n2.edit();
    n2.field(QStringLiteral("SUSPENSO")).setValue(QStringLiteral("S"));
    n2.field(QStringLiteral("SUSPENSO_JUSTIF")).setValue(texto);
    n2.field(QStringLiteral("SUSPENSO_USER")).setValue(usuario);
    n2.field(QStringLiteral("SUSPENSO_DATA")).setValue(Agora());
    n2.post();
    return true;
}

bool TCad_NotaMed::SuspenderClick()
{
    db::DataSet& n2 = *NotaMed2;
    if (!n2.active() || n2.isEmpty() || n2.field(QStringLiteral("SUSPENSO")).asString() == QLatin1String("S"))
        return false;
    // The menu suspends past the edit guard; the guard and `deixa` come back on every way out.
    db::DataSet::Event guarda = n2.beforeEdit;
    n2.beforeEdit = nullptr;
    deixa = true;
    const auto devolve = qScopeGuard([this, guarda] {
        NotaMed2->beforeEdit = guarda;
        deixa = false;
    });
    if (n2.state() == db::State::Browse)
        n2.edit();
    // The "S" is written before the questions, so the flag keeps SUSPENSOChange quiet here. If the
    // user then gives up, cancelling the edit takes the "S" back.
    d_->suspendendo_ = true;
    try {
        n2.field(QStringLiteral("SUSPENSO")).setValue(QStringLiteral("S"));
    } catch (...) {
        d_->suspendendo_ = false;
        throw;
    }
    d_->suspendendo_ = false;
    try {
        return SuspendeLinhaAtual();
    } catch (const db::Abort&) {
        if (n2.state() == db::State::Edit || n2.state() == db::State::Insert)
            n2.cancel();
        return false;
    }
}

void TCad_NotaMed::SuspenderTudoClick()
{
    db::DataSet& n2 = *NotaMed2;
    if (!n2.active() || n2.isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Suspender todos os itens da Prescrição?")))
        return;
    // The same justification serves all lines: the memo is emptied once below and then kept from
    // line to line. The guard restores "S" on every exit.
    perguntarepetida = QStringLiteral("N");
    const auto volta = qScopeGuard([this] { perguntarepetida = QStringLiteral("S"); });
    if (d_->Justificativa)
        d_->Justificativa->Memo1->clear();
    // The keys are collected first because suspending edits and posts lines, which would be
    // unreliable during a walk with next.
    QList<QVariant> linhas;
    for (n2.first(); !n2.eof(); n2.next())
        linhas << n2.field(QStringLiteral("SEQUENCIA")).value();
    for (const QVariant& chave : std::as_const(linhas)) {
        if (!n2.locate(QStringLiteral("SEQUENCIA"), chave))
            continue;
        // Lines already suspended must be skipped here: SuspenderClick returns false for them,
        // which the loop would take as a refusal and stop.
        if (n2.field(QStringLiteral("SUSPENSO")).asString() == QLatin1String("S"))
            continue;
        // The first refusal ends the loop; lines posted before it stay suspended.
        if (!SuspenderClick())
            return;
    }
}
