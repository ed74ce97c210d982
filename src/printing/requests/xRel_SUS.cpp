/*
 * Lays out the public-system request for exams and fills it for one attendance at a time. The
 * layout is made once, in the constructor, through a builder that other requests can call with
 * their own report, fields and exam list. For each print Solicita stores the attendance and its
 * select, then Preenche writes the patient's boxes and reads the exam rows into `exames`. The
 * detail callback of the builder walks that same list by reference while the report runs. After
 * the rows are read, the select and its parameters go back to their defaults, so each print must
 * set its own.
 */
#include "printing/requests/xRel_SUS.h"

#include <QDir>

#include "core/xRotinasGrade.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Takes y and w in pixels and converts them here, as the other helpers do; a caller must not pass
// values already converted with px().
report::Label* tituloRelSUS(report::Band* b, qreal y, qreal w, const QString& texto)
{
    report::Label* l = b->addLabel(QRectF(0, report::px(y), report::px(w), report::px(22)), texto);
    l->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    l->alignment = Qt::AlignHCenter;
    return l;
}

// A caption over an empty writing space.
void espacoRelSUS(report::Band* b, qreal x, qreal y, qreal w, qreal h, const QString& legenda)
{
    b->add<report::Shape>(QRectF(report::px(x), report::px(y), report::px(w), report::px(h)));
    report::Label* l = b->addLabel(QRectF(report::px(x + 2), report::px(y + 1), report::px(w - 4), report::px(11)), legenda);
    l->font = report::font(QStringLiteral("Arial"), 6);
}

}  // namespace WS_UNIDADE
}  // namespace

TRel_SUS& Rel_SUS()
{
    // Built on the first call and kept until the program ends, so the layout work happens once,
    // but fields, logos and `exames` keep their state between prints.
    static TRel_SUS rel;
    return rel;
}

QStringList FigurasLogosRelSUS()
{
    return {QStringLiteral("relsus_logo1.bmp"), QStringLiteral("relsus_logo2.bmp"), QStringLiteral("relsus_logo3.bmp")};
}

// Returned as lines that Preenche joins with line breaks. Preenche reads the columns PROCEDIMENTO
// and CODIGOAMB by name, so a select given by a caller must return both under these names. In
// standard SQL the || of a null part is null, so a service without GRUPOSUS yields a null
// CODIGOAMB. The last line completes the ORDER BY above it.
QStringList TRel_SUS::SelectPadraoCPS6()
{
    return {QStringLiteral("SELECT CPS6.SEQUENCIA, SERVICOS.GRUPOSUS||SERVICOS.A_CODAMB AS CODIGOAMB, CPS6.A_SITUACAO, CPS6.QTDE,"),
            QStringLiteral("  SERVICOS.A_NOME, SERVICOS.AUTORIZACAO, SERVICOS.A_TIPO, CPS6.PROCEDIMENTO"),
            QStringLiteral("FROM CPS6 INNER JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS6.CODIGOSERV)"),
            QStringLiteral("WHERE CODIGOCPS6 = :CODIGOCPS"),
            QStringLiteral("ORDER BY CPS6.SEQUENCIA"),
            QStringLiteral("ASC")};
}

// `exames` is captured by reference in the detail callback, so the caller's list must live as long
// as the report and be refilled in place. A temporary list would leave the callback reading freed
// memory.
FormularioSolicitacaoSUS CriaFormularioSolicitacaoSUS(report::Report& r, CamposFicha& campos, const QString& campoData,
                                                      const QList<ExameSolicitadoSUS>& exames)
{
    namespace d = WS_UNIDADE;
    using report::px;
    // The content width is turned back into pixels, the unit of all the positions below. Boxes on
    // the right are placed from w, so they follow the paper and margins.
    const qreal w = r.page.contentWidth() / px(1);
    FormularioSolicitacaoSUS f;
    f.titulo = r.addBand(report::BandType::Title, px(210));
    f.titulo->name = QStringLiteral("Titulo");
    d::tituloRelSUS(f.titulo, 72, w, QStringLiteral("SOLICITAÇÃO DE EXAME"));
    d::tituloRelSUS(f.titulo, 94, w, QStringLiteral("OU PROCEDIMENTO"));
    campos.caixa(f.titulo, 0, 122, w - 260, QStringLiteral("NOME DO PACIENTE"), QStringLiteral("A_NOME"));
    campos.caixa(f.titulo, w - 260, 122, 100, QStringLiteral("ATENDIMENTO"), QStringLiteral("CODIGOCPS"));
    campos.caixa(f.titulo, w - 160, 122, 160, QStringLiteral("Documento de Identidade"), QStringLiteral("IDENTIDADE"));
    campos.caixa(f.titulo, 0, 160, w - 360, QStringLiteral("ENDEREÇO DO PACIENTE"), QStringLiteral("ENDERECO"));
    campos.caixa(f.titulo, w - 360, 160, 60, QStringLiteral("Número"), QStringLiteral("NUMERO"));
    campos.caixa(f.titulo, w - 300, 160, 150, QStringLiteral("Bairro"), QStringLiteral("BAIRRO"));
    campos.caixa(f.titulo, w - 150, 160, 150, QStringLiteral("Cidade"), QStringLiteral("CIDADE"));
    report::Band* motivo = f.titulo->addChild(px(80));
    motivo->name = QStringLiteral("Motivo");
    d::espacoRelSUS(motivo, 0, 2, w, 74, QStringLiteral("MOTIVO DA SOLICITAÇÃO"));

    // One band an exam, from the rows the preparation read.
    report::Band* det = r.addBand(report::BandType::Detail, px(38));
    f.procedimento = campos.caixa(det, 0, 0, w - 120, QStringLiteral("EXAME OU PROCEDIMENTO SOLICITADO"),
                                  QStringLiteral("PROCEDIMENTO"));
    f.codigo = campos.caixa(det, w - 120, 0, 120, QStringLiteral("CÓDIGO"), QStringLiteral("CODIGOAMB"));
    r.printIfEmpty = true;
    // Asked for each detail row: the row number is used directly as the index in `exames`, and
    // false ends the detail. With an empty list the first call already returns false, and
    // printIfEmpty above still lets the form come out to be filled by hand. The label pointers are
    // copied into the callback, as `f` is a local that is gone by the time of printing.
    r.needData = [&exames, procedimento = f.procedimento, codigo = f.codigo](report::Report& rel) {
        const int i = rel.detailNumber();
        if (i >= int(exames.size()))
            return false;
        procedimento->caption = exames.at(i).procedimento.left(100);
        codigo->caption = exames.at(i).codigo.left(10);
        return true;
    };

    f.resumo = r.addBand(report::BandType::Summary, px(150));
    f.resumo->name = QStringLiteral("Resumo");
    d::espacoRelSUS(f.resumo, 0, 8, w - 160, 40, QStringLiteral("PROFISSIONAL SOLICITANTE"));
    // The date box takes its key from the caller, who must then fill that same name in `campos`;
    // TRel_SUS uses A_DATAFAT. Its height of 40 matches the writing spaces beside it.
    campos.caixa(f.resumo, w - 160, 8, 160, QStringLiteral("DATA"), campoData, 40);
    d::espacoRelSUS(f.resumo, 0, 54, w - 160, 40, QStringLiteral("AUTORIZAÇÃO"));
    d::espacoRelSUS(f.resumo, w - 160, 54, 160, 40, QStringLiteral("DATA"));
    d::espacoRelSUS(f.resumo, 0, 100, w - 160, 40, QStringLiteral("ASSINATURA DO PACIENTE"));
    d::espacoRelSUS(f.resumo, w - 160, 100, 160, 40, QStringLiteral("DATA"));
    return f;
}

