/*
 * Counts the fluid balance from record rows and writes the drains and drugs as text. A row, read
 * singly or summed by the accumulated select, goes through ValoresDaLinha into a ValoresBalanco,
 * so both cases follow the same column rules. The drain table drives the summed columns, the
 * reading of a row and the printed text, which keeps the three in step.
 */
#include "inpatient/nursing/xBalancoHidrico.h"

#include "platform/db/Statement.h"
#include "inpatient/nursing/xLinhaConsultaEnf.h"

// Each column name serves both as SQL text and as the key in the row map, so it must match the
// database column exactly. The order here is the printed order.
const DrenoBalanco kDrenosBalanco[12] = {
    {"DRENOTORAXD", "Torax direito "},      {"DRENOTORAXE", "Torax esquerdo "},
    {"DRENOBLAKED", "Blake direito "},      {"DRENOBLAKEE", "Blake esquerdo "},
    {"DRENOPENROSED", "Penrose direito "},  {"DRENOPENROSEE", "Penrose esquerdo "},
    {"DVE", "DVE "},                        {"DRENOTUBULARD", "Tubular direito "},
    {"DRENOTUBULARE", "Tubular esquerdo "}, {"DRENOPORTOVACD", "Portovac direito"},
    {"DRENOPORTOVACE", "Portovac esquerdo "}, {"VAC", "VAC "},
};

namespace {
namespace WS_UNIDADE {

qint64 inteiroBalanco(const QVariantMap& linha, const char* coluna)
{
    // A column missing from the map gives an invalid QVariant, which also tests as null, so absent
    // and empty columns both count 0.
    const QVariant v = linha.value(QString::fromLatin1(coluna));
    return v.isNull() ? 0 : v.toLongLong();
}

}  // namespace WS_UNIDADE
}  // namespace

// A field added to ValoresBalanco must be added here too, or totals built from several records
// will leave it out.
ValoresBalanco& ValoresBalanco::operator+=(const ValoresBalanco& o)
{
    vo += o.vo;
    iv += o.iv;
    med += o.med;
    sangue += o.sangue;
    diurese += o.diurese;
    gi += o.gi;
    hemodialise += o.hemodialise;
    drenos += o.drenos;
    drogas += o.drogas;
    return *this;
}

ValoresBalanco ValoresDaLinha(const QVariantMap& linha)
{
    using WS_UNIDADE::inteiroBalanco;
    ValoresBalanco v;
    v.vo = inteiroBalanco(linha, "VO");
    v.iv = inteiroBalanco(linha, "IV");
    v.med = inteiroBalanco(linha, "MED");
    v.sangue = inteiroBalanco(linha, "SANGUE");
    v.diurese = inteiroBalanco(linha, "DIURESE");
    v.gi = inteiroBalanco(linha, "GI");
    v.hemodialise = inteiroBalanco(linha, "HEMODIALISE");
    for (const DrenoBalanco& d : kDrenosBalanco)
        v.drenos += inteiroBalanco(linha, d.coluna);
    // The drugs stay apart from iv here because ivComDrogas() adds them; adding them to iv as well
    // would count them twice. A row without DROGASBALANCO gives 0.
    v.drogas = inteiroBalanco(linha, "DROGASBALANCO");
    return v;
}

QString SqlBalancoAcumulado()
{
    // The same condition closes both the drug sum and the record sums, so the two cover the same
    // records. Each select must therefore keep the aliases E and C.
    const QString condicao = QStringLiteral(
        "WHERE E.CODIGOCPS = :CODIGOCPS AND E.DATAHORA >= C.A_DATAFAT AND E.TIPO = '7'\n"
        "AND E.CONTEUDO = 'SINAIS VITAIS'");
    QString colunas;
    for (const char* c : {"VO", "IV", "MED", "SANGUE", "DIURESE", "GI", "HEMODIALISE"})
        colunas += QStringLiteral(", SUM(E.%1) AS %1").arg(QString::fromLatin1(c));
    for (const DrenoBalanco& d : kDrenosBalanco)
        colunas += QStringLiteral(", SUM(E.%1) AS %1").arg(QString::fromLatin1(d.coluna));
    // The drugs are summed in a subquery of their own because joining them to the record sums
    // would repeat a record once per drug: a record with VO 200 and two drugs would add 400.
    return QStringLiteral("SELECT S.*, (SELECT SUM(M.QUANTIDADE) FROM MEDICAMENTOBALANCO M\n"
                          "INNER JOIN EVOLUCAOENF E ON (E.EVOLUCAO = M.NUMERO)\n"
                          "INNER JOIN CPS1 C ON (C.CODIGOCPS = E.CODIGOCPS)\n") +
           condicao + QStringLiteral(") AS DROGASBALANCO\nFROM (SELECT COUNT(*) AS REGISTROS") + colunas +
           QStringLiteral("\nFROM EVOLUCAOENF E INNER JOIN CPS1 C ON (C.CODIGOCPS = E.CODIGOCPS)\n") + condicao +
           QStringLiteral(") S");
}

ValoresBalanco BalancoAcumulado(db::Database& banco, db::Transaction* transacao, int codigocps)
{
    db::Statement q(banco, transacao);
    q.setSql(SqlBalancoAcumulado());
    q.param("CODIGOCPS").setValue(codigocps);
    q.execute();
    // The sums have no GROUP BY, so an attendance without records still yields a row, with null
    // sums that are read as 0. The empty map covers a query that returns no row.
    return ValoresDaLinha(q.next() ? LinhaConsultaEnf(q) : QVariantMap());
}

QString TextoDrogasBalanco(db::Database& banco, db::Transaction* transacao, int evolucao)
{
    db::Statement q(banco, transacao);
    q.setSql(QStringLiteral("SELECT NOME, QUANTIDADE FROM MEDICAMENTOBALANCO WHERE NUMERO = :NUMERO ORDER BY INDICE"));
    q.param("NUMERO").setValue(evolucao);
    q.execute();
    QString texto;
    while (q.next())
        texto += q.value(0).toString().trimmed() + QLatin1Char(':') + q.value(1).toString() + QStringLiteral("ml, ");
    return texto;
}

QString TextoDrenosBalanco(const QVariantMap& linha)
{
    QString texto;
    for (const DrenoBalanco& d : kDrenosBalanco) {
        const QVariant v = linha.value(QString::fromLatin1(d.coluna));
        // A drain recorded as 0 is still printed; only null or blank values are skipped.
        if (v.isNull() || v.toString().trimmed().isEmpty())
            continue;
        texto += QString::fromLatin1(d.rotulo) + v.toString() + QStringLiteral(", ");
    }
    return texto.isEmpty() ? texto : QStringLiteral("Dreno(s):") + texto;
}

int FaixaIconeDor(const QString& nivel)
{
    bool ok = false;
    const int n = nivel.trimmed().toInt(&ok);
    // The level must be a whole number: "3.5" fails the conversion and gives -1, like a negative
    // level.
    if (!ok || n < 0)
        return -1;
    if (n == 0)
        return 0;
    // Integer division pairs the levels: 3 and 4 both give 2, and 5 gives 3. Levels above 10 stay
    // at 5, the last picture.
    return qMin((n + 1) / 2, 5);
}
