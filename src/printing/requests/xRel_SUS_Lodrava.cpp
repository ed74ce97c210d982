/*
 * Draws the diagnosis authorization on a landscape page and fills it for one attendance. The
 * constructor creates the fixed bands and registers every variable text under a name, and Prepara
 * later writes to those names from a single row of attendance and patient plus the company record.
 * Prepara must return true before the report is printed, for it also loads the item list. During
 * printing the detail callback hands out the items one by one through a cursor that is set back to
 * zero at the start of each run.
 */
#include "printing/requests/xRel_SUS_Lodrava.h"

#include <QDateTime>

#include "core/globalpac.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Gives an empty text when the company dataset is missing, closed or without rows, so the heading
// can still be put together without each caller testing it.
QString empresa(const char* c)
{
    db::DataSet* e = Dados->Empresas;
    return e && e->active() && !e->isEmpty() ? e->field(QString::fromLatin1(c)).asString().trimmed() : QString();
}

// A null gives an empty text; a value that isn't null but can't be read as a date gives one too,
// as Qt formats an invalid date as empty.
QString data(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

void moldura(report::Band* b, qreal x, qreal y, qreal w, qreal h)
{
    b->add<report::Shape>(QRectF(report::px(x), report::px(y), report::px(w), report::px(h)));
}

}  // namespace WS_UNIDADE
}  // namespace

// Creates the label at size 8 and registers it in `valores_` under `nome`, the key by which
// Prepara and the detail callback find it again.
report::Label* TRel_SUS_Lodrava::valor(report::Band* b, qreal x, qreal y, qreal w, const char* nome, int estilo)
{
    return valores_.cria(*b, x, y, w, nome, 8, estilo);
}

// The callers in this class use the result without testing it, so a name they write must have been
// created in the constructor.
report::Label* TRel_SUS_Lodrava::Valor(const QString& nome) const
{
    return valores_.busca(nome);
}

