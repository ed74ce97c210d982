/*
 * Reads one nursing assessment row of an attendance and turns it into a sepsis level that two
 * yes/no tests interpret. UltimaAvaliacaoSepse keeps an unrecorded number as an empty optional,
 * and NivelSepse skips such a sign. The caller passes the level on to IndicaSepse and IndicaFebre.
 */
#include "data/xIndicacaoSepse.h"

#include "platform/db/Statement.h"
#include "platform/db/Values.h"

namespace {
namespace WS_UNIDADE {

bool presente(const QString& sinal)
{
    return sinal.trimmed() == QLatin1String("S");
}

// Without the null test toInt() would give 0, and a missing SO2 or PAS would then score as 90 or
// less.
std::optional<int> inteiro(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

}  // namespace WS_UNIDADE
}  // namespace

int NivelSepse(const std::optional<AvaliacaoSepse>& avaliacao)
{
    using WS_UNIDADE::presente;
    if (!avaliacao)
        return 0;
    const AvaliacaoSepse& a = *avaliacao;
    int nivel = 0;
    if (a.temperatura && (*a.temperatura < 35.0 || *a.temperatura > 37.8))
        ++nivel;
    if (a.fc && *a.fc > 90)
        ++nivel;
    if (a.fr && *a.fr > 20)
        ++nivel;
    if (a.so2 && *a.so2 <= 90)
        ++nivel;
    // Assignment, not addition: temperature 38.5, FC 110 and FR 24 count 3, and PAS 85 then makes
    // the level 2.
    if (a.pas && *a.pas <= 90)
        nivel = 2;
    for (const QString* sinal : {&a.sonolencia, &a.confusaoMental, &a.agitacao, &a.coma, &a.dispneia, &a.necessitaO2})
        if (presente(*sinal))
            nivel = 2;
    return nivel;
}

bool IndicaSepse(int nivel)
{
    return nivel >= 2;
}

bool IndicaFebre(int nivel, double temperatura)
{
    // Sepsis takes precedence: 38.0 at level 1 is fever, at level 2 it is not.
    return !IndicaSepse(nivel) && temperatura >= 37.9;
}

std::optional<AvaliacaoSepse> UltimaAvaliacaoSepse(db::Database& banco, db::Transaction* transacao, int codigocps,
                                                   bool soSinaisVitais)
{
    using WS_UNIDADE::inteiro;
    db::Statement q(banco, transacao);
    q.setSql(QStringLiteral(
        "SELECT FIRST 1 TEMPERATURA, FC, FR, SO2, PAS, SONOLENCIA, CONFUSAOMENTAL, AGITACAO, COMA, DISPNEIA,\n"
        "NECESSITAO2 FROM EVOLUCAOENF\n"
        "WHERE CODIGOCPS = :CODIGOCPS AND TIPO = '7'\n") +
             (soSinaisVitais ? QStringLiteral("AND CONTEUDO = 'SINAIS VITAIS'\n") : QString()) +
             QStringLiteral("ORDER BY DATAHORA DESC"));
    q.param("CODIGOCPS").setValue(codigocps);
    q.execute();
    if (!q.next())
        return std::nullopt;
    AvaliacaoSepse a;
    if (!q.value(0).isNull())
        a.temperatura = db::values::toDouble(q.value(0));
    a.fc = inteiro(q.value(1));
    a.fr = inteiro(q.value(2));
    a.so2 = inteiro(q.value(3));
    a.pas = inteiro(q.value(4));
    // A NULL text becomes an empty string, which presente() reads as absent.
    a.sonolencia = q.value(5).toString();
    a.confusaoMental = q.value(6).toString();
    a.agitacao = q.value(7).toString();
    a.coma = q.value(8).toString();
    a.dispneia = q.value(9).toString();
    a.necessitaO2 = q.value(10).toString();
    q.close();
    return a;
}
