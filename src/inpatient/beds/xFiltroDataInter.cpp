/*
 * Asks for a date range and previews the inpatient summary list for it. The range starts as the
 * last 30 days up to today; a preset overwrites both dates, which can still be edited before the
 * run. The list object is created on the first run and reused, each run preparing it again with
 * the current dates.
 */
#include "inpatient/beds/xFiltroDataInter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "inpatient/beds/xListaInternamentoSintese.h"

TFiltroDataInter::TFiltroDataInter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FiltroDataInter"));
    setWindowTitle(QStringLiteral("Selecionar ...."));
    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral(" Intervalo de Data / Outros "), this);
    auto* l = new QFormLayout(grupo);
    w_Data1 = new QDateEdit(QDate::currentDate().addDays(-30), grupo);
    w_Data2 = new QDateEdit(QDate::currentDate(), grupo);
    for (QDateEdit* d : {w_Data1, w_Data2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    w_Intervalo = new QComboBox(grupo);
    // w_IntervaloChange passes the row number on as the period, so the order of these texts is
    // part of the logic.
    w_Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                           QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    // No preset is shown as chosen, since the starting dates were set directly.
    w_Intervalo->setCurrentIndex(-1);
    l->addRow(QStringLiteral("De"), w_Data1);
    l->addRow(QStringLiteral("Ate"), w_Data2);
    l->addRow(QStringLiteral("Intervalo"), w_Intervalo);
    raiz->addWidget(grupo);
    auto* botoes = new QHBoxLayout;
    BotaoTela = new QPushButton(QStringLiteral("&Tela"), this);
    BotaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(BotaoTela);
    botoes->addStretch();
    botoes->addWidget(BotaoFechar);
    raiz->addLayout(botoes);
    // activated also fires when the same preset is picked again, which restores its dates after a
    // manual edit.
    connect(w_Intervalo, &QComboBox::activated, this, [this] { w_IntervaloChange(); });
    connect(BotaoTela, &QPushButton::clicked, this, [this] { BotaoTelaClick(); });
    connect(BotaoFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFiltroDataInter::~TFiltroDataInter() = default;

void TFiltroDataInter::w_IntervaloChange()
{
    const int i = w_Intervalo->currentIndex();
    // An index of -1 names no period, so the dates are left alone.
    if (i < 0)
        return;
    w_Data1->setDate(InicioPeriodo(i));
    w_Data2->setDate(FimPeriodo(i));
}

void TFiltroDataInter::BotaoTelaClick()
{
    if (!Lista)
        Lista = std::make_unique<TListaInternamentoSintese>();
    Lista->Prepara(w_Data1->date(), w_Data2->date());
    // With somentePreparar set, the list is laid out but no preview opens.
    if (!somentePreparar)
        Lista->Relatorio.preview();
}