// Positions are pixels on a width of 1000. Names ending in _ROTULO and TITULO get their text here
// once; Prepara doesn't touch them.
TRel_SUS_Lodrava::TRel_SUS_Lodrava()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {10, 8, 10, 8};
    previewMinimizeButton = false;
    printIfEmpty = true;

    report::Band* cab = addBand(report::BandType::PageHeader, px(80));
    logo_ = cab->add<report::Picture>(QRectF(0, 0, px(80), px(56)));
    logo_->stretch = true;
    logo_->keepRatio = true;
    // The font is replaced after creation because valor() sets size 8.
    valor(cab, 90, 0, 500, "RAZAOSOCIAL", report::Bold)->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    valor(cab, 90, 16, 500, "ENDERECOEMPRESA");
    valor(cab, 90, 30, 500, "CIDADEEMPRESA");
    valor(cab, 90, 44, 500, "CONTATOEMPRESA");
    cab->add<report::Shape>(QRectF(px(860), 0, px(120), px(40)), report::ShapeType::Circle);
    valor(cab, 860, 14, 120, "CODIGOCPS", report::Bold)->alignment = Qt::AlignHCenter;
    valor(cab, 860, 44, 120, "DATAHORA")->alignment = Qt::AlignHCenter;
    report::Label* t = valor(cab, 300, 62, 400, "TITULO", report::Bold);
    t->caption = QStringLiteral("LAUDO DE AUTORIZAÇÃO P/ DIAGNOSE");
    t->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    t->alignment = Qt::AlignHCenter;

    report::Band* tit = addBand(report::BandType::Title, px(110));
    // The frame starts at 6 while its caption below starts at 0, so the caption lies across the
    // top border like the title of a group box. The Documento block repeats this with 74 and 68.
    d::moldura(tit, 0, 6, 1000, 60);
    valor(tit, 8, 0, 80, "PACIENTE_ROTULO", report::Bold)->caption = QStringLiteral(" Paciente ");
    valor(tit, 4, 14, 500, "PACIENTE");
    valor(tit, 520, 14, 300, "RESPONSAVEL");
    valor(tit, 830, 14, 160, "NASC");
    valor(tit, 4, 28, 400, "MAE");
    valor(tit, 420, 28, 120, "IDADE");
    valor(tit, 560, 28, 200, "TELEFONE");
    valor(tit, 770, 28, 200, "CELULAR");
    valor(tit, 4, 42, 700, "ENDERECO");
    valor(tit, 760, 42, 200, "CEP");
    d::moldura(tit, 0, 74, 1000, 32);
    valor(tit, 8, 68, 80, "DOCUMENTO_ROTULO", report::Bold)->caption = QStringLiteral(" Documento ");
    valor(tit, 4, 84, 300, "CNS");
    valor(tit, 320, 84, 300, "IDENTIDADE");
    valor(tit, 640, 84, 300, "NATURAL");

    report::Band* colunas = addBand(report::BandType::ColumnHeader, px(18));
    // The cells meet without gaps: 0 to 120, 120 to 600 and 600 to 1000. The detail band repeats
    // the same numbers, so a change of column width must be made in both.
    for (auto [x, w, c] : {std::tuple{0, 120, "CODIGO"}, std::tuple{120, 480, "PROCEDIMENTO"},
                           std::tuple{600, 400, "JUSTIFICATIVA"}}) {
        d::moldura(colunas, x, 0, w, 18);
        colunas->addLabel(QRectF(px(x + 4), px(3), px(w - 8), px(13)), QString::fromLatin1(c))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    }

    report::Band* det = addBand(report::BandType::Detail, px(20));
    for (auto [x, w] : {std::pair{0, 120}, std::pair{120, 480}, std::pair{600, 400}})
        d::moldura(det, x, 0, w, 20);
    // The text sits 4 inside its cell, hence 112 of the 120. The third cell gets no label at all,
    // as the justification is left for handwriting.
    valor(det, 4, 4, 112, "ITEM_CODIGO");
    valor(det, 124, 4, 470, "ITEM_NOME");

    report::Band* resumo = addBand(report::BandType::Summary, px(60));
    for (auto [x, w, c] : {std::tuple{0, 200, "CID"}, std::tuple{200, 400, "MEDICO"},
                           std::tuple{600, 400, "ASSINATURA DO PACIENTE"}}) {
        d::moldura(resumo, x, 4, w, 40);
        resumo->addLabel(QRectF(px(x + 4), px(6), px(w - 8), px(13)), QString::fromLatin1(c))->font =
            report::font(QStringLiteral("Arial"), 7, report::Bold);
    }
    resumo->addLabel(QRectF(px(880), px(46), px(120), px(12)), QStringLiteral("Rel_SUS_Lodrava"))->font =
        report::font(QStringLiteral("Arial"), 5);

    // The cursor goes back to the first item on each run; otherwise a print after a preview of the
    // same report would find it at the end and list nothing.
    beforePrint = [this](report::Report&, bool&) { proximo_ = 0; };
    // Fills the two item labels for the next row, or returns false when the list is used up. The
    // cursor moves as the item is taken, so each call yields a new item. With no items,
    // printIfEmpty still lets the page come out.
    needData = [this](report::Report&) {
        if (proximo_ >= itens_.size())
            return false;
        const solexame::ItemSolicitado& i = itens_[proximo_++];
        Valor(QStringLiteral("ITEM_CODIGO"))->caption = i.codigo();
        Valor(QStringLiteral("ITEM_NOME"))->caption = i.nome;
        return true;
    };
}

