#include "consultation/xImagensLaudo.h"

#include <QBoxLayout>
#include <QPushButton>

#include "consultation/xGanchosReceitas.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/xBancoImagensQuadro.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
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

QList<QImage> TImagensLaudo::FotosDoLaudo(int caixas) const
{
    QList<QImage> fotos(caixas);
    if (!SGBD || !SGBD->Imagens)
        return fotos;
    db::Statement st(*SGBD->Imagens, SGBD->TransImagens);
    st.setSql(QStringLiteral("SELECT NUMERO, IMAGEM FROM IMAGENS\n"
                             "WHERE TIPO = :TIPO AND CODIGO = :CODIGO\n"
                             "ORDER BY NUMERO"));
    st.param(QStringLiteral("TIPO")).setValue(TipoImagens());
    st.param(QStringLiteral("CODIGO")).setValue(QStringLiteral("S"));
    st.execute();
    for (int n = 1; n <= caixas && st.next(); ++n) {
        const QByteArray bytes = st.value(1).toByteArray();
        if (bytes.isEmpty())
            continue;
        const QImage foto = QImage::fromData(bytes, "JPEG");
        if (foto.isNull()) {
            const QString numero = st.value(0).toString();
            st.close();
            throw db::DataError(QStringLiteral("A imagem %1 do laudo não contém uma imagem JPEG; nada foi impresso").arg(numero));
        }
        fotos[n - 1] = foto;
    }
    st.close();
    return fotos;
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
    laudo.seisFotos = layout == QLatin1String("6");
    laudo.fotos = FotosDoLaudo(laudo.seisFotos ? 6 : 4);
    imprime(laudo);
}
