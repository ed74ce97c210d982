/*
 * Draws a one-page APAC request form and fills it with the attendance current in CPS1. The
 * constructor lays out the captions, boxes and ruled lines once; each print then runs preenche,
 * which empties the boxes and fills them again. Linha supplies the data as a map whose keys are
 * the names of the boxes, so layout and query are tied together by those names alone. The opener
 * must therefore have CPS1 on the wanted attendance before printing.
 */
#include "billing/extratos/x_FichaApacSus.h"

#include <QDate>
#include <QDateTime>
#include <memory>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "printing/sheets/xBlocosFicha.h"

namespace {
namespace WS_UNIDADE {

// Positions in design pixels, as the boxes of CamposFicha take them.
report::Label* titulo(report::Band& b, qreal y, qreal w, const QString& texto, qreal pontos)
{
    // The position and width are design pixels that px converts, while the height is given
    // directly in page units and grows with the type: 12 points take 7.2.
    auto* l = b.addLabel({0, report::px(y), report::px(w), pontos * 0.6}, texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, report::Bold);
    l->alignment = Qt::AlignHCenter;
    return l;
}

report::Label* secao(report::Band& b, qreal y, qreal w, const QString& texto)
{
    auto* l = b.addLabel({0, report::px(y), report::px(w), 4.5}, texto);
    l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    // The frame is closed on all four sides, so the heading reads as a bar across the page.
    l->frame.left = l->frame.top = l->frame.right = l->frame.bottom = true;
    return l;
}

// A caption and the ruled lines below it, to be written on by hand; returns the height.
qreal pautas(report::Band& b, qreal y, qreal w, const QString& legenda, int linhas)
{
    auto* l = b.addLabel({0, report::px(y), report::px(w), 4}, legenda);
    l->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
    // The lines lie 22 pixels apart, the first 22 below the caption's top. Seven of them end at y
    // + 154 and the height returned is 176, one spacing more, which keeps the next block clear of
    // the last line.
    for (int i = 1; i <= linhas; ++i)
        b.add<report::Shape>(QRectF(0, report::px(y + i * 22.0), report::px(w), 0.2), report::ShapeType::HorizontalLine);
    return (linhas + 1) * 22.0;
}

QString dataDe(const QVariant& v)
{
    // A null or unreadable date gives an invalid QDate and so an empty box; 5 March 1980 prints as
    // 05/03/1980.
    const QDate d = v.toDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_ApacSus::TFicha_ApacSus(TDados& d) : d_(d), campos_(std::make_unique<CamposFicha>())
{
    namespace u = WS_UNIDADE;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    // The report has one title band and no rows of its own, so it must print without any.
    printIfEmpty = true;
    previewMinimizeButton = false;
    // The content width is in millimetres and a design pixel is 1/96 inch: the 190 mm between the
    // margins of an A4 sheet are about 718 pixels.
    const qreal W = page.contentWidth() * 96.0 / 25.4;   // the width in design pixels
    constexpr qreal linha = 40;                          // one row of boxes
    // The band fills the page between the margins, 277 mm or about 1047 pixels. The last row below
    // starts at 1000 and takes 40, so hardly 7 pixels are left: a row added anywhere means taking
    // the space from another block.
    auto* b = addBand(report::BandType::Title, page.height() - page.margins.top - page.margins.bottom);
    CamposFicha& c = *campos_;
    // The captions go through UTF-8 because of their accents; the names are plain ASCII and serve
    // as keys for poe and Valor.
    const auto caixa = [&](qreal x, qreal y, qreal w, const char* legenda, const char* nome, qreal h = 0) {
        c.caixa(b, x, y, w, QString::fromUtf8(legenda), QString::fromLatin1(nome), h);
    };
    qreal y = 0;
    u::titulo(*b, y, W, QStringLiteral("LAUDO MÉDICO/TÉCNICO PARA EMISSÃO DE APAC"), 12);
    u::titulo(*b, y + 26, W, QStringLiteral("HEMODINÂMICA / RESSONÂNCIA / TOMOGRAFIA"), 10);
    caixa(W - 160, y + 50, 160, "Prontuário Nº", "CODIGOCPS");
    y += 100;
    u::secao(*b, y, W, QStringLiteral("Identificação da Unidade"));
    y += 20;
    caixa(0, y, W * 0.7, "Nome", "RAZAOSOCIAL");
    caixa(W * 0.7, y, W * 0.3, "CNPJ", "CNPJ");
    y += linha + 10;
    u::secao(*b, y, W, QStringLiteral("Dados do Paciente"));
    y += 20;
    caixa(0, y, W * 0.7, "Nome", "NOMEPAC");
    caixa(W * 0.7, y, W * 0.3, "CNPF(CPF)", "CPFPAC");
    y += linha;
    caixa(0, y, W, "Nome da Mãe", "MAE");
    y += linha;
    caixa(0, y, W * 0.4, "Logradouro", "ENDERECO");
    caixa(W * 0.4, y, W * 0.1, "Numero", "NUMERO");
    caixa(W * 0.5, y, W * 0.18, "Complemento", "COMPLEMENTO");
    caixa(W * 0.68, y, W * 0.17, "Bairro", "BAIRRO");
    caixa(W * 0.85, y, W * 0.15, "Telefone", "TELEFONE");
    y += linha;
    caixa(0, y, W * 0.4, "Municipio", "CIDADE");
    caixa(W * 0.4, y, W * 0.08, "UF", "UF");
    caixa(W * 0.48, y, W * 0.17, "CEP", "CEP");
    caixa(W * 0.65, y, W * 0.2, "Nascimento", "NASC");
    caixa(W * 0.85, y, W * 0.15, "Sexo", "SEXO");
    y += linha;
    caixa(0, y, W * 0.3, "CONVÊNIO", "TEMCONVENIO");
    // The box is left without text because the two answers are printed over it as a label, to be
    // marked by hand. No column of the query bears this name, so nothing fills it later.
    c.poe(QStringLiteral("TEMCONVENIO"), {});
    b->addLabel({report::px(8), report::px(y + 18), report::px(W * 0.3 - 10), 4}, QStringLiteral("Sim              Não"));
    caixa(W * 0.3, y, W * 0.7, "Nome do Convênio", "NOMECONVENIO");
    y += linha + 10;
    u::secao(*b, y, W, QStringLiteral("Dados da Solicitação"));
    y += 20;
    caixa(0, y, W * 0.3, "Código do Procedimento", "PRINCIPAL");
    caixa(W * 0.3, y, W * 0.7, "Nome do Procedimento", "DESCSERV");
    y += linha;
    caixa(0, y, W * 0.3, "CPF do Médico", "CPFMEDICO");
    caixa(W * 0.3, y, W * 0.7, "Nome do Médico", "NOMEPROF");
    y += linha + 10;
    u::secao(*b, y, W, QStringLiteral("JUSTIFICATIVA DO PROCEDIMENTO"));
    y += 20;
    caixa(0, y, W * 0.8, "HIPÓTESE DIAGNÓSTICA", "CIDDESC");
    caixa(W * 0.8, y, W * 0.2, "CID 10", "A_CID");
    y += linha + 8;
    // pautas returns the height it used, so changing the number of lines shifts everything below
    // it by 22 pixels a line.
    y += u::pautas(*b, y, W, QStringLiteral("RESUMO DO EXAME FÍSICO"), 7);
    y += u::pautas(*b, y, W, QStringLiteral("EXAME(S) REALIZADO(S) - RESULTADO(S)"), 7);
    caixa(0, y, W * 0.3, "DATA", "DATA", 60);
    caixa(W * 0.3, y, W * 0.7, "ASSINATURA E CARIMBO DO MÉDICO ou TÉCNICO", "ASSINATURA", 60);
    y += 70;
    caixa(0, y, W * 0.2, "UF", "UF_RODAPE");
    caixa(W * 0.2, y, W * 0.4, "Data de Nascimento", "NASC_RODAPE");
    caixa(W * 0.6, y, W * 0.4, "Sexo", "SEXO_RODAPE");
    // Filling is tied to the print rather than to the construction, so the same object can print
    // another attendance later.
    beforePrint = [this](report::Report&, bool&) { preenche(); };
}

TFicha_ApacSus::~TFicha_ApacSus() = default;

QVariantMap TFicha_ApacSus::Linha(TDados& d, int codigocps)
{
    // The main procedure's item is joined on the left: an attendance whose main procedure
    // is not posted still prints its patient, plan, physician and diagnosis.
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    // The aliases are the box names, so renaming one here leaves its box blank. An attendance may
    // have several items with the main procedure's code; the ordering puts those with a service
    // name first and FIRST 1 takes one row. The other joins are on the left too, so a missing
    // patient, physician, plan or diagnosis blanks its own boxes and does not lose the row.
    q.setSql(QStringLiteral(
        "SELECT FIRST 1 PACIENTE.A_NOME AS NOMEPAC, PACIENTE.A_CPF AS CPFPAC, PACIENTE.MAE, PACIENTE.ENDERECO,\n"
        "  PACIENTE.NUMERO, PACIENTE.COMPLEMENTO, PACIENTE.BAIRRO, PACIENTE.TELEFONE, PACIENTE.CIDADE, PACIENTE.UF,\n"
        "  PACIENTE.CEP, PACIENTE.NASC, PACIENTE.SEXO, CONVENIO.A_NOME AS NOMECONVENIO, CPS1.CODIGOCPS, CPS1.A_CID,\n"
        "  CPS1.PRINCIPAL, CID.DESCR AS CIDDESC, MEDICOS.A_NOME AS NOMEPROF, MEDICOS.A_CPF AS CPFMEDICO,\n"
        "  SERVICOS.A_NOME AS DESCSERV\n"
        "FROM CPS1\n"
        "LEFT JOIN CPS2 ON CPS2.CODIGOCPS2 = CPS1.CODIGOCPS AND CPS2.CODIGOAMB = CPS1.PRINCIPAL\n"
        "LEFT JOIN SERVICOS ON SERVICOS.CODIGOSERV = CPS2.CODIGOSERV\n"
        "LEFT JOIN PACIENTE ON PACIENTE.CODIGOPAC = CPS1.CODIGOPAC\n"
        "LEFT JOIN MEDICOS ON MEDICOS.A_MEDICOS = CPS1.MEDRESP\n"
        "LEFT JOIN CONVENIO ON CONVENIO.CONVENIO = CPS1.CONVENIO\n"
        "LEFT JOIN CID ON CID.CID10 = CPS1.A_CID\n"
        "WHERE CPS1.CODIGOCPS = :CODIGOCPS\n"
        "ORDER BY SERVICOS.A_NOME NULLS LAST"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.execute();
    QVariantMap linha;
    // An unknown attendance leaves the map empty, and preenche then fills the company's boxes
    // only.
    if (q.next()) {
        const auto& colunas = q.columns();
        for (int i = 0; i < int(colunas.size()); ++i)
            linha.insert(colunas[size_t(i)].name, q.value(i));
        q.close();
    }
    return linha;
}

QString TFicha_ApacSus::Valor(const QString& nome) const { return campos_->valor(nome); }

void TFicha_ApacSus::preenche()
{
    CamposFicha& c = *campos_;
    // The boxes are emptied first, because a query without a row sets none of them and the
    // previous patient's data would otherwise be printed again.
    c.limpa();
    db::DataSet& empresa = *d_.Empresas;
    if (!empresa.active())
        empresa.open();
    c.poe(QStringLiteral("RAZAOSOCIAL"), empresa.field(QStringLiteral("RAZAOSOCIAL")).asString().trimmed());
    // The display text keeps whatever format the field defines, unlike the query's values, which
    // are printed as stored and trimmed.
    c.poe(QStringLiteral("CNPJ"), empresa.field(QStringLiteral("CNPJ")).displayText());
    const QVariantMap linha = Linha(d_, d_.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    // Only NASC needs a conversion, as it is the one column here printed as a date; a date column
    // added to the query would need the same treatment.
    for (auto it = linha.begin(); it != linha.end(); ++it)
        c.poe(it.key(), it.key() == QLatin1String("NASC") ? WS_UNIDADE::dataDe(it.value()) : it.value().toString().trimmed());
}
