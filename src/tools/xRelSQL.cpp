/*
 * Prints a query result as lines of fixed-width text, laid out by column definitions read from
 * another data set. DefinicoesDe reads the definitions, the constructor builds the bands once, and
 * Prepara ties data, definitions and options to them, so it has to run before printing. While
 * printing, the bands' beforePrint handlers ask LinhaTitulo, LinhaDetalhe and LinhaTotal for their
 * captions. LinhaDetalhe also advances the row number and the totals, which the total line and
 * group footer read and the report's own beforePrint clears. Texts find their definition by field
 * name, but formats and column totals go by position, so the definitions must follow the order of
 * the result's columns.
 */
#include "tools/xRelSQL.h"

#include <QDateTime>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataRichText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/ValueFormat.h"
#include "tools/xRoteiroSQL.h"

namespace {
namespace WS_UNIDADE {

// The columns whose definition format is a display format (the others take it as an
// edit mask), and whose printed text is their formatted value.
bool formatavel(db::FieldType t)
{
    return db::isNumeric(t) || t == db::FieldType::Date || t == db::FieldType::Time || t == db::FieldType::DateTime;
}

// Holds a column's place where there is nothing to print; a negative width counts as zero.
QString brancos(int n)
{
    return QString(std::max(0, n), QLatin1Char(' '));
}

}  // namespace WS_UNIDADE
}  // namespace

std::vector<DefinicaoColuna> DefinicoesDe(db::DataSet& relatorios1)
{
    std::vector<DefinicaoColuna> defs;
    if (!relatorios1.active())
        return defs;
    // The loop runs the cursor to the end, so the place is saved and restored, and controls are
    // disabled to keep linked widgets from following every step.
    const db::Bookmark onde = relatorios1.bookmark();
    relatorios1.disableControls();
    for (relatorios1.first(); !relatorios1.eof(); relatorios1.next()) {
        auto texto = [&](const char* nome) { return relatorios1.field(QLatin1String(nome)).asString().trimmed(); };
        DefinicaoColuna d;
        d.campo = texto("CAMPO");
        // The title keeps its blanks, unlike the trimmed texts around it, so they count in the
        // column heading.
        d.titulo = relatorios1.field(QStringLiteral("TITULO")).asString();
        d.alinhamento = texto("ALINHAMENTO");
        d.mascara = texto("MASCARA");
        d.totaliza = texto("TOTALIZA");
        d.grupo = texto("GRUPO");
        d.totalGrupo = texto("TOTALGRUPO");
        d.tamanho = relatorios1.field(QStringLiteral("TAMANHO")).asInteger();
        // The integer alone cannot tell a null from a stored 0, so this flag keeps the difference.
        d.temGrafico = !relatorios1.field(QStringLiteral("GRAFICO")).isNull();
        d.grafico = relatorios1.field(QStringLiteral("GRAFICO")).asInteger();
        defs.push_back(d);
    }
    if (relatorios1.bookmarkValid(onde))
        relatorios1.gotoBookmark(onde);
    relatorios1.enableControls();
    return defs;
}

void FormataColunas(db::DataSet& resultado, const std::vector<DefinicaoColuna>& definicoes)
{
    // Pairs the first definition with the first column and so on, stopping at the shorter list;
    // columns beyond it keep their formats.
    for (int i = 0; i < resultado.fieldCount() && i < int(definicoes.size()); ++i) {
        db::Field& f = *resultado.fields()[size_t(i)];
        const QString formato = roteirosql::Formata(definicoes[i].mascara);
        if (WS_UNIDADE::formatavel(f.dataType()))
            f.displayFormat = formato;
        else
            f.editMask = formato;
    }
}

