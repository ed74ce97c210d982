/*
 * Lays out a request sheet once, in the constructor, and refills it at each print. Preenche puts
 * the patient's data in `campos`, loads or hides the two pictures and reads the exam rows into
 * `exames`, which the form made by CriaFormularioSolicitacaoSUS was given to print from. A caller
 * sets CondicaoCPS6 and ParametrosCPS6 before printing, because Preenche puts both back once the
 * rows are read.
 */
#include "inpatient/prescription/xRel_SUS1.h"

#include <QDir>

#include "printing/requests/xRel_SUS.h"
#include "core/xRotinasGrade.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The LEFT JOIN keeps an exam whose service is not found, with an empty name. The text ends in a
// line break so that the condition can be appended straight after it.
const char* const selectExames =
    "SELECT N3.A_DATA1, N3.A_MEDICOS, N3.A_NOTAMED, N3.CODIGOAMB, S.A_NOME, N.CODIGOCPS\n"
    "FROM NOTAMED3 N3 INNER JOIN NOTAMED N ON (N.A_NOTAMED = N3.A_NOTAMED)\n"
    "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = N3.CODIGOSERV)\n";

}  // namespace WS_UNIDADE
}  // namespace

TRel_SUS1& Rel_SUS1()
{
    static TRel_SUS1 rel;
    return rel;
}

QStringList FigurasSolicitacaoSUS()
{
    return {QStringLiteral("solicitacaosus_logo1.bmp"), QStringLiteral("solicitacaosus_logo2.bmp")};
}

QString TRel_SUS1::CondicaoPadraoCPS6()
{
    return QStringLiteral("WHERE N3.A_NOTAMED = :A_NOTAMED");
}

TRel_SUS1::TRel_SUS1() : CondicaoCPS6(CondicaoPadraoCPS6())
{
    using report::px;
    title = QStringLiteral("SOLICITAÇÃO DE EXAME OU PROCEDIMENTO");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    const FormularioSolicitacaoSUS f = CriaFormularioSolicitacaoSUS(*this, campos, QStringLiteral("A_DATA1"), exames);
    // The second picture starts its own width, 186, before the right edge, so it ends exactly on
    // the margin.
    const qreal xs[2] = {0, w - 186};
    for (int i = 0; i < 2; ++i) {
        Figuras[i] = f.titulo->add<report::Picture>(QRectF(px(xs[i]), 0, px(186), px(68)));
        Figuras[i]->name = QStringLiteral("Figura%1").arg(i + 1);
        Figuras[i]->stretch = true;
        Figuras[i]->keepRatio = true;
    }
    w_Nome = f.resumo->addLabel(QRectF(px(4), px(24), px(w - 168), px(18)), QString());
    w_Nome->name = QStringLiteral("w_Nome");
    w_Nome->font = report::font(QStringLiteral("Arial"), 9);
}

void TRel_SUS1::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    campos.limpa();
    for (const char* c : {"A_NOME", "IDENTIDADE", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE"})
        campos.poe(QString::fromLatin1(c), d.pac(c).trimmed());
    const bool figuras = SimFicha("InstLogosSolicitacaoSUS");
    const QStringList arquivos = FigurasSolicitacaoSUS();
    for (int i = 0; i < 2; ++i) {
        // The sheet is reused, so the pictures of the last print are dropped before the setting is
        // applied.
        Figuras[i]->clear();
        Figuras[i]->enabled = figuras;
        if (figuras)
            Figuras[i]->load(QDir(PastaFiguras()).filePath(arquivos.at(i)));
    }
    exames.clear();
    const QList<QVariantMap> linhas = LinhasFicha(QString::fromLatin1(x::selectExames) + CondicaoCPS6 +
                                                      QStringLiteral("\nORDER BY N3.CODIGOAMB"),
                                                  ParametrosCPS6);
    for (const QVariantMap& l : linhas)
        exames.append({ValorFicha(l.value(QStringLiteral("A_NOME"))).trimmed(),
                       ValorFicha(l.value(QStringLiteral("CODIGOAMB"))).trimmed()});
    // With no exam rows the attendance comes from the sheet's own data and the date stays blank.
    campos.poe(QStringLiteral("CODIGOCPS"),
               linhas.isEmpty() ? d.cps("CODIGOCPS") : ValorFicha(linhas.first().value(QStringLiteral("CODIGOCPS"))));
    campos.poe(QStringLiteral("A_DATA1"), linhas.isEmpty() ? QString() : ValorFicha(linhas.last().value(QStringLiteral("A_DATA1"))));
    // The rows are read: the next caller gives its own condition.
    CondicaoCPS6 = CondicaoPadraoCPS6();
    // The values go with the condition they were bound for; the default one needs A_NOTAMED bound
    // again.
    ParametrosCPS6.clear();
}
