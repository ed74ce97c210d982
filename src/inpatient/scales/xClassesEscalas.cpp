/*
 * Turns scale scores and ticked assessment items into the risk texts of each scale. Four rules are
 * plain threshold ladders on a number, the NEWS rule reads its parameters from a dataset row, and
 * the two thromboembolism rules add weighted items to points for age before picking a class.
 * CalculaCamposNEWS is the one that writes, filling the row's TOTAL and COR; the others return
 * their result. Nothing is kept between calls.
 */
#include "inpatient/scales/xClassesEscalas.h"

#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// The points count per marked column, not per list: two marked columns in a 3-point list add 6.
int soma(const ItemTEV& marcado, std::initializer_list<const char*> colunas, int pontos)
{
    int total = 0;
    for (const char* c : colunas)
        if (marcado(c))
            total += pontos;
    return total;
}

// Stops at the first marked column, so several contraindications still give one notice, and none
// gives an empty text. The score plays no part: a low-risk patient gets the notice too.
QString contraIndicacao(const ItemTEV& marcado)
{
    for (const char* c : {"HEMORAGIA", "PLAQUETAS", "ANTICOAGULANTECI", "TROMPOCITOPENIA", "LCR", "INSUFICIENCIARENAL",
                          "TROMBOLITICO", "DOENCAARTERIAL", "ICCCI", "TROMBOSE", "INFECCAOCI", "FRATURA"})
        if (marcado(c))
            return QStringLiteral("Verificar contra-indicação na avaliação de risco");
    return {};
}

}  // namespace WS_UNIDADE
}  // namespace

// A lower score means a higher risk, so the limits rise and the first that fits wins: 12 fails the
// test for 9 and is "Risco elevado". A score of 0 lands in the gravest class.
QString ClasseBraden(int r)
{
    if (r <= 9)
        return QStringLiteral("Risco muito elevado");
    if (r <= 12)
        return QStringLiteral("Risco elevado");
    if (r <= 14)
        return QStringLiteral("Risco moderado");
    if (r <= 18)
        return QStringLiteral("Risco leve");
    return QStringLiteral("Sem Risco");
}

// Here risk grows with the score, so the highest limit is tested first; testing 3 first would
// class a 6 as moderate.
QString ClasseNIX(int r)
{
    if (r >= 6)
        return QStringLiteral("Risco Alto");
    if (r >= 3)
        return QStringLiteral("Risco Moderado");
    return QStringLiteral("Risco Baixo");
}

QString ClasseMorse(int r)
{
    if (r <= 24)
        return QStringLiteral("Baixo Risco");
    if (r <= 50)
        return QStringLiteral("Médio Risco");
    return QStringLiteral("Alto Risco");
}

// The limits are inclusive: 17 is still minimal care, 18 already intermediate.
QString ClasseFugulin(int r)
{
    if (r <= 17)
        return QStringLiteral("Cuidado mínimo");
    if (r <= 22)
        return QStringLiteral("Cuidado intermediário");
    if (r <= 27)
        return QStringLiteral("Cuidado alta dependência");
    if (r <= 34)
        return QStringLiteral("Cuidado semi-intensivo");
    return QStringLiteral("Cuidado intensivo");
}

std::optional<PontuacaoNEWS> PontuacaoDoRegistroNEWS(db::DataSet& ds)
{
    const auto inteiro = [&ds](const char* coluna) -> std::optional<int> {
        const db::Field& f = ds.field(QString::fromLatin1(coluna));
        return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
    };
    // Positional, in the member order of ParametrosNEWS. The fourth place, the temperature, starts
    // empty because it is a decimal from XOPCAO01, which inteiro would not read as such.
    ParametrosNEWS p{inteiro("OPCAO01"), inteiro("OPCAO02"), inteiro("OPCAO03"), std::nullopt,
                     inteiro("OPCAO05"), inteiro("OPCAO06"), inteiro("OPCAO07")};
    const db::Field& temperatura = ds.field(QStringLiteral("XOPCAO01"));
    if (!temperatura.isNull())
        p.temperatura = temperatura.asFloat();
    // The score and its colour show once all seven parameters are answered: an empty one
    // would count as its worst band, and a normal adult being typed in would flash red.
    if (!p.frequenciaRespiratoria || !p.saturacao || !p.oxigenioComplementar || !p.temperatura ||
        !p.pressaoSistolica || !p.frequenciaCardiaca || !p.consciencia)
        return std::nullopt;
    return PontuaNEWS(p);
}

