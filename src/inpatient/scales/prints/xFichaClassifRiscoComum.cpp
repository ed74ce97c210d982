/*
 * Reads the data shared by the risk-classification sheets and turns it into ready captions. The
 * readers that run SQL here go through one helper that returns the first row as a map keyed by
 * upper-case column name, so the rest of the code works on maps and not on open statements. A
 * sheet first loads the attendance map, then passes that same map to the address and caption
 * builders. Nurse, questionnaire answers and emergency notice are looked up separately by
 * attendance number. Without a database connection the helper yields an empty map, which its
 * callers treat like a missing row.
 */
#include "inpatient/scales/prints/xFichaClassifRiscoComum.h"

#include "core/xRotinasDatas.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xEmergenciasRecentes.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace {
namespace WS_UNIDADE {

// Null while the data module or its connection is absent, so a caller must test it before
// dereferencing.
db::Database* bancoFicha()
{
    return Dados ? Dados->conexoes().Fatura : nullptr;
}

db::Transaction* transacaoFicha()
{
    return Dados ? Dados->conexoes().TransFatura : nullptr;
}

// Reads only the first row, so a query that can match several must order them itself. No
// connection and no matching row both give an empty map. Column names are upper-cased, so keys are
// looked up in capitals however the SQL spells them; a repeated name keeps its last value.
QVariantMap linhaFicha(const QString& sql, const QVariantMap& params, const QString& prefixo = {})
{
    QVariantMap linha;
    db::Database* banco = bancoFicha();
    if (!banco)
        return linha;
    db::Statement s(*banco, transacaoFicha());
    s.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        s.param(it.key()).setValue(it.value());
    s.execute();
    if (s.next()) {
        const std::vector<db::ColumnInfo>& colunas = s.columns();
        for (int i = 0; i < int(colunas.size()); ++i)
            linha.insert(prefixo + colunas.at(size_t(i)).name.toUpper(), s.value(i));
    }
    return linha;
}

}  // namespace WS_UNIDADE
}  // namespace

QVariantMap AtendimentoFichaRisco(int codigocps)
{
    namespace d = WS_UNIDADE;
    // The left joins keep the attendance even when it has no matching professional, specialty or
    // user. The aliases matter: NOMEESPECIALIDADE stays apart from the ESPECIALIDADE code that
    // CPS1.* already brings.
    QVariantMap a = d::linhaFicha(QStringLiteral("SELECT CPS1.*, MEDICOS.A_NOME AS NOMEMEDICO, ESPECIALIDADE.NOME AS NOMEESPECIALIDADE,\n"
                                                 "USUARIOS.APELIDO AS APELIDOUSUARIO FROM CPS1\n"
                                                 "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)\n"
                                                 "LEFT JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = CPS1.ESPECIALIDADE)\n"
                                                 "LEFT JOIN USUARIOS ON (USUARIOS.CODIGO = CPS1.CODIGO)\n"
                                                 "WHERE CPS1.CODIGOCPS = :CODIGOCPS"),
                                  {{QStringLiteral("CODIGOCPS"), codigocps}});
    // Needs the first query's CODIGOPAC. The prefix stops patient columns from replacing
    // attendance columns of the same name when the maps are merged.
    const QVariantMap p = d::linhaFicha(QStringLiteral("SELECT * FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                                        {{QStringLiteral("CODIGOPAC"), a.value(QStringLiteral("CODIGOPAC"))}},
                                        QStringLiteral("PAC_"));
    a.insert(p);
    return a;
}

QString EnderecoFichaRisco(const QVariantMap& a)
{
    const auto v = [&a](const char* c) { return a.value(QStringLiteral("PAC_") + QLatin1String(c)).toString().trimmed(); };
    QString texto = v("ENDERECO") + QStringLiteral(", ") + v("NUMERO");
    if (!v("COMPLEMENTO").isEmpty())
        texto += QStringLiteral(", ") + v("COMPLEMENTO");
    // District and city always follow, so a full result is "Rua A, 10, Ap 2, Centro - Recife", and
    // without a complement "Rua A, 10, Centro - Recife".
    return texto + QStringLiteral(", ") + v("BAIRRO") + QStringLiteral(" - ") + v("CIDADE");
}

QString AvisoEmergenciasFichaRisco(int codigopac, int codigocps)
{
    return AvisoEmergenciasRecentes(EmergenciasRecentes(codigopac, codigocps));
}

EnfermeiroFichaRisco EnfermeiroClassificador(int grupo, int codigocps)
{
    namespace d = WS_UNIDADE;
    EnfermeiroFichaRisco e;
    // Unanswered rows are filtered out, and the inner join drops an answer whose user is not
    // registered; either way the result can be empty and the caller gets a blank struct.
    const QVariantMap quem = d::linhaFicha(
        QStringLiteral("SELECT FIRST 1 u.A_NOME, u.MATRICULA, u.MEDICO FROM CLASSIFICACAO_RISCO_IMPRESSO(:IN_GRUPO, :CPS) p\n"
                       "INNER JOIN USUARIOS u ON (u.CODIGO = p.USER1)\n"
                       "WHERE p.RESPOSTA IS NOT NULL"),
        {{QStringLiteral("IN_GRUPO"), grupo}, {QStringLiteral("CPS"), codigocps}});
    if (quem.isEmpty())
        return e;
    e.legenda = quem.value(QStringLiteral("A_NOME")).toString() + QStringLiteral(" / CR:") +
                quem.value(QStringLiteral("MATRICULA")).toString();
    // Without the images connection the caption is still returned and the signature stays a null
    // image, which MostraEnfermeiroFichaRisco then hides.
    if (SGBD)
        e.assinatura = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens,
                                                    quem.value(QStringLiteral("MEDICO")).toInt(), kRubricaDigitalizada);
    return e;
}

