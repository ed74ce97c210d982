#include "inpatient/prescription/xRel_SUS1.h"

#include <QDir>

#include "core/xRotinasGrade.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace xRel_SUS1_detalhe {

report::Label* tituloSolicitacaoSUS(report::Band* b, qreal y, qreal w, const QString& texto)
{
    report::Label* l = b->addLabel(QRectF(0, report::px(y), report::px(w), report::px(22)), texto);
    l->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    l->alignment = Qt::AlignHCenter;
    return l;
}

// A caption over an empty writing space.
report::Label* espacoSolicitacaoSUS(report::Band* b, qreal x, qreal y, qreal w, qreal h, const QString& legenda)
{
    b->add<report::Shape>(QRectF(report::px(x), report::px(y), report::px(w), report::px(h)));
    report::Label* l = b->addLabel(QRectF(report::px(x + 2), report::px(y + 1), report::px(w - 4), report::px(11)), legenda);
    l->font = report::font(QStringLiteral("Arial"), 6);
    return l;
}

const char* const selectExames =
    "SELECT N3.A_DATA1, N3.A_MEDICOS, N3.A_NOTAMED, N3.CODIGOAMB, S.A_NOME, N.CODIGOCPS\n"
    "FROM NOTAMED3 N3 INNER JOIN NOTAMED N ON (N.A_NOTAMED = N3.A_NOTAMED)\n"
    "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = N3.CODIGOSERV)\n";

}  // namespace xRel_SUS1_detalhe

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
    namespace d = xRel_SUS1_detalhe;
    using report::px;
    title = QStringLiteral("SOLICITAÇÃO DE EXAME OU PROCEDIMENTO");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    report::Band* titulo = addBand(report::BandType::Title, px(210));
    titulo->name = QStringLiteral("Titulo");
    const qreal xs[2] = {0, w - 186};
    for (int i = 0; i < 2; ++i) {
        Figuras[i] = titulo->add<report::Picture>(QRectF(px(xs[i]), 0, px(186), px(68)));
        Figuras[i]->name = QStringLiteral("Figura%1").arg(i + 1);
        Figuras[i]->stretch = true;
        Figuras[i]->keepRatio = true;
    }
    d::tituloSolicitacaoSUS(titulo, 72, w, QStringLiteral("SOLICITAÇÃO DE EXAME"));
    d::tituloSolicitacaoSUS(titulo, 94, w, QStringLiteral("OU PROCEDIMENTO"));
    campos.caixa(titulo, 0, 122, w - 260, QStringLiteral("NOME DO PACIENTE"), QStringLiteral("A_NOME"));
    campos.caixa(titulo, w - 260, 122, 100, QStringLiteral("ATENDIMENTO"), QStringLiteral("CODIGOCPS"));
    campos.caixa(titulo, w - 160, 122, 160, QStringLiteral("Documento de Identidade"), QStringLiteral("IDENTIDADE"));
    campos.caixa(titulo, 0, 160, w - 360, QStringLiteral("ENDEREÇO DO PACIENTE"), QStringLiteral("ENDERECO"));
    campos.caixa(titulo, w - 360, 160, 60, QStringLiteral("Número"), QStringLiteral("NUMERO"));
    campos.caixa(titulo, w - 300, 160, 150, QStringLiteral("Bairro"), QStringLiteral("BAIRRO"));
    campos.caixa(titulo, w - 150, 160, 150, QStringLiteral("Cidade"), QStringLiteral("CIDADE"));
    report::Band* motivo = titulo->addChild(px(80));
    motivo->name = QStringLiteral("Motivo");
    d::espacoSolicitacaoSUS(motivo, 0, 2, w, 74, QStringLiteral("MOTIVO DA SOLICITAÇÃO"));

    report::Band* det = addBand(report::BandType::Detail, px(38));
    report::Label* procedimento = campos.caixa(det, 0, 0, w - 120, QStringLiteral("EXAME OU PROCEDIMENTO SOLICITADO"),
                                               QStringLiteral("PROCEDIMENTO"));
    report::Label* codigo = campos.caixa(det, w - 120, 0, 120, QStringLiteral("CÓDIGO"), QStringLiteral("CODIGOAMB"));
    printIfEmpty = true;
    needData = [this, procedimento, codigo](report::Report&) {
        const int i = detailNumber();
        if (i >= int(exames.size()))
            return false;
        procedimento->caption = exames.at(i).procedimento;
        codigo->caption = exames.at(i).codigo;
        return true;
    };

    report::Band* soma = addBand(report::BandType::Summary, px(150));
    soma->name = QStringLiteral("Resumo");
    d::espacoSolicitacaoSUS(soma, 0, 8, w - 160, 40, QStringLiteral("PROFISSIONAL SOLICITANTE"));
    w_Nome = soma->addLabel(QRectF(px(4), px(24), px(w - 168), px(18)), QString());
    w_Nome->name = QStringLiteral("w_Nome");
    w_Nome->font = report::font(QStringLiteral("Arial"), 9);
    campos.caixa(soma, w - 160, 8, 160, QStringLiteral("DATA"), QStringLiteral("A_DATA1"), 40);
    d::espacoSolicitacaoSUS(soma, 0, 54, w - 160, 40, QStringLiteral("AUTORIZAÇÃO"));
    d::espacoSolicitacaoSUS(soma, w - 160, 54, 160, 40, QStringLiteral("DATA"));
    d::espacoSolicitacaoSUS(soma, 0, 100, w - 160, 40, QStringLiteral("ASSINATURA DO PACIENTE"));
    d::espacoSolicitacaoSUS(soma, w - 160, 100, 160, 40, QStringLiteral("DATA"));
}

void TRel_SUS1::Preenche(const DadosFicha& d)
{
    namespace x = xRel_SUS1_detalhe;
    campos.limpa();
    for (const char* c : {"A_NOME", "IDENTIDADE", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE"})
        campos.poe(QString::fromLatin1(c), d.pac(c).trimmed());
    const bool figuras = SimFicha("InstLogosSolicitacaoSUS");
    const QStringList arquivos = FigurasSolicitacaoSUS();
    for (int i = 0; i < 2; ++i) {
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
        exames.append({ValorFicha(l.value(QStringLiteral("A_NOME"))).trimmed().left(100),
                       ValorFicha(l.value(QStringLiteral("CODIGOAMB"))).trimmed()});
    campos.poe(QStringLiteral("CODIGOCPS"),
               linhas.isEmpty() ? d.cps("CODIGOCPS") : ValorFicha(linhas.first().value(QStringLiteral("CODIGOCPS"))));
    campos.poe(QStringLiteral("A_DATA1"), linhas.isEmpty() ? QString() : ValorFicha(linhas.last().value(QStringLiteral("A_DATA1"))));
    // The rows are read: the next caller gives its own condition.
    CondicaoCPS6 = CondicaoPadraoCPS6();
    ParametrosCPS6.clear();
}