PontuacaoNEWS CalculaCamposNEWS(db::DataSet& ds)
{
    const std::optional<PontuacaoNEWS> r = PontuacaoDoRegistroNEWS(ds);
    if (!r) {
        // Both are emptied so that the score of a complete row does not linger once one parameter
        // is erased.
        ds.field(QStringLiteral("TOTAL")).clear();
        ds.field(QStringLiteral("COR")).clear();
        return {};
    }
    ds.field(QStringLiteral("TOTAL")).setValue(r->total);
    ds.field(QStringLiteral("COR")).setValue(r->cor);
    return *r;
}

QString RiscoChecklist(const QVariant& resultado)
{
    // Null becomes an empty text, which is not "0", so an unanswered checklist reads "Com Risco".
    const QString texto = resultado.isNull() ? QString() : resultado.toString().trimmed();
    return texto == QLatin1String("0") ? QStringLiteral("Sem Risco") : QStringLiteral("Com Risco");
}

PontuacaoTEV PontuaTEVClinico(const ItemTEV& marcado, int idade)
{
    using WS_UNIDADE::soma;
    PontuacaoTEV p;
    // At 72 with CANCER marked this gives 1 + 3 = 4, "Alto Risco"; at 69 the same item gives 3,
    // "Baixo Risco".
    p.resultado = (idade >= 70 ? 1 : 0) +
                  soma(marcado, {"INSUFICIENCIACR", "IAM_AVC", "INFECCAO", "OBESIDADE", "HORMONIOTERAPIA"}, 1) +
                  soma(marcado, {"TRAUMA"}, 2) +
                  soma(marcado, {"CANCER", "TEV_PREVIO", "MOBILIDADEREDUZIDA", "TROMBOFILIA"}, 3);
    p.descricao = p.resultado >= 4 ? QStringLiteral("Alto Risco") : QStringLiteral("Baixo Risco");
    p.mensagem = WS_UNIDADE::contraIndicacao(marcado);
    return p;
}

PontuacaoTEV PontuaTEVCirurgico(const ItemTEV& marcado, int idade)
{
    using WS_UNIDADE::soma;
    PontuacaoTEV p;
    // Tested from the oldest band down: 41 to 60 gives 1, 61 to 74 gives 2, 75 and over 3.
    const int faixa = idade >= 75 ? 3 : idade >= 61 ? 2 : idade >= 41 ? 1 : 0;
    p.resultado = faixa +
                  soma(marcado,
                       {"CIRURGIAGRANDE", "DOENCAINFINTESTINAL", "CIRURGIAPQPORTE", "DOENCAPULMONARGRAVE", "DPOC",
                        "EDEMAMMII", "GRAVIDEZEPOSPARTO", "HORMONIOTERAPIA", "IAM", "ICC", "OBESIDADE", "ABORTO", "SEPSE",
                        "VARISES"},
                       1) +
                  soma(marcado,
                       {"ARTROSCOPIA", "CANCER", "CVC", "CIRURGIAABERTA", "CIRURGIALAPAROSCOPICA", "MOBILIDADEREDUZIDA",
                        "IMOBILIZACAOGESSADA"},
                       2) +
                  soma(marcado,
                       {"TEVPREVIO", "TEVFAMILIAR", "FATORVLEIDEN", "PROTOMBINA", "ANTICOAGULANTE", "ANTICARDIOLIPINA",
                        "HOMOCISTEINA", "TROBOCITOPENIA", "TROMBOFILIAS"},
                       3) +
                  soma(marcado, {"AVC", "ARTROPLASTIA", "FRATURAQUADRIL", "POLITRAUMA", "TRM"}, 5);
    // Only a patient under 41 with no scored item reaches 0. At 65 with CVC marked the total is 2
    // + 2 = 4, "Moderado Risco"; one more item makes it high.
    if (p.resultado == 0)
        p.descricao = QStringLiteral("Muito Baixo Risco");
    else if (p.resultado <= 2)
        p.descricao = QStringLiteral("Baixo Risco");
    else if (p.resultado <= 4)
        p.descricao = QStringLiteral("Moderado Risco");
    else
        p.descricao = QStringLiteral("Alto Risco");
    p.mensagem = WS_UNIDADE::contraIndicacao(marcado);
    return p;
}
