/*
 * Lists services with their code both as text and as a bar code. The constructor builds a query
 * with a free line in its middle, two calculated fields and the page; Prepara fills that line or
 * empties it, sets the parameters and opens the data, and must run before the report. For a row,
 * the calculated code goes to the text column and, through the detail callback, to the bar code
 * control, which then decides whether it prints.
 */
#include "billing/catalogue/lists/xRelServicosCODBAR.h"

#include "billing/catalogue/lists/xRelatorioCatalogo.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TRelServicosCODBAR::TRelServicosCODBAR()
{
    using report::px;
    servico = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                            Dados ? Dados->conexoes().TransFatura : nullptr);
    servico->setObjectName(QStringLiteral("servico"));
    // The third line, index 2, is a slot that Prepara overwrites with an optional condition. It
    // has to stay between WHERE and ORDER BY, and a line added above it would shift the index.
    servico->sql().setLines({
        QStringLiteral("SELECT GRUPOSUS, A_CODAMB, LAB, A_NOME FROM SERVICOS"),
        QStringLiteral("WHERE TABELA = :TABELA AND A_TIPO = :A_TIPO"),
        QString(),
        QStringLiteral("ORDER BY A_NOME"),
    });
    servico->addField(QStringLiteral("codigo"), db::FieldType::String, 12, db::FieldKind::Calculated);
    servico->addField(QStringLiteral("Descricao"), db::FieldType::String, 200, db::FieldKind::Calculated);
    // The code joins GRUPOSUS and A_CODAMB with nothing between them. The description puts LAB
    // before the name when there is one: "HEM" and "HEMOGRAMA" give "HEM HEMOGRAMA", and without
    // LAB no leading space is left.
    servico->onCalcFields = [](db::DataSet& ds) {
        const QString lab = ds.field(QStringLiteral("LAB")).asString();
        const QString nome = ds.field(QStringLiteral("A_NOME")).asString();
        ds.field(QStringLiteral("codigo"))
            .setValue(ds.field(QStringLiteral("GRUPOSUS")).asString() + ds.field(QStringLiteral("A_CODAMB")).asString());
        ds.field(QStringLiteral("Descricao")).setValue(lab.isEmpty() ? nome : lab + QLatin1Char(' ') + nome);
    };
    db::DataSet* s = servico.get();

    const PaginaCatalogo pagina = PaginaRelatorioCatalogo(Relatorio, QStringLiteral("Relação de Serviços e Cód. Barra"), s);
    // Must follow PaginaRelatorioCatalogo, which sets landscape.
    Relatorio.page.orientation = report::Orientation::Portrait;
    w_Titulo = pagina.titulo;
    auto* tCodigo = pagina.cabecalho->addLabel(QRectF(0, px(26), px(90), px(14)), QStringLiteral("Código"));
    auto* tDescricao = pagina.cabecalho->addLabel(QRectF(px(92), px(26), px(360), px(14)), QStringLiteral("Descrição"));
    auto* tBarra = pagina.cabecalho->addLabel(QRectF(px(470), px(26), px(200), px(14)), QStringLiteral("Cód. Barra"));
    for (report::Label* l : {tCodigo, tDescricao, tBarra})
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);

    report::Band* detalhe = Relatorio.addBand(report::BandType::Detail, px(34));
    detalhe->add<report::DataText>(QRectF(0, px(8), px(90), px(12)), s, QStringLiteral("codigo"));
    detalhe->add<report::DataText>(QRectF(px(92), px(8), px(360), px(12)), s, QStringLiteral("Descricao"));
    auto* barra = detalhe->add<report::Barcode>(QRectF(px(470), px(2), px(200), px(28)));
    // A row with an empty code prints its text without a bar code. The text tested here is the one
    // the detail callback sets for the current row; without that assignment the bar code would not
    // follow the rows.
    barra->beforePrint = [barra](report::Control&, bool& imprime) { imprime = !barra->text.isEmpty(); };
    detalhe->beforePrint = [s, barra](report::Band&, bool&) { barra->text = s->field(QStringLiteral("codigo")).asString(); };

    report::Band* rodape = pagina.rodape;
    Relatorio.beforePrint = [rodape](report::Report&, bool&) { rodape->color = CorRelatorioCatalogo(); };
}

TRelServicosCODBAR::~TRelServicosCODBAR() = default;

void TRelServicosCODBAR::Prepara(int tabela, const QString& tipo, bool soComMnemonico)
{
    servico->close();
    // COALESCE makes a null LAB count as empty, so both are left out. The other branch clears the
    // slot, otherwise a condition from an earlier call would stay in the query.
    servico->sql().setLine(2, soComMnemonico ? QStringLiteral("AND COALESCE(LAB, '') <> ''") : QString());
    servico->param(QStringLiteral("TABELA")).setValue(tabela);
    servico->param(QStringLiteral("A_TIPO")).setValue(tipo);
    servico->open();
}
