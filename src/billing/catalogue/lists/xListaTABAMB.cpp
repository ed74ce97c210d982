/*
 * Prints a range of one fee table with the cost, fee, film and total amounts worked out for each
 * row. Seleciona sets the query but does not open it; QuickRepBeforePrint opens it, picks the unit
 * value for the whole print and colours the bands, and the data close after printing. Each cell
 * fills its own text while printing, reading the current row of Tabela and the public settings, so
 * these are set before the print starts. TipoTabela "T" means the stored amounts are already
 * money; for other values they are quantities to multiply.
 */
#include "billing/catalogue/lists/xListaTABAMB.h"
#include "data/xCorEmpresa.h"

#include <optional>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "platform/util/BrFormat.h"

namespace {

using report::px;
using util::Currency;

// Reads the price of one PORTE code. A null result becomes an empty optional, so callers can tell
// a missing price from a stored zero.
std::optional<double> valorDoPorte(const QString& porte)
{
    const QVariant v = Dados->ValorSQL(QStringLiteral("select VALOR from PORTE where PORTE = :PORTE"),
                                       {{QStringLiteral("PORTE"), porte}});
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

QString dinheiro(Currency c) { return c.toBrazilian(2); }

}  // namespace

TListaTABAMB::TListaTABAMB()
{
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    // Dados is used without a null test here, so the data module must exist before this report is
    // created. Tabela is a raw pointer that the destructor deletes.
    Tabela = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    setDataSet(Tabela);

    report::Band* cabecalho = addBand(report::BandType::PageHeader, px(52));
    cabecalho->name = QStringLiteral("QRBand1");
    report::Label* titulo = cabecalho->addLabel(QRectF(0, px(2), largura, px(16)), {});
    titulo->name = QStringLiteral("Titulo");
    titulo->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    // The text is taken at print time, so title may be set after construction; the same holds for
    // the film value and the instructions below.
    titulo->onPrint = [this](report::TextControl&, QString& texto) { texto = title; };
    report::Label* padrao = cabecalho->addLabel(QRectF(0, px(20), px(260), px(13)), {});
    padrao->name = QStringLiteral("VlPadrao");
    // Shows the value actually used in the sums, which may be 1 or the UCO price instead of
    // ValorPadrao.
    padrao->onPrint = [this](report::TextControl&, QString& texto) {
        texto = QStringLiteral("Vl. Padrão (R$): ") +
                util::formatFloat(QStringLiteral("#,##0.0000"), padraoImpresso_.toDouble());
    };
    report::Label* filme = cabecalho->addLabel(QRectF(px(270), px(20), px(260), px(13)), {});
    filme->name = QStringLiteral("VlFilme");
    filme->onPrint = [this](report::TextControl&, QString& texto) {
        texto = QStringLiteral("Vl. Filme (R$): ") + util::formatFloat(QStringLiteral("#,##0.0000"), ValorFilme);
    };
    ChildBand1 = cabecalho->addChild(px(15));
    ChildBand1->add<report::Label>(QRectF(0, 0, largura, px(13)))->onPrint =
        [this](report::TextControl&, QString& texto) { texto = Instrucoes; };

    // Columns: the code, the name, the quantities of non-money tables, the four amounts.
    struct Coluna {
        const char* titulo;
        qreal x, w;
        bool soEmUnidades;
    };
    // A true flag marks a column that only makes sense for quantities, and its title is blanked
    // for money tables.
    static const Coluna colunas[] = {
        {"Código", 0, 75, false},      {"Procedimento", 78, 200, false}, {"m2", 280, 30, true},
        {"Inc", 312, 22, true},        {"Aux", 336, 22, true},           {"Porte", 360, 30, true},
        {"CBH", 392, 28, true},        {"Custo", 422, 60, false},        {"Honorário", 484, 60, false},
        {"Vl. Filme", 546, 55, true},  {"Total", 603, 60, false},
    };
    report::Band* titulos = addBand(report::BandType::ColumnHeader, px(15));
    report::Band* detalhe = addBand(report::BandType::Detail, px(14));
    detalhe->name = QStringLiteral("QRBand4");
    for (const Coluna& c : colunas) {
        report::Label* t = titulos->addLabel(QRectF(px(c.x), px(1), px(c.w), px(13)), QString::fromUtf8(c.titulo));
        t->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        report::Label* valor = detalhe->addLabel(QRectF(px(c.x), px(1), px(c.w), px(12)), {});
        valor->name = QString::fromUtf8(c.titulo);
        valor->font = report::font(QStringLiteral("Arial"), 8);
        // The title also tells the print handler which value to show. A title changed in the table
        // must be changed in the comparisons too, because an unknown name falls through to the
        // total.
        const QString nome = QString::fromUtf8(c.titulo);
        if (c.soEmUnidades)
            t->onPrint = [this](report::TextControl&, QString& texto) {
                if (TipoTabela == QLatin1String("T"))
                    texto.clear();
            };
        valor->onPrint = [this, nome](report::TextControl&, QString& texto) {
            auto f = [this](const char* campo) { return Tabela->field(QString::fromLatin1(campo)); };
            // The names blanked for a money table in the chain below must match the columns
            // flagged in the table above, or a title would print without its values or the
            // reverse.
            const bool unidades = TipoTabela != QLatin1String("T");
            // Accented names are compared as QStringLiteral because QLatin1String would read their
            // UTF-8 bytes as separate Latin-1 characters and never match.
            if (nome == QStringLiteral("Código")) {
                texto = MascaraCodigo(f("GRUPOSUS").asString() + f("A_CODAMB").asString(), PadraoTab);
            } else if (nome == QLatin1String("Procedimento")) {
                texto = f("A_NOME").asString();
            } else if (!unidades && (nome == QLatin1String("m2") || nome == QLatin1String("Inc") ||
                                     nome == QLatin1String("Aux") || nome == QLatin1String("Porte") ||
                                     nome == QLatin1String("CBH") || nome == QLatin1String("Vl. Filme"))) {
                texto.clear();
            } else if (nome == QLatin1String("m2")) {
                texto = util::formatFloat(QStringLiteral("0.####"), f("A_FILME").asFloat());
            } else if (nome == QLatin1String("Inc")) {
                texto = f("INCIDENCIA").asString();
            } else if (nome == QLatin1String("Aux")) {
                texto = f("A_AUXILIO").asString();
            } else if (nome == QLatin1String("Porte")) {
                texto = f("A_PORTE").asString();
            } else if (nome == QLatin1String("CBH")) {
                texto = f("CHB").asString();
            } else {
                // Each amount cell works out the row's amounts itself, so none depends on another
                // cell having printed first.
                const Valores v = ValoresDaLinha();
                texto = nome == QLatin1String("Custo")       ? v.custo
                        : nome == QStringLiteral("Honorário") ? v.honorario
                        : nome == QLatin1String("Vl. Filme") ? v.filme
                                                             : v.total;
            }
        };
    }

    report::Band* rodape = addBand(report::BandType::PageFooter, px(16));
    rodape->name = QStringLiteral("QRBand3");
    rodape->add<report::SystemData>(QRectF(0, px(2), px(120), px(13)), report::SystemKind::Date);
    rodape->add<report::SystemData>(QRectF(largura - px(80), px(2), px(80), px(13)), report::SystemKind::PageNumber);

    // The data open here rather than in Seleciona, so ValorPadrao and TipoTabela can still be set
    // between the two calls.
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    afterPrint = [this](report::Report&) { Tabela->close(); };
}

TListaTABAMB::~TListaTABAMB() { delete Tabela; }

void TListaTABAMB::Seleciona(int tabela, const QString& inicial, const QString& final, bool somenteAtivos)
{
    // The dataset is closed before its SQL is replaced, so a new selection can follow an earlier
    // one.
    Tabela->close();
    // A null GRUPOSUS is compared as '00', since a plain null would fail both limits and drop the
    // row. When inactive items are wanted too, the ATIVO line is simply empty.
    Tabela->sql().setLines(
        {QStringLiteral("select GRUPOSUS, A_CODAMB, A_NOME, A_TIPO, INCIDENCIA, A_FILME, A_AUXILIO, TABELA, A_PORTE,"),
         QStringLiteral("CH, CO, CHB from SERVICOS where TABELA = :TABELA"),
         QStringLiteral("and coalesce(GRUPOSUS, '00') >= :GRUPO1 and A_CODAMB >= :CODIGO1"),
         QStringLiteral("and coalesce(GRUPOSUS, '00') <= :GRUPO2 and A_CODAMB <= :CODIGO2"),
         somenteAtivos ? QStringLiteral("and ATIVO = 'S'") : QString(),
         QStringLiteral("order by GRUPOSUS, A_CODAMB")});
    Tabela->param(QStringLiteral("TABELA")).setValue(tabela);
    // Both limits are split by position: "0301010072" gives group "03" and code "01010072". They
    // must therefore begin with the two group characters, and anything after the tenth is ignored.
    Tabela->param(QStringLiteral("GRUPO1")).setValue(inicial.left(2));
    Tabela->param(QStringLiteral("CODIGO1")).setValue(inicial.mid(2, 8));
    Tabela->param(QStringLiteral("GRUPO2")).setValue(final.left(2));
    Tabela->param(QStringLiteral("CODIGO2")).setValue(final.mid(2, 8));
}

void TListaTABAMB::QuickRepBeforePrint()
{
    // Opening comes first because the choice of unit value below looks at the first row.
    Tabela->open();
    const CorDaEmpresa cor = LeCorDaEmpresa("CORRELATORIO");
    // With no company colour set, the header and footer keep the colour they have.
    if (!cor.vazia()) {
        const QColor c = cor.ouErro();
        band(QStringLiteral("QRBand1"))->color = c;
        band(QStringLiteral("QRBand3"))->color = c;
    }
    // One unit value serves the whole print. Money tables use 1; otherwise ValorPadrao applies
    // unless the first row has a CHB, in which case the UCO price is used, or 0 when it has none.
    padraoImpresso_ = Currency::fromDouble(ValorPadrao);
    if (TipoTabela == QLatin1String("T")) {
        padraoImpresso_ = Currency::fromInteger(1);
    } else if (!Tabela->isEmpty() && !Tabela->field(QStringLiteral("CHB")).asString().trimmed().isEmpty()) {
        padraoImpresso_ = Currency::fromDouble(valorDoPorte(QStringLiteral("UCO")).value_or(0));
    }
}

QString TListaTABAMB::MascaraCodigo(const QString& c, const QString& padraoTab)
{
    // Padding to ten characters keeps the separators in the same places for a shorter code.
    const QString d = c.leftJustified(10, QLatin1Char(' '));
    if (padraoTab == QLatin1String("8"))
        return d.mid(0, 2) + u'.' + d.mid(2, 2) + u'.' + d.mid(4, 2) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 1);
    return d.mid(2, 2) + u'.' + d.mid(4, 2) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 1);
}

