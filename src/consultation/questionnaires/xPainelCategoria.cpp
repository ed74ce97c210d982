/*
 * Builds a section whose visibility is carried by its own fixed height: the content widget is
 * hidden or shown and the frame's height is set in the same step, so the surrounding layout closes
 * up or makes room. It starts collapsed, and a click on the header calls Expande or Recolhe
 * according to recolhido_.
 */
#include "consultation/questionnaires/xPainelCategoria.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/ExceptionGuard.h"

TPainelCategoria::TPainelCategoria(const QString& titulo, QWidget* parent) : QFrame(parent)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    cabecalho_ = new QToolButton(this);
    cabecalho_->setObjectName(QStringLiteral("Cabecalho"));
    cabecalho_->setText(titulo);
    cabecalho_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    cabecalho_->setArrowType(Qt::RightArrow);
    cabecalho_->setAutoRaise(true);
    cabecalho_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cabecalho_->setFixedHeight(AlturaCabecalho);
    QFont negrito = cabecalho_->font();
    negrito.setBold(true);
    cabecalho_->setFont(negrito);
    QPalette preto = cabecalho_->palette();
    preto.setColor(QPalette::ButtonText, Qt::black);
    cabecalho_->setPalette(preto);
    conteudo_ = new QWidget(this);
    conteudo_->setObjectName(QStringLiteral("Conteudo"));
    coluna->addWidget(cabecalho_);
    coluna->addWidget(conteudo_, 1);
    conteudo_->hide();
    setFixedHeight(AlturaCabecalho);
    ui::connect(cabecalho_, &QToolButton::clicked, this, [this] {
        if (recolhido_)
            Expande();
        else
            Recolhe();
    });
}

QString TPainelCategoria::Titulo() const
{
    return cabecalho_->text();
}

void TPainelCategoria::Expande()
{
    recolhido_ = false;
    cabecalho_->setArrowType(Qt::DownArrow);
    conteudo_->show();
    // Tag counts the content alone: with Tag at 100 the frame becomes 24 + 100 = 124 pixels high.
    // Setting Tag on an open section changes nothing until the next Expande.
    setFixedHeight(AlturaCabecalho + Tag);
    // Emitted last, so a slot already finds the new height.
    emit expandido();
}

void TPainelCategoria::Recolhe()
{
    recolhido_ = true;
    cabecalho_->setArrowType(Qt::RightArrow);
    conteudo_->hide();
    setFixedHeight(AlturaCabecalho);
}