// Loads everything one print needs. When the attendance isn't found it returns before writing, so
// the labels and items of an earlier call are still there and the report must not be printed on
// false.
bool TRel_SUS_Lodrava::Prepara(int codigocps, const solexame::FiltroItens& filtro)
{
    namespace d = WS_UNIDADE;
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // Columns are read below by position, 0 for CODIGOCPS up to 18 for NATURALIDADE, so a new
    // column belongs at the end, or the numbers after it must be shifted. The LEFT JOIN keeps an
    // attendance whose patient row is missing: its patient columns are null and print as bare
    // captions.
    st.setSql(QStringLiteral(
        "SELECT C.CODIGOCPS, C.CODIGOPAC, C.A_DATAFAT, C.A_HORA, P.A_NOME, P.SEGURADO, P.NASC, P.MAE, P.TELEFONE, "
        "P.CELULAR, P.ENDERECO, P.NUMERO, P.BAIRRO, P.CIDADE, P.UF, P.CEP, P.MATRICULA, P.IDENTIDADE, "
        "P.NATURALIDADE FROM CPS1 C LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"));
    st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    st.execute();
    if (!st.next())
        return false;
    // `v` and `s` read the statement's current row, so they can be used only until st.close()
    // below.
    const auto v = [&](int i) { return st.value(i); };
    const auto s = [&](int i) { return st.value(i).toString(); };
    const auto poe = [this](const char* n, const QString& t) { Valor(QString::fromLatin1(n))->caption = t; };
    poe("RAZAOSOCIAL", d::empresa("RAZAOSOCIAL"));
    poe("ENDERECOEMPRESA", d::empresa("ENDERECO"));
    poe("CIDADEEMPRESA", d::empresa("CIDADE") + QLatin1Char('/') + d::empresa("UF") + QStringLiteral("  CNPJ: ") +
                             d::empresa("CNPJ"));
    poe("CONTATOEMPRESA", QStringLiteral("Tel: ") + d::empresa("TELEFONE") + QStringLiteral("  ") + d::empresa("EMAIL"));
    // Cleared first, so that without a company row the earlier picture doesn't stay.
    logo_->clear();
    if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        logo_->loadFromData(Dados->Empresas->field(QStringLiteral("LOGO")).value().toByteArray());
    poe("CODIGOCPS", s(0));
    // Date and time come from two columns. With a null A_HORA the text is the date and a trailing
    // space.
    poe("DATAHORA", d::data(v(2)) + QLatin1Char(' ') +
                        (v(3).isNull() ? QString() : v(3).toDateTime().time().toString(QStringLiteral("hh:mm"))));
    poe("PACIENTE", s(1) + QStringLiteral(" - ") + s(4));
    poe("RESPONSAVEL", QStringLiteral("Responsável: ") + s(5));
    poe("NASC", QStringLiteral("Nasc: ") + d::data(v(6)));
    poe("MAE", QStringLiteral("Mãe: ") + s(7));
    // The age is counted at A_DATAFAT, the attendance's date, and the whole text is left out
    // without a birth date, caption included.
    poe("IDADE", v(6).isNull() ? QString()
                               : QStringLiteral("Idade: ") +
                                     QString::number(globalpac::IdadeAnos(v(2).toDateTime().date(),
                                                                          v(6).toDateTime().date())));
    poe("TELEFONE", QStringLiteral("Telefone: ") + s(8));
    poe("CELULAR", QStringLiteral("Celular: ") + s(9));
    // Gives for example "Rua A, 10, Centro - Salvador/BA". The separators are fixed, so an empty
    // part leaves its comma or dash in place.
    poe("ENDERECO", s(10) + QStringLiteral(", ") + s(11) + QStringLiteral(", ") + s(12) + QStringLiteral(" - ") + s(13) +
                        QLatin1Char('/') + s(14));
    poe("CEP", QStringLiteral("CEP: ") + s(15));
    poe("CNS", QStringLiteral("CNS: ") + s(16));
    poe("IDENTIDADE", QStringLiteral("Identidade: ") + s(17));
    poe("NATURAL", QStringLiteral("Natural: ") + s(18));
    st.close();
    // Replaces the previous list whole. The detail callback reads `itens_` itself, so nothing more
    // needs to be connected.
    itens_ = solexame::ItensSolicitados(codigocps, filtro);
    return true;
}