TRelSQL::TRelSQL()
{
    using report::BandType;
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 8, 10};
    printIfEmpty = true;

    auto* cab = addBand(BandType::Title, report::px(150));
    cab->stretch = true;
    empresa_.cria(*cab);
    titulo_ = cab->addLabel({0, 26, 190, 6}, {});
    titulo_->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    titulo_->alignment = Qt::AlignHCenter;
    parametros_ = cab->addLabel({0, 33, 190, 4}, {});
    parametros_->wordWrap = true;
    parametros_->autoStretch = true;

    auto* colunas = addBand(BandType::ColumnHeader, report::px(20));
    cabecalho_ = colunas->addLabel({0, 0, 190, 5}, {});
    cabecalho_->frame.bottom = true;
    // The caption is worked out at print time because the definitions arrive only with Prepara,
    // after this constructor.
    colunas->beforePrint = [this](report::Band&, bool&) { cabecalho_->caption = LinhaTitulo(); };

    // All four levels are created here and stay disabled until Prepara finds a definition for
    // them. Each label starts 4 units further right than the one above: 0, 4, 8 and 12.
    for (int nivel = 0; nivel < 4; ++nivel) {
        grupos_[nivel] = addGroup(report::px(20), {});
        rotulosGrupo_[nivel] = grupos_[nivel]->addLabel({nivel * 4.0, 0, 180, 5}, {});
        rotulosGrupo_[nivel]->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
        grupos_[nivel]->enabled = false;
    }
    // Prepara replaces this handler when level 1 is defined, so its own handler has to clear the
    // group total too.
    grupos_[0]->beforePrint = [this](report::Band&, bool&) { totalGrupo_ = 0; };
    report::Band* rodapeGrupo = grupos_[0]->addFooter(report::px(20));
    rotuloTotalGrupo_ = rodapeGrupo->addLabel({0, 0, 20, 5}, QStringLiteral("Total"));
    valorTotalGrupo_ = rodapeGrupo->addLabel({20, 0, 40, 5}, {});
    valorTotalGrupo_->alignment = Qt::AlignRight;
    // The group total has a fixed format with two decimals, whatever the masks of the columns
    // added into it.
    rodapeGrupo->beforePrint = [this](report::Band&, bool&) {
        valorTotalGrupo_->caption = report::formatValue(totalGrupo_, QStringLiteral("#,##0.00"));
    };

    detalheBanda_ = addBand(BandType::Detail, report::px(20));
    detalhe_ = detalheBanda_->addLabel({0, 0, 190, 4.5}, {});
    regua_ = detalheBanda_->add<report::Shape>(QRectF(0, 4.5, 190, 0.5), report::ShapeType::HorizontalLine);
    atendimento_ = detalheBanda_->add<report::DataRichText>(QRectF(0, 5, 190, 5), nullptr, QStringLiteral("ATENDIMENTO"));
    detalheBanda_->beforePrint = [this](report::Band& banda, bool&) {
        if (opcoes_.zebra) {
            // The flag flips before it is used and starts false, so the first row is gray and the
            // second white.
            cinza_ = !cinza_;
            banda.color = cinza_ ? QColor(0xE6, 0xE6, 0xE6) : QColor(Qt::white);
        } else {
            banda.color = Qt::white;
        }
        detalhe_->caption = LinhaDetalhe();
    };

    auto* resumo = addBand(BandType::Summary, report::px(20));
    total_ = resumo->addLabel({0, 0, 190, 5}, {});
    total_->frame.top = true;
    resumo->beforePrint = [this](report::Band&, bool&) { total_->caption = LinhaTotal(); };

    RodapeFerramentas(*this, *addBand(BandType::PageFooter, report::px(20)), QStringLiteral("RelSql"));

    // Runs at the start of every output, so printing after a preview does not count on from the
    // earlier rows and totals. totais_ gets one entry per result column, which makes its index the
    // column's position.
    beforePrint = [this](report::Report&, bool&) {
        linhas_ = 0;
        cinza_ = false;
        totalGrupo_ = 0;
        totais_.assign(resultado_ ? size_t(resultado_->fieldCount()) : 0, 0.0);
    };
}

