/*
 * Lays out and fills the parts that the APAC technical reports have in common, leaving the exam
 * block to each report. A report calls cabecalhoLaudo, then places its own lines, then calls
 * rodapeLaudo, since each call continues below the last. Columns placed through linha are also
 * remembered in colunasExame_. At print time preencheAPAC fills the common fields and then calls
 * preencheExame, which by default prints the remembered columns.
 */
#include "billing/sus/xFichaAPACLaudo.h"

#include "billing/sus/xLaudosAIH.h"
#include "inpatient/admission/xConvencoesImpressao.h"



namespace {
namespace WS_UNIDADE {

// The catalogue name of a ten-digit code (group and catalogue code), in any fee table.
QString nomeDoCatalogo(const QString& codigo)
{
    // An unused procedure line has no code, so it gets an empty name without a query. Otherwise
    // "0702030015" is looked up as group "07" and code "02030015".
    if (codigo.isEmpty())
        return {};
    return impint::linha(QStringLiteral("SELECT FIRST 1 SUBSTRING(A_NOME FROM 1 FOR 400) AS NOME FROM SERVICOS "
                                        "WHERE GRUPOSUS = :GRUPOSUS AND A_CODAMB = :A_CODAMB"),
                         {{QStringLiteral("GRUPOSUS"), codigo.left(2)}, {QStringLiteral("A_CODAMB"), codigo.mid(2, 8)}})
        .value(QStringLiteral("NOME"))
        .toString();
}

}  // namespace WS_UNIDADE
}  // namespace

TFichaAPACLaudo::TFichaAPACLaudo(const QString& nomeFormulario, const QString& titulo)
    : TFichaAPAC(nomeFormulario, QStringLiteral("Laudo Médico Técnico para Emissão de APAC"), titulo, Cabecalho::Laudo)
{
}

void TFichaAPACLaudo::cabecalhoLaudo()
{
    identificacao(true);
    secao(QStringLiteral("PROCEDIMENTO SOLICITADO(S)"));
    rotulo(0, QStringLiteral("COD. DO PROCEDIMENTO"), 110);
    rotulo(110, QStringLiteral("NOME DO PROCEDIMENTO"), 500);
    rotulo(620, QStringLiteral("QTDE"));
    pula(13);
    for (int i = 1; i <= 6; ++i) {
        // Field names are the APAC column names with the line number, such as PROCED1 and QTDE1;
        // preencheAPAC builds the same names, so both loops must keep the same prefixes and the
        // range 1 to 6.
        valor(0, QByteArray("PROCED").append(QByteArray::number(i)).constData(), 110);
        valor(110, QByteArray("NOMEPROCED").append(QByteArray::number(i)).constData(), 500);
        valor(620, QByteArray("QTDE").append(QByteArray::number(i)).constData());
        pula(13);
    }
    justificativaDiagnostico();
}

void TFichaAPACLaudo::linha(const QString& rotulo, const char* coluna, qreal larguraRotulo)
{
    campo(0, rotulo, coluna, larguraRotulo);
    // This entry is what makes the default preencheExame fill the field. A field placed with campo
    // alone is not in the list, so the report must add it or fill it itself.
    colunasExame_ << QString::fromLatin1(coluna);
    pula();
}

void TFichaAPACLaudo::rodapeLaudo()
{
    pula(10);
    campo(0, QStringLiteral("Data do APAC"), "DATA", 200);
    campo(210, QStringLiteral("Validade"), "VALIDADE", 200);
    pula(30);
    valor(0, "NOMEMEDICO", 400);
    pula(13);
    valor(0, "CONSELHO", 300);
    valor(310, "NUMEROCONSELHO", 200);
    pula();
}

void TFichaAPACLaudo::preencheAPAC(const QVariantMap& apac)
{
    namespace x = WS_UNIDADE;
    // The company is put before the check for an empty row, so a number without an APAC still
    // prints the establishment.
    poe("RAZAOSOCIAL", laudoaih::empresa("RAZAOSOCIAL"));
    poe("CNES", laudoaih::empresa("CNES"));
    poePaciente(apac, responsavel_);
    if (apac.isEmpty())
        return;
    for (int i = 1; i <= 6; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QString codigo = de(apac, QByteArray("PROCED").append(n).constData());
        poe(QByteArray("PROCED").append(n).constData(), codigo);
        poe(QByteArray("NOMEPROCED").append(n).constData(), x::nomeDoCatalogo(codigo));
        poe(QByteArray("QTDE").append(n).constData(), de(apac, QByteArray("QTDE").append(n).constData()));
    }
    poe("NOMECID", laudoaih::descrCID(de(apac, "CID")));
    for (const char* c : {"CID", "CIDSEC", "CIDOUTRO"})
        poe(c, de(apac, c));
    poe("DATA", laudoaih::data(apac.value(QStringLiteral("DATA"))));
    poe("VALIDADE", laudoaih::data(apac.value(QStringLiteral("VALIDADE"))));
    // A professional or council type missing prints empty.
    const QVariantMap medico = impint::linha(
        QStringLiteral("SELECT M.A_NOME, M.A_CREMEB, T.DESCRICAO FROM MEDICOS M "
                       "LEFT JOIN TISS12 T ON (T.CODIGO = M.TIPOCONSELHO) WHERE M.A_MEDICOS = :A_MEDICOS"),
        {{QStringLiteral("A_MEDICOS"), apac.value(QStringLiteral("PROFISSIONAL"))}});
    poe("NOMEMEDICO", medico.value(QStringLiteral("A_NOME")).toString().trimmed());
    poe("CONSELHO", medico.value(QStringLiteral("DESCRICAO")).toString().trimmed());
    // The prefix depends on the professional being found, so an unknown one prints nothing instead
    // of a bare "nº ".
    poe("NUMEROCONSELHO", medico.isEmpty() ? QString()
                                           : QStringLiteral("nº ") + medico.value(QStringLiteral("A_CREMEB")).toString().trimmed());
    // Runs last and only with a row, so a report's override can rely on the common fields and
    // replace any of them.
    preencheExame(apac);
}

void TFichaAPACLaudo::preencheExame(const QVariantMap& apac)
{
    // Values print as plain text with no date formatting; a report whose columns need another form
    // overrides this method.
    for (const QString& c : colunasExame_)
        poe(c.toLatin1().constData(), apac.value(c).toString().trimmed());
}
