/*
 * Shows the image bank of one issued form in a modal dialog and passes the ticked photographs to a
 * print hook. The caller sets IndiceLaudo before Mostra, because the bank's tag, the photo boxes
 * and the print all derive from that key. The dialog does no printing itself: it fills a
 * FotosLaudo and calls the function found in Ganchos_Receitas().
 */
#include "consultation/xImagensLaudo.h"

#include <QBoxLayout>
#include <QPushButton>

#include "consultation/documents/xFotosLaudo.h"
#include "consultation/xGanchosReceitas.h"
#include "core/xParametros.h"
#include "data/xBancoImagensQuadro.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TImagensLaudo::TImagensLaudo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ImagensLaudo"));
    setWindowTitle(QStringLiteral("Imagens do Laudo"));
    resize(760, 520);
    auto* l = new QVBoxLayout(this);
    BancoImagensLaudo = BancoImagensQuadro::Cria(this);
    BancoImagensLaudo->setObjectName(QStringLiteral("BancoImagensLaudo"));
    l->addWidget(BancoImagensLaudo, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    ImprimirLaudo = new QPushButton(QStringLiteral("Imprimir Laudo"), this);
    ImprimirLaudo->setObjectName(QStringLiteral("ImprimirLaudo"));
    botoes->addWidget(ImprimirLaudo);
    l->addLayout(botoes);
    ui::connect(ImprimirLaudo, &QPushButton::clicked, this, [this] { ImprimirLaudoClick(); });
}

void TImagensLaudo::Mostra()
{
    // Without an installed hook there is nothing to print with, so the button is greyed;
    // ImprimirLaudoClick tests again because it can also be called directly.
    ImprimirLaudo->setEnabled(bool(Ganchos_Receitas().ImprimeLaudoFoto));
    BancoImagensLaudo->AbreImagens(TipoImagens());
    ui::Modal::exec(*this);
}

void TImagensLaudo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every activation shows the images of the form the dialog was given.
    ui::guarded([this] { BancoImagensLaudo->AbreImagens(TipoImagens()); });
}

QString TImagensLaudo::TipoImagens() const
{
    return impresso::tipoImagensLaudo(IndiceLaudo);
}

QList<QImage> TImagensLaudo::FotosDoLaudo(int caixas) const
{
    return impresso::fotosDoLaudo(IndiceLaudo, caixas);
}

void TImagensLaudo::ImprimirLaudoClick()
{
    const auto& imprime = Ganchos_Receitas().ImprimeLaudoFoto;
    if (!imprime)
        return;
    QString layout;
    BuscaParametro(QStringLiteral("Exibe46imagens"), layout);
    FotosLaudo laudo;
    laudo.indice = IndiceLaudo;
    // Just the exact text "6" selects six boxes; anything else, an empty value included, gives
    // four.
    laudo.seisFotos = layout == QLatin1String("6");
    laudo.fotos = FotosDoLaudo(laudo.seisFotos ? 6 : 4);
    imprime(laudo);
}