// Works out the four amounts of the current row as text, in the order cost, fee, film, total that
// the returned braces must follow. It relies on QuickRepBeforePrint having chosen padraoImpresso_.
TListaTABAMB::Valores TListaTABAMB::ValoresDaLinha() const
{
    auto q = [this](const char* campo) {
        return Currency::fromDouble(Tabela->field(QString::fromLatin1(campo)).asFloat());
    };
    const Currency ch = q("CH"), co = q("CO"), filme = q("A_FILME");
    // In a money table CO is already the cost and CH the fee, so nothing is multiplied and the
    // film is zero: CO 30 and CH 70 give a total of 100.
    if (TipoTabela == QLatin1String("T"))
        return {dinheiro(co), dinheiro(ch), dinheiro(Currency()), dinheiro(ch + co)};
    // With neither quantity, the row prints blank amounts instead of zeros, even if it has a film
    // quantity.
    if (ch.isZero() && co.isZero())
        return {};
    const Currency v = padraoImpresso_, f = Currency::fromDouble(ValorFilme);
    const QString chb = Tabela->field(QStringLiteral("CHB")).asString().trimmed();
    // With a unit value of 10 and a film value of 20, CH 2, CO 1.5 and film 0.5 give a fee of 20,
    // a cost of 15, a film amount of 10 and a total of 45.
    Currency honorario = ch * v;
    // A row with a CHB takes its fee from the price of that code, while the cost still uses the
    // common unit value. In the same example a price of 30 makes the fee 60 and the total 85.
    if (!chb.isEmpty()) {
        const auto p = valorDoPorte(chb);
        // Without a price the fee is unknown, so all four amounts stay blank rather than showing a
        // total that lacks it.
        if (!p)
            return {};
        honorario = ch * Currency::fromDouble(*p);
    }
    const Currency custo = co * v, valorFilme = filme * f;
    // The total adds the Currency amounts themselves, not the texts already cut to two decimals.
    return {dinheiro(custo), dinheiro(honorario), dinheiro(valorFilme), dinheiro(custo + honorario + valorFilme)};
}
