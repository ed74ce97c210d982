// The pages below the request's header: the special materials (OPME) with their report and
// the professional's templates, and the images of a procedure item.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/autorizacao/xSolicitaInter.h"
#include "data/consulta/xConsulta.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"

// Builds the OPME page from top to bottom: the notice, the report beside the templates, the kit
// buttons and the materials grid. A double click on a template goes to DBGrid4DblClick, and the
// grid's search button to GridMatMedBusca. The widgets need no delete, since the page's layout
// makes them its children.
void TSolicitaInter::montaOPME()
{
    auto* pagina = new QVBoxLayout(TabSheet2);
    auto* nota = new QLabel(QStringLiteral(
        "Observação Importante: Quando existir solicitação de OPME, o sistema desativará o botão de enviar a "
        "Solicitação por fax ou email. Sendo enviado para o convênio a solicitação pelo setor de autorização."));
    nota->setWordWrap(true);
    pagina->addWidget(nota);

    auto* relatorio = new QHBoxLayout;
    w_OPME = new ui::DBRichEdit(DataSource1, QStringLiteral("OPME"));
    relatorio->addWidget(w_OPME, 2);
    DBGrid4 = new ui::DBGrid(xTabReceita);
    DBGrid4->setToolTip(QStringLiteral("Modelos de Impressos"));
    DBGrid4->addColumn(QStringLiteral("TITULO"), QStringLiteral("Modelos de Impressos"));
    DBGrid4->setGridReadOnly(true);
    DBGrid4->onDblClick = [this](ui::DBGrid&) { DBGrid4DblClick(); };
    relatorio->addWidget(DBGrid4, 1);
    pagina->addLayout(relatorio, 1);

    SpeedButton7 = new QPushButton(QStringLiteral("Kit"));
    SpeedButton7->setToolTip(QStringLiteral("Seleciona um Kit"));
    SpeedButton9 = new QPushButton(QStringLiteral("Kit"));
    SpeedButton9->setToolTip(QStringLiteral("Seleciona um Kit"));
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { SpeedButton7Click(); });
    auto* barra = new QHBoxLayout;
    barra->addWidget(SpeedButton7);
    barra->addWidget(SpeedButton9);
    barra->addStretch();
    pagina->addLayout(barra);

    GridMatMed = new ui::DBGrid(xSolicitaguiaMM);
    GridMatMed->addColumn(QStringLiteral("CODIGOMM"), QStringLiteral("Cód")).ellipsis = true;
    // Name and price are read-only because SolicitaguiaMMCODIGOMMValidate derives them from the
    // code.
    GridMatMed->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição")).readOnly = true;
    GridMatMed->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"));
    GridMatMed->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor")).readOnly = true;
    GridMatMed->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("CODIGOMM"))
            GridMatMedBusca();
    };
    GridMatMed->installEventFilter(this);
    pagina->addWidget(GridMatMed, 1);
}

// Must run before TabSheet3Show, which uses BancoImagens1 without testing it.
void TSolicitaInter::montaImagens()
{
    auto* pagina = new QVBoxLayout(TabSheet3);
    BancoImagens1 = BancoImagensQuadro::Cria(TabSheet3);
    pagina->addWidget(BancoImagens1);
}

// Lets the user pick a material in the search window and puts its code in the grid's row. Any
// result but 1 leaves the grid unchanged.
void TSolicitaInter::GridMatMedBusca()
{
    if (!SolicitaguiaMM->active() || !Solicitacao->active() || Solicitacao->isEmpty())
        return;
    // The search window is shared: an existing one is used again, otherwise it is created now.
    TConsulta* c = Consulta ? Consulta : CriaConsulta();
    c->Label3->setText(QStringLiteral("MatMed"));
    if (c->ShowMatMed() != 1)
        return;
    db::DataSet& m = *SolicitaguiaMM;
    // While browsing, an empty grid gets a new row and a filled one has its current row edited, so
    // the pick replaces that row's code. A row already being typed simply receives the code.
    if (m.state() == db::State::Browse)
        m.isEmpty() ? m.append() : m.edit();
    m.field(QStringLiteral("CODIGOMM")).setValue(c->CodigoMM());
}

// The template replaces the whole OPME text of the request; it is not added to what is there.
void TSolicitaInter::DBGrid4DblClick()
{
    if (!TabReceita->active() || TabReceita->isEmpty() || !Solicitacao->active() || Solicitacao->isEmpty())
        return;
    const QByteArray modelo = ui::DBRichEdit::storedValue(TabReceita->field(QStringLiteral("DESCRICAO")));
    PoeEmEdicao();
    // RTF is turned into text byte for byte as Latin-1, which keeps its 8-bit characters. A plain
    // template is decoded as UTF-8 so that its accents come out right.
    Solicitacao->field(QStringLiteral("OPME"))
        .setValue(richtext::isRtf(modelo) ? QString::fromLatin1(modelo) : QString::fromUtf8(modelo));
}

// The images are found by a key made of "sola" and the item's INDICE: item 37 opens "sola37", and
// with no item the key is "sola0".
void TSolicitaInter::TabSheet3Show()
{
    // Each procedure item keeps its own images.
    const QVariant indice = Solicitacao2->active() && !Solicitacao2->isEmpty()
                                ? Solicitacao2->field(QStringLiteral("INDICE")).value()
                                : QVariant(0);
    BancoImagens1->AbreImagens(QStringLiteral("sola") + indice.toString());
}