QString RespostaFichaRisco(int codigocps, const QString& grupo, const QString& pergunta)
{
    namespace d = WS_UNIDADE;
    // Group and question are matched by their description, so callers must pass the stored text. A
    // chosen option takes its text from PRONTUARIO_RESPOSTA, otherwise the typed text is used. If
    // a question was answered more than once, the order by makes the lowest ID_PRONT win, since
    // one row is read.
    const QVariantMap r = d::linhaFicha(
        QStringLiteral("select a.ID_PRONT, a.PRONT_CPS, b.PRONT_PERG_DESCRICAO, b.PRONT_PERG_GRUPO, d.GRUPO_DESCRICAO,\n"
                       "case when (a.ID_PRONT_RESP is not null) then c.PRONT_RESPOSTA else a.PRONT_RESPOSTA end as resposta\n"
                       "from PRONTUARIO a\n"
                       "inner join PRONTUARIO_PERGUNTA b on (a.ID_PRONT_PERG=b.ID_PRONT_PERG)\n"
                       "inner join PRONTUARIO_GRUPO d on (b.PRONT_PERG_GRUPO=d.ID_PRONT_GRUPO)\n"
                       "left join PRONTUARIO_RESPOSTA c on (a.ID_PRONT_RESP=c.ID_PRONT_RESP)\n"
                       "where (a.PRONT_CPS = :CPS) and (d.GRUPO_DESCRICAO = :GRUPO) and (b.PRONT_PERG_DESCRICAO = :PERGUNTA)\n"
                       "order by a.ID_PRONT"),
        {{QStringLiteral("CPS"), codigocps}, {QStringLiteral("GRUPO"), grupo}, {QStringLiteral("PERGUNTA"), pergunta}});
    return r.value(QStringLiteral("RESPOSTA")).toString();
}

// FolhaClassifRisco is compared without regard to case or outer spaces and has priority. Any value
// other than the two names, not just an empty one, falls through to ModeloImpClassRisco.
LayoutClassifRisco EscolheLayoutClassifRisco()
{
    QString folha;
    BuscaParametro(QStringLiteral("FolhaClassifRisco"), folha);
    folha = folha.trimmed().toUpper();
    if (folha == QLatin1String("ZAFT"))
        return LayoutClassifRisco::ZAFT;
    if (folha == QLatin1String("LUMBRA"))
        return LayoutClassifRisco::Lumbra;
    QString modelo;
    BuscaParametro(QStringLiteral("ModeloImpClassRisco"), modelo);
    return modelo.trimmed() == QLatin1String("1") ? LayoutClassifRisco::Lumbra : LayoutClassifRisco::Padrao;
}

// Keys without "PAC_" come from the attendance: CNS is its MATRICULA and RESPONSAVEL its own
// column. The age is counted up to the attendance date, or up to today when that date is missing;
// without a valid birth date both NASC and IDADE stay blank.
QMap<QString, QString> CamposPacienteFichaRisco(const QVariantMap& a, int cps)
{
    const auto v = [&a](const char* c) { return a.value(QLatin1String(c)).toString().trimmed(); };
    const QDate atendimento = a.value(QStringLiteral("A_DATAFAT")).toDateTime().date();
    const QDate nasc = a.value(QStringLiteral("PAC_NASC")).toDateTime().date();
    return {
        {QStringLiteral("NOME"), v("PAC_A_NOME")},
        {QStringLiteral("CODIGO"), v("CODIGOPAC")},
        {QStringLiteral("NASC"), nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString()},
        {QStringLiteral("IDADE"),
         nasc.isValid() ? IdadeImpressao(atendimento.isValid() ? atendimento : QDate::currentDate(), nasc) : QString()},
        {QStringLiteral("IDENTIDADE"), v("PAC_IDENTIDADE")},
        {QStringLiteral("PRONTUARIO"), v("PAC_PRONTUARIO")},
        {QStringLiteral("PAI"), v("PAC_PAI")},
        {QStringLiteral("MAE"), v("PAC_MAE")},
        {QStringLiteral("NATURALIDADE"), v("PAC_NATURALIDADE")},
        {QStringLiteral("SEXO"), v("PAC_SEXO")},
        {QStringLiteral("TELEFONE"), v("PAC_TELEFONE")},
        {QStringLiteral("CELULAR"), v("PAC_CELULAR")},
        {QStringLiteral("ENDERECO"), EnderecoFichaRisco(a)},
        {QStringLiteral("RESPONSAVEL"), v("RESPONSAVEL")},
        {QStringLiteral("CNS"), v("MATRICULA")},
        {QStringLiteral("CPS"), QString::number(cps)},
    };
}

// An empty caption leaves the label as it was, so set any fallback text before calling this.
void MostraEnfermeiroFichaRisco(const EnfermeiroFichaRisco& e, report::Label& legenda, report::Picture& assinatura)
{
    if (!e.legenda.isEmpty())
        legenda.caption = e.legenda;
    assinatura.image = e.assinatura;
    assinatura.enabled = !e.assinatura.isNull();
}