TRel_SUS::TRel_SUS() : CPS6(SelectPadraoCPS6())
{
    using report::px;
    title = QStringLiteral("SOLICITAÇÃO DE EXAME OU PROCEDIMENTO");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    // Passes the member `exames`, which lives as long as the form, as the callback's reference
    // requires.
    const FormularioSolicitacaoSUS f = CriaFormularioSolicitacaoSUS(*this, campos, QStringLiteral("A_DATAFAT"), exames);
    const qreal larguras[3] = {186, 141, 186};
    // Left, centred and right-aligned. With w = 700 the pictures start at 0, 279.5 and 514, and
    // the last one ends at 700.
    const qreal xs[3] = {0, (w - 141) / 2, w - 186};
    for (int i = 0; i < 3; ++i) {
        Logos[i] = f.titulo->add<report::Picture>(QRectF(px(xs[i]), 0, px(larguras[i]), px(68)));
        Logos[i]->name = QStringLiteral("Logo%1").arg(i + 1);
        Logos[i]->stretch = true;
        Logos[i]->keepRatio = true;
    }
}

// An empty select stands for the default one. The parameters are replaced, not merged, so nothing
// bound for an earlier request remains.
void TRel_SUS::Solicita(int codigo, const QStringList& select, const QVariantMap& parametros)
{
    codigocps = codigo;
    CPS6 = select.isEmpty() ? SelectPadraoCPS6() : select;
    ParametrosCPS6 = parametros;
}

// Runs for each print: clears and fills the patient's boxes, sets the logos, reads the exams and
// last resets the select. The reset must come after the rows are read, since they come from CPS6.
void TRel_SUS::Preenche(const DadosFicha& d)
{
    campos.limpa();
    for (const char* c : {"A_NOME", "IDENTIDADE", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE"})
        campos.poe(QString::fromLatin1(c), d.pac(c).trimmed());
    campos.poe(QStringLiteral("CODIGOCPS"), d.cps("CODIGOCPS"));
    campos.poe(QStringLiteral("A_DATAFAT"), d.cps("A_DATAFAT"));
    // The logos of the one installation that asked for them; every other prints none.
    const bool logos = SimFicha("RelSUSLogotipos");
    const QStringList figuras = FigurasLogosRelSUS();
    for (int i = 0; i < 3; ++i) {
        // Cleared even when the logos are off, since the form is kept between prints. The index
        // ties each file name to the picture at the same place.
        Logos[i]->clear();
        Logos[i]->enabled = logos;
        if (logos)
            Logos[i]->load(QDir(PastaFiguras()).filePath(figuras.at(i)));
    }
    QVariantMap parametros = ParametrosCPS6;
    // Adds the attendance's code only if the caller didn't bind it and the select names it, so a
    // select keyed on something else doesn't receive a parameter it lacks.
    if (!parametros.contains(QStringLiteral("CODIGOCPS")) && CPS6.join(QLatin1Char('\n')).contains(QLatin1String(":CODIGOCPS")))
        parametros.insert(QStringLiteral("CODIGOCPS"), codigocps);
    exames.clear();
    for (const QVariantMap& l : LinhasFicha(CPS6.join(QLatin1Char('\n')), parametros))
        exames.append({ValorFicha(l.value(QStringLiteral("PROCEDIMENTO"))).trimmed(),
                       ValorFicha(l.value(QStringLiteral("CODIGOAMB"))).trimmed()});
    // The rows are read: the next caller gives its own select.
    CPS6 = SelectPadraoCPS6();
    // Cleared together with the select: these values were bound for that select's names. `exames`
    // stays filled, since the detail reads it during the print.
    ParametrosCPS6.clear();
}
