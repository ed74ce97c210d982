/*
 * Prints one OPMEP request as a single detail band with ten material lines. The constructor lays
 * the page out once and binds its texts to the dataset's fields, while the totals and the margin
 * caption are labels that beforePrint fills from CalculaTotaisOpme. Prepara has to open the
 * dataset on a request before Mostra prints or previews it. Layout and sums both get their column
 * names from ColunaLinhaOpme, so a change there reaches both.
 */
#include "inpatient/surgery/xAutorizacaoMat.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/BrFormat.h"
#include "platform/util/Exact.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

QString ColunaLinhaOpme(const char* coluna, int linha)
{
    const QString nome = QString::fromLatin1(coluna);
    if (linha == 0)
        return nome;
    // The tenth line's ANVISA column has always been stored under a shorter name.
    if (linha == 9 && nome == QLatin1String("ANVISA"))
        return QStringLiteral("ANVIS9");
    return nome + QString::number(linha);
}

// A null quantity or price counts as zero, so unfilled lines add nothing. The price becomes
// Currency before it is multiplied by the whole quantity: 2 at 150.00 and 1 at 80.00 give lines of
// 300.00 and 80.00 and a total of 380.00.
TotaisOpme CalculaTotaisOpme(db::DataSet& opmep)
{
    TotaisOpme t;
    for (int i = 0; i < 10; ++i) {
        const db::Field& qtd = opmep.field(ColunaLinhaOpme("QTD", i));
        const db::Field& unitario = opmep.field(ColunaLinhaOpme("UNITARIO", i));
        t.linhas[std::size_t(i)] = util::Currency::fromDouble(unitario.isNull() ? 0.0 : unitario.asFloat()) *
                                   int64_t(qtd.isNull() ? 0 : qtd.asInteger());
        t.total += t.linhas[std::size_t(i)];
    }
    const db::Field& margem = opmep.field(QStringLiteral("MARGEMCOMERCIAL"));
    // The margin is worked out on the total, not line by line, and turned into Currency once
    // before it is added. With a total of 380.00 and a margin of 10 it is 38.00, giving 418.00; a
    // null margin leaves both totals equal.
    t.totalComMargem = (util::Exact(t.total) * (margem.isNull() ? 0.0 : margem.asFloat()) / 100).toCurrency() + t.total;
    return t;
}

namespace {
namespace WS_UNIDADE {

QString moeda(const util::Currency& c)
{
    return c.toBrazilian(2);
}

}  // namespace WS_UNIDADE
}  // namespace

