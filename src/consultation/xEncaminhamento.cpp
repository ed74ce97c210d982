/*
 * Shows a frameless dialog that edits the referral's specialty and reason straight in the current
 * CPS1 row. Both editors are bound to dados_.xCPS1, so the dialog keeps no values of its own. A
 * showing reopens the specialty list; Salvar or Cancelar then posts or cancels the pending change
 * on CPS1 and ends the dialog. One instance is shared through a QPointer and reused between
 * showings.
 */
#include "consultation/xEncaminhamento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {
// Turns null by itself when the dialog is destroyed, also by its parent, so Instancia can tell
// that it must build a new one.
QPointer<TEncaminhamento> instancia;
}  // namespace WS_UNIDADE
}  // namespace

TEncaminhamento::TEncaminhamento(TDados& dados, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), dados_(dados)
{
    setObjectName(QStringLiteral("Encaminhamento"));
    setWindowTitle(QStringLiteral("Encaminhamento"));
    const TDados::Conexoes& c = dados_.conexoes();
    Especialidades = new db::DataSet(c.Fatura, c.TransFatura, this);
    Especialidades->setObjectName(QStringLiteral("Especialidades"));
    Especialidades->sql().setLines({"SELECT CODESP, NOME FROM ESPECIALIDADE",
                                    "WHERE (ATIVO = 'S' OR ATIVO IS NULL) AND CLASSIFICACAO = 'S'",
                                    "ORDER BY NOME"});
    xEspecialidades_ = new db::DataSource(Especialidades, this);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Encaminhamento"), this));
    w_Especialidade = new ui::DBLookupComboBox(this);
    w_Especialidade->setObjectName(QStringLiteral("w_Especialidade"));
    w_Especialidade->setList(xEspecialidades_, QStringLiteral("CODESP"), QStringLiteral("NOME"));
    w_Especialidade->bind(dados_.xCPS1, QStringLiteral("ESPECIALIDADE"));
    raiz->addWidget(w_Especialidade);
    raiz->addWidget(new QLabel(QStringLiteral("Motivo"), this));
    w_Motivo = new ui::DBMemo(dados_.xCPS1, QStringLiteral("MOTIVOENCAMINHAMENTO"), this);
    w_Motivo->setObjectName(QStringLiteral("w_Motivo"));
    raiz->addWidget(w_Motivo, 1);
    auto* botoes = new QHBoxLayout;
    Salvar = new QPushButton(QStringLiteral("Salvar"), this);
    Salvar->setObjectName(QStringLiteral("Salvar"));
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    botoes->addStretch();
    botoes->addWidget(Salvar);
    botoes->addWidget(Cancelar);
    raiz->addLayout(botoes);
    ui::connect(Salvar, &QPushButton::clicked, this, &TEncaminhamento::SalvarClick);
    ui::connect(Cancelar, &QPushButton::clicked, this, &TEncaminhamento::CancelarClick);
    resize(480, 320);
}

TEncaminhamento& TEncaminhamento::Instancia(TDados& dados, QWidget* dono)
{
    auto& i = WS_UNIDADE::instancia;
    // While the dialog lives, the `dados` and `dono` of later calls are ignored.
    if (!i)
        i = new TEncaminhamento(dados, dono);
    return *i;
}

void TEncaminhamento::Destroi()
{
    // Deleting null does nothing, so this may run when the dialog was never created or is already
    // gone.
    delete WS_UNIDADE::instancia.data();
}

void TEncaminhamento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Reopening the list can fail in the database, and an exception must not leave a Qt event
    // handler.
    ui::guarded([this] { FormActivate(); });
}

void TEncaminhamento::FormActivate()
{
    // The list follows the registry: reloaded at every showing.
    Especialidades->close();
    Especialidades->open();
}

void TEncaminhamento::SalvarClick()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Text still held by an editor must reach CPS1 before the post, or the last typing would be
    // missing from the row.
    ui::DataControl::updateRecords(cps1);
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert)
        cps1.post();
    accept();
}

void TEncaminhamento::CancelarClick()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert)
        cps1.cancel();
    reject();
}