void TRelSQL::Prepara(db::DataSet& resultado, std::vector<DefinicaoColuna> definicoes, const Opcoes& opcoes)
{
    // Only the address is kept, so the data set has to outlive the printing.
    resultado_ = &resultado;
    definicoes_ = std::move(definicoes);
    opcoes_ = opcoes;
    setDataSet(&resultado);
    title = opcoes.titulo.isEmpty() ? QStringLiteral("Relatório Dinâmico") : opcoes.titulo;
    page.orientation = opcoes.paisagem ? report::Orientation::Landscape : report::Orientation::Portrait;
    page.columns = std::max(1, opcoes.colunas);
    // Read after the orientation is set, so that landscape gives the wider lines.
    const qreal largura = page.contentWidth();

    empresa_.preenche();
    titulo_->caption = title;
    // Parametros is copied here; lines added to it after this call do not reach the heading.
    parametros_->caption = Parametros.join(QLatin1Char('\n'));

    const QFont fonte = report::font(opcoes.fonte.isEmpty() ? QStringLiteral("Courier New") : opcoes.fonte,
                                     opcoes.tamanhoFonte > 0 ? opcoes.tamanhoFonte : 9);
    // Heading, rows and totals are aligned by counting characters, so they must share one font,
    // and only a fixed-width one such as the default keeps the columns straight.
    for (report::Label* l : {cabecalho_, detalhe_, total_})
        l->font = fonte;
    for (report::Label* l : {titulo_, parametros_, cabecalho_, detalhe_, total_})
        l->geometry.setWidth(largura);
    regua_->geometry.setWidth(largura);
    regua_->enabled = opcoes.linha;
    atendimento_->dataSet = &resultado;
    atendimento_->enabled = opcoes.textoRico;
    atendimento_->geometry.setWidth(largura);
    detalheBanda_->height = report::px(opcoes.textoRico ? 40 : 20);

    FormataColunas(resultado, definicoes_);
    // Clears the levels of an earlier call, whose definitions may have grouped by other columns.
    for (int nivel = 0; nivel < 4; ++nivel) {
        grupos_[nivel]->enabled = false;
        grupos_[nivel]->expression = {};
    }
    for (const DefinicaoColuna& d : definicoes_) {
        // Empty or non-numeric text converts to 0 and means no grouping. "2" selects grupos_[1];
        // if two definitions name the same level, the later one takes it.
        const int nivel = d.grupo.toInt();
        if (nivel < 1 || nivel > 4)
            continue;
        db::Field& campo = resultado.field(d.campo);   // a name that is no result column stops the print
        report::GroupBand* g = grupos_[nivel - 1];
        g->enabled = true;
        g->expression = report::fieldValue(&resultado, campo.fieldName());
        report::Label* rotulo = rotulosGrupo_[nivel - 1];
        const QString titulo = d.titulo.trimmed() + QStringLiteral(":");
        // The title is captured as a copy, but campo by reference: the result's fields must stay
        // in place until printing ends.
        g->beforePrint = [this, nivel, rotulo, titulo, &campo](report::Band&, bool&) {
            if (nivel == 1)
                totalGrupo_ = 0;
            rotulo->caption = titulo + QLatin1Char(' ') + campo.displayText();
        };
    }
    // Level 1 alone has a footer, and it is shown only when that level is in use and the option
    // asks for it.
    if (report::Band* rodape = grupos_[0]->footer())
        rodape->enabled = grupos_[0]->enabled && opcoes.totalDoGrupo;
    resultado.first();
}

