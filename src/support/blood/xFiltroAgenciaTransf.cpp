/*
 * Builds the filter window and its choices in the constructor and leaves reading them to whoever
 * holds the window, through the public widget pointers.
 */
#include "support/blood/xFiltroAgenciaTransf.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFiltroAgenciaTransf::TFiltroAgenciaTransf(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Filtro Agência Transfuncional"));
    auto* v = new QVBoxLayout(this);
    // The group boxes are created without a parent; adding them to the window's layout makes the
    // window their owner, so they are destroyed with it.
    auto* acao = new QGroupBox(QStringLiteral(" Ação "));
    auto* la = new QVBoxLayout(acao);
    la->addWidget(TransfusaoImediata = new QRadioButton(QStringLiteral("Transfusão Imediata")));
    la->addWidget(ReservaCirurgia = new QRadioButton(QStringLiteral("Reserva de cirurgia")));
    // Radio buttons with the same parent exclude each other in Qt, so starting with one checked
    // means the user always has exactly one action selected.
    TransfusaoImediata->setChecked(true);
    v->addWidget(acao);
    auto* componentes = new QGroupBox(QStringLiteral("  Homo Componentes  "));
    auto* lc = new QVBoxLayout(componentes);
    lc->addWidget(Hemacias = new QCheckBox(QStringLiteral("Concentrado de Hemácias")));
    lc->addWidget(Plasma = new QCheckBox(QStringLiteral("Plasma Fresco")));
    lc->addWidget(Plaquetas = new QCheckBox(QStringLiteral("Concentrado de Plaquetas")));
    v->addWidget(componentes);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Tela = new QPushButton(QStringLiteral("&Tela")));
    botoes->addWidget(Impressora = new QPushButton(QStringLiteral("&Impressora")));
    botoes->addWidget(Cancel = new QPushButton(QStringLiteral("Cancel")));
    v->addLayout(botoes);
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
}
