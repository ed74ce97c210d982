/*
 * Prints a budget from two datasets, one for its header and one for its items. The constructor
 * builds bands whose value labels start empty and fetch their text in onPrint, so Prepara only has
 * to open the queries before printing. The line number and total are running state: the report's
 * beforePrint resets them, the detail band advances them, and the item column and summary read
 * them.
 */
#include "billing/catalogue/prices/xFicha_Orcamento2.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/BrFormat.h"

namespace {

using report::px;

QString dinheiro(double v) { return util::formatFloat(QStringLiteral("#,##0.00"), v); }

}  // namespace

TFicha_Orcamento2::TFicha_Orcamento2()
{
    page.setPaper(report::Paper::Letter);
    // Already in page units, so it goes into the rectangles without px, unlike the fixed widths.
    const qreal largura = page.contentWidth();
    // Both datasets are held by raw pointers and deleted in the destructor.
    Cabecalho = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Cabecalho->sql().setLines({QStringLiteral("select * from ORCAMENTO where ORCAMENTO = :ORCAMENTO")});
    Itens = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Itens->sql().setLines({QStringLiteral("select * from ORCAMENTOITEM where ORCAMENTO = :ORCAMENTO order by INDICE")});
    // The items drive the report: the detail band prints once for each row of Itens.
    setDataSet(Itens);

    // The handlers keep their own copy of this lambda, because the local is gone when they run.
    // The header is read at print time, so it must still be open then.
    auto cab = [this](const char* c) { return Cabecalho->field(QString::fromLatin1(c)); };
    report::Band* titulo = addBand(report::BandType::Title, px(120));
    // The company name prints blank when Empresas is missing, closed or empty.
    titulo->addLabel(QRectF(0, 0, largura, px(16)), {})->onPrint = [](report::TextControl&, QString& t) {
        t = Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty()
                ? Dados->Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString()
                : QString();
    };
    report::Label* numero = titulo->addLabel(QRectF(0, px(22), largura, px(18)), {});
    numero->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    numero->onPrint = [cab](report::TextControl&, QString& t) {
        t = QStringLiteral("Orçamento ") + cab("ORCAMENTO").asString();
    };
    titulo->addLabel(QRectF(0, px(44), px(300), px(14)), {})->onPrint = [cab](report::TextControl&, QString& t) {
        t = QStringLiteral("Data: ") + cab("DATA").asDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    titulo->addLabel(QRectF(px(300), px(44), px(300), px(14)), {})->onPrint = [cab](report::TextControl&, QString& t) {
        t = QStringLiteral("Data Validade: ") + cab("DATAVALIDADE").asDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    titulo->addLabel(QRectF(0, px(62), px(200), px(14)), QStringLiteral(" Paciente "));
    titulo->addLabel(QRectF(0, px(78), largura, px(14)), {})->onPrint = [cab](report::TextControl&, QString& t) {
        t = QStringLiteral("Nome: ") + cab("CODIGOPAC").asString() + QStringLiteral(" - ") + cab("PACIENTE").asString();
    };
    titulo->addLabel(QRectF(0, px(94), largura, px(14)), {})->onPrint = [cab](report::TextControl&, QString& t) {
        t = QStringLiteral("Telefone: ") + cab("TELEFONE").asString();
    };

    struct Coluna {
        const char* titulo;
        const char* campo;
        qreal x, w;
    };
    static const Coluna colunas[] = {
        {"Item", "", 0, 30},           {"Tipo", "TIPO", 32, 30},         {"Código", "CODIGOSERV", 64, 60},
        {"Cod. AMB", "CODIGOAMB", 126, 70}, {"Descrição", "DESCRICAO", 198, 300}, {"Quant.", "QTDE", 500, 40},
        {"Valor", "VALOR", 542, 80},
    };
    report::Band* titulos = addBand(report::BandType::ColumnHeader, px(15));
    report::Band* detalhe = addBand(report::BandType::Detail, px(14));
    for (const Coluna& c : colunas) {
        titulos->addLabel(QRectF(px(c.x), 0, px(c.w), px(13)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        const QString campo = QString::fromLatin1(c.campo);
        detalhe->addLabel(QRectF(px(c.x), 0, px(c.w), px(13)), {})->onPrint =
            [this, campo](report::TextControl&, QString& t) {
                // A column without a field name prints the running line number, which the band's
                // beforePrint has already raised for this row.
                if (campo.isEmpty())
                    t = QString::number(linha_);
                else if (campo == QLatin1String("VALOR"))
                    t = dinheiro(Itens->field(campo).asFloat());
                else
                    t = Itens->field(campo).asString();
            };
    }
    // Runs before the row's labels, so the first item prints 1 and not 0. VALOR is added as
    // stored, without multiplying by QTDE: items of 100.00 with quantity 2 and 50.00 with quantity
    // 1 total 150.00.
    detalhe->beforePrint = [this](report::Band&, bool&) {
        ++linha_;
        total_ += Itens->field(QStringLiteral("VALOR")).asFloat();
    };
    // The summary comes after the last item, when total_ is complete.
    report::Band* resumo = addBand(report::BandType::Summary, px(18));
    resumo->addLabel(QRectF(px(400), px(2), px(222), px(14)), {})->onPrint = [this](report::TextControl&, QString& t) {
        t = QStringLiteral("Total ") + util::formatFloat(QStringLiteral("R$ #,##0.00"), total_);
    };
    // Resets at each run; otherwise printing after a preview of three items would number from 4
    // and double the total.
    beforePrint = [this](report::Report&, bool&) {
        linha_ = 0;
        total_ = 0;
    };
}

TFicha_Orcamento2::~TFicha_Orcamento2()
{
    delete Itens;
    delete Cabecalho;
}

// Closing before setting the parameter makes each query run for the new budget. A number that does
// not exist is not reported to the caller.
void TFicha_Orcamento2::Prepara(int orcamento)
{
    Cabecalho->close();
    Cabecalho->param(QStringLiteral("ORCAMENTO")).setValue(orcamento);
    Cabecalho->open();
    Itens->close();
    Itens->param(QStringLiteral("ORCAMENTO")).setValue(orcamento);
    Itens->open();
}