// The pointer leads into definicoes_ and is valid only until Prepara replaces the list. The first
// match wins, and null means the column has no definition.
const DefinicaoColuna* TRelSQL::definicaoDoCampo(const QString& campo) const
{
    for (const DefinicaoColuna& d : definicoes_)
        if (d.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

QString TRelSQL::textoAjustado(const db::Field& campo, const QString& texto, int tamanho) const
{
    // The field's type decides the side, so a heading lines up with its values: numbers to the
    // right, everything else to the left.
    return db::isNumeric(campo.dataType()) ? AlinhaDireita(texto, tamanho) : CompletaDireita(texto, tamanho);
}

QString TRelSQL::LinhaTitulo() const
{
    // These 7 characters match the number column of the rows, 5 for the number and 2 blanks, and
    // the 7 blanks LinhaTotal puts in front.
    QString linha = opcoes_.numera ? QStringLiteral("  Ord  ") : QString();
    if (!resultado_)
        return linha;
    for (int i = 0; i < resultado_->fieldCount(); ++i) {
        const db::Field& f = *resultado_->fields()[size_t(i)];
        const DefinicaoColuna* d = definicaoDoCampo(f.fieldName());
        if (!d || d->agrupa())
            continue;
        linha += textoAjustado(f, d->titulo, d->tamanho) + QLatin1Char(' ');
    }
    return linha;
}

// Call it once per printed row: each call advances the row number and adds the current row to the
// totals.
QString TRelSQL::LinhaDetalhe()
{
    ++linhas_;
    QString linha = opcoes_.numera ? AlinhaDireita(QString::number(linhas_), 5) + QStringLiteral("  ") : QString();
    for (int i = 0; i < resultado_->fieldCount(); ++i) {
        const db::Field& f = *resultado_->fields()[size_t(i)];
        const DefinicaoColuna* d = definicaoDoCampo(f.fieldName());
        if (!d || d->agrupa())
            continue;
        // A null keeps its column's width in blanks and adds nothing to the column total.
        if (f.isNull()) {
            linha += WS_UNIDADE::brancos(d->tamanho) + QLatin1Char(' ');
            continue;
        }
        // Flag and sum both use the column's position, the same index LinhaTotal reads later.
        if (i < int(definicoes_.size()) && definicoes_[size_t(i)].totaliza == QLatin1String("S"))
            totais_[size_t(i)] += f.asFloat();
        // This text is printed by the rich text object below the line, so it gets no place in the
        // line itself.
        if (d->campo.compare(QLatin1String("ATENDIMENTO"), Qt::CaseInsensitive) == 0)
            continue;
        const QString texto = WS_UNIDADE::formatavel(f.dataType()) ? f.displayText() : f.asString();
        linha += textoAjustado(f, texto, d->tamanho) + QLatin1Char(' ');
    }
    // There is a single group total, so the values of all columns flagged "S" are added together
    // in it.
    for (const DefinicaoColuna& d : definicoes_)
        if (d.totalGrupo == QLatin1String("S"))
            totalGrupo_ += resultado_->field(d.campo).asFloat();
    return linha;
}

QString TRelSQL::LinhaTotal() const
{
    QString linha = opcoes_.numera ? WS_UNIDADE::brancos(7) : QString();
    for (size_t p = 0; p < definicoes_.size(); ++p) {
        const DefinicaoColuna& d = definicoes_[p];
        // A column without a total leaves its width blank so that later totals stay under their
        // columns; grouping columns take no width, as in the rows.
        if (d.totaliza != QLatin1String("S")) {
            if (!d.agrupa())
                linha += WS_UNIDADE::brancos(d.tamanho) + QLatin1Char(' ');
            continue;
        }
        const double total = p < totais_.size() ? totais_[p] : 0;
        // This plain number is printed when the position has no result column or the column's type
        // takes no display format.
        QString texto = QString::number(total);
        if (resultado_ && int(p) < resultado_->fieldCount()) {
            const db::Field& f = *resultado_->fields()[p];
            if (WS_UNIDADE::formatavel(f.dataType()))
                texto = report::formatValue(total, f.displayFormat);
        }
        // The side comes from the definition here, not from the field's type: "E" pads on the
        // right, anything else aligns the total to the right.
        linha += (d.alinhamento == QLatin1String("E") ? CompletaDireita(texto, d.tamanho) : AlinhaDireita(texto, d.tamanho)) +
                 QLatin1Char(' ');
    }
    return linha;
}
