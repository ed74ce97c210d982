/*
 * Keeps one dialog with a period and three buttons, and runs it modally each time Mostra is
 * called. Because the dialog is reused, the dates chosen earlier are still there when it opens
 * again.
 */
#include "support/ccih/xFiltroRotaSepse.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "support/ccih/xPeriodoCCIH.h"

namespace {
namespace WS_UNIDADE {

// Becomes null if the dialog is destroyed with its parent, and Mostra then makes a new one.
QPointer<TFiltroRotaSepse>& instancia()
{
    static QPointer<TFiltroRotaSepse> filtro;
    return filtro;
}

}  // namespace WS_UNIDADE
}  // namespace

TFiltroRotaSepse* TFiltroRotaSepse::Instancia()
{
    return WS_UNIDADE::instancia().data();
}

// `dono` is used as parent just when the dialog is created.
void TFiltroRotaSepse::Mostra(QWidget* dono)
{
    QPointer<TFiltroRotaSepse>& filtro = WS_UNIDADE::instancia();
    if (!filtro)
        filtro = new TFiltroRotaSepse(dono);
    ui::Modal::exec(*filtro);
}

TFiltroRotaSepse::TFiltroRotaSepse(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FiltroRotaSepse"));
    setWindowTitle(QStringLiteral("Relatório Rota sepse"));
    auto* layout = new QVBoxLayout(this);
    Periodo = new TPeriodoCCIH(QStringLiteral(" Data Inicial do Tratamento"), this);
    const QDate hoje = QDate::currentDate();
    // Set in the constructor and not on showing, so today's date is that of the first opening.
    Periodo->define(hoje, hoje);
    layout->addWidget(Periodo);
    auto* botoes = new QHBoxLayout;
    Tela = new QPushButton(QStringLiteral("&Tela"), this);
    Impressora = new QPushButton(QStringLiteral("&Impressora"), this);
    Impressora->setToolTip(QStringLiteral("Direto para Impressora"));
    Impressora->setProperty("tag", 1);
    Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch(1);
    for (QPushButton* b : {Tela, Impressora, Fechar})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    // Push buttons in a QDialog are auto-default, so Enter in a date field could press them; these
    // two must be clicked or reached by keyboard on purpose.
    Tela->setAutoDefault(false);
    Impressora->setAutoDefault(false);
    ui::connect(Tela, &QPushButton::clicked, this, [this] { TelaClick(); });
    ui::connect(Impressora, &QPushButton::clicked, this, [this] { TelaClick(); });
    // Also the cancel key (Esc rejects the dialog).
    ui::connect(Fechar, &QPushButton::clicked, this, [this] { reject(); });
}

void TFiltroRotaSepse::TelaClick()
{
    ui::Dialogs::information(QStringLiteral("Em Desenvoltimento"));
}