TAutorizacaoMat::TAutorizacaoMat()
{
    using report::px;
    // Without Dados the dataset is built with no connection instead of going through a null
    // pointer.
    opmep = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                          Dados ? Dados->conexoes().TransFatura : nullptr);
    opmep->sql().setLines({QStringLiteral("SELECT * FROM OPMEP"), QStringLiteral("WHERE INDICE = :INDICE")});
    // The report and its texts keep this raw pointer. It stays valid for them because opmep is
    // declared before Relatorio and is therefore destroyed after it.
    db::DataSet* d = opmep.get();

    Relatorio.title = QStringLiteral("AUTORIZAÇÃO PARA USO DE MATERIAL");
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.page.orientation = report::Orientation::Portrait;
    Relatorio.setDataSet(d);
    CabecalhoImpressoProfissional(Relatorio, QStringLiteral("AUTORIZAÇÃO PARA USO DE MATERIAL"));

    const qreal largura = Relatorio.page.contentWidth();
    // The height given here is provisional; it is replaced at the end by the position the layout
    // reached.
    report::Band* corpo = Relatorio.addBand(report::BandType::Detail, px(560));
    qreal y = 0;
    // Takes x and w unscaled and converts them itself, while y is already scaled, so each step
    // added to y has to go through px. The field starts 132 after its label: a pair at 360 has its
    // value at 492.
    const auto par = [&](const char* rotulo, const char* campo, qreal x, qreal w, const QString& mascara = {}) {
        corpo->addLabel(QRectF(px(x), y, px(130), px(16)), QString::fromUtf8(rotulo));
        corpo->add<report::DataText>(QRectF(px(x + 132), y, px(w), px(16)), d, QString::fromLatin1(campo), mascara);
    };
    par("Nome do Segurado:", "NOMEPAC", 0, 560);
    y += px(18);
    par("Código de Identificação:", "MATRICULA", 0, 200);
    par("Convênio:", "CONVENIO", 360, 220);
    y += px(18);
    par("Data da Cirurgia:", "DATACIRURGIA", 0, 200, QStringLiteral("dd/mm/yyyy"));
    par("Senha:", "SENHA", 360, 220);
    y += px(18);
    par("Procedimento:", "PROCEDIMENTO", 0, 220);
    par("Cód. AMB:", "CODAMB", 360, 220);
    y += px(18);
    par("Cirurgião:", "MEDICO", 0, 220);
    par("CREMEB:", "CREMEB", 360, 220);
    y += px(18);
    par("Contato:", "CONTATO", 0, 220);
    y += px(18);
    par("Telefone:", "TELEFONE", 0, 220);
    y += px(26);
    const struct {
        const char* titulo;
        qreal x, w;
    } colunas[] = {{"Quant.", 0, 40},           {"Descrição / Material", 42, 200}, {"Marca", 244, 100},
                   {"Código ANVISA", 346, 100}, {"Valor Unitário R$", 448, 90},    {"Valor Total R$", 540, 90}};
    for (const auto& c : colunas)
        corpo->addLabel(QRectF(px(c.x), y, px(c.w), px(16)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    y += px(18);
    for (int i = 0; i < 10; ++i) {
        corpo->add<report::DataText>(QRectF(0, y, px(40), px(16)), d, ColunaLinhaOpme("QTD", i));
        corpo->add<report::DataText>(QRectF(px(42), y, px(200), px(16)), d, ColunaLinhaOpme("DESCRICAO", i));
        corpo->add<report::DataText>(QRectF(px(244), y, px(100), px(16)), d, ColunaLinhaOpme("MARCA", i));
        corpo->add<report::DataText>(QRectF(px(346), y, px(100), px(16)), d, ColunaLinhaOpme("ANVISA", i));
        corpo->add<report::DataText>(QRectF(px(448), y, px(90), px(16)), d, ColunaLinhaOpme("UNITARIO", i),
                                     QStringLiteral("#,##0.00"));
        // Kept by line number and left empty here, since the amount is not a column of the
        // dataset.
        totais_[std::size_t(i)] = corpo->addLabel(QRectF(px(540), y, px(90), px(16)), {});
        y += px(18);
    }
    y += px(8);
    corpo->addLabel(QRectF(0, y, px(300), px(16)), QStringLiteral("TOTAL GERAL (sem margem comercial)"));
    total_ = corpo->addLabel(QRectF(px(540), y, px(90), px(16)), {});
    y += px(18);
    margem_ = corpo->addLabel(QRectF(0, y, px(400), px(16)), {});
    totalComMargem_ = corpo->addLabel(QRectF(px(540), y, px(90), px(16)), {});
    y += px(26);
    par("Fornecedor", "FORNECEDOR", 0, 260);
    par("Telefone", "TELEFONEFORNEC", 400, 120);
    y += px(60);
    corpo->addLabel(QRectF(0, y, largura, px(16)), QStringLiteral("Assinatura e carimbo do Médico Solicitante"))->alignment =
        Qt::AlignHCenter;
    corpo->height = y + px(20);
    // Every print decides its own line totals: a line without amount stays blank.
    corpo->beforePrint = [this, d](report::Band&, bool&) {
        // Computed from the record open at print time, so the same layout serves a new request
        // after another Prepara.
        const TotaisOpme t = CalculaTotaisOpme(*d);
        for (int i = 0; i < 10; ++i)
            totais_[std::size_t(i)]->caption =
                t.linhas[std::size_t(i)].isZero() ? QString() : WS_UNIDADE::moeda(t.linhas[std::size_t(i)]);
        total_->caption = WS_UNIDADE::moeda(t.total);
        totalComMargem_->caption = WS_UNIDADE::moeda(t.totalComMargem);
        // Read the same way as in the sum, so a null margin is printed as zero beside a total that
        // adds none.
        const db::Field& margem = d->field(QStringLiteral("MARGEMCOMERCIAL"));
        margem_->caption = QStringLiteral("TOTAL GERAL (com ") +
                           util::formatFloat(QStringLiteral("#,##0.##"), margem.isNull() ? 0.0 : margem.asFloat()) +
                           QStringLiteral("  margem comercial)");
    };
    RodapeImpressoProfissional(Relatorio, QStringLiteral("AutorizacaoMat"));
}

// Defined here, where db::DataSet is a complete type; the header only declares it, which is not
// enough for unique_ptr to delete it.
TAutorizacaoMat::~TAutorizacaoMat() = default;

// A number without a request leaves the dataset open and empty.
void TAutorizacaoMat::Prepara(int indice)
{
    opmep->close();
    opmep->param(QStringLiteral("INDICE")).setValue(indice);
    opmep->open();
}

void TAutorizacaoMat::Mostra(bool direto)
{
    if (direto)
        Relatorio.print();
    else
        Relatorio.preview();
}
