/*
 * Turns the code ranges of a mixed-table plan into rows of one plain fee table. GeraTabelaNormal
 * reads the plan's UCO factor and its ranges, then fetches the source rows of each range and
 * builds one insert per row. A row starts from the defaults, is overlaid with the copied columns
 * and ends with computed prices and a new key. The range decides the pricing: a currency value, or
 * the plan's CONVPORTE values when it is marked CBHPM.
 */
#include "billing/catalogue/plans/xConveniosTabelaNormal.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {
namespace WS_UNIDADE {

// The catalogue columns a generated row takes from its source row.
const char* const kCopiadas[] = {
    "CH",          "CO",         "CHB",       "RESULTADO",     "ROTINA",   "TEMPERATURA", "TABPADRAOTISS",
    "MSGMATERIAL", "APTODOBRA",  "TIPOPROC",  "GRUPOSUS",      "AUTORIZACAO", "COTA",     "UTI",
    "CC",          "CBO",        "OBSERVACAO", "CONTABIL",     "A_CODAMB", "MATCOLETA",   "DHE",
    "A_SEXO",      "A_MINIMO",   "A_MAXIMO",  "A_VEZES",       "A_NOME",   "A_RESUMO",    "APELIDO",
    "SADT",        "ESPECIALIDADE", "PERMANENCIA", "LAB",      "A_TIPO",   "ATIVO",       "A_FILME",
    "TIPOFILME",   "INCIDENCIA", "A_AUXILIO", "A_PORTE",       "GRAUPARTICIPACAO",
};

// The values every generated row starts with.
QVariantMap padroes(int usuario)
{
    const QDateTime agora = QDateTime::currentDateTime();
    // A default survives only in columns that kCopiadas does not name, such as EMPRESA or FATOR;
    // in the others the source value replaces it, even a null one.
    return {{"EMPRESA", "1"},   {"A_SEXO", "A"},   {"A_MINIMO", 0},    {"INCIDENCIA", 0},  {"A_FILME", 0},
            {"SADT", 0},        {"A_PORTE", 0},    {"ANEST", 0},       {"A_MAXIMO", 125},  {"A_VEZES", 999},
            {"UTI", "S"},       {"CC", "S"},       {"PACOTE", "N"},    {"ATIVO", "S"},     {"SP", 0},
            {"CO", 0},          {"CH", 0},         {"GRUPO", "0"},     {"PACOTE1", "N"},   {"A_AUXILIO", 0},
            {"ATOS", 0},        {"PERMANENCIA", 0}, {"TEMPO", 0},      {"TIPOFILME", ""},  {"CUSTOEMBALAGEM", 0},
            {"FATOR", 1},       {"CODIGO", usuario}, {"DATA1", agora}, {"DATA2", agora}};
}

// With cbhpm set, pricing goes by porte and leaves moeda and fim unused.
struct Faixa {
    QString inicial, final_;
    int tabela = 0;
    QVariant fim;
    QVariant moeda;
    bool cbhpm = false;
};

util::Currency dinheiro(const QVariant& v)
{
    return v.isNull() ? util::Currency() : util::Currency::fromDouble(v.toDouble());
}

}  // namespace WS_UNIDADE
}  // namespace

util::Currency VezesEmCentavos(util::Currency valor, util::Currency fator)
{
    // The product stays in util::Exact until the single rounding: 2.50 times 0.33 is 0.825 and
    // becomes 0.82, the even cent.
    return util::Currency::cents(util::Exact(valor) * fator);
}

int GeraTabelaNormal(db::Database& banco, db::Transaction* transacao, int convenio, int tabela, int usuario)
{
    namespace u = WS_UNIDADE;
    const QVariant uco = db::scalar(banco,
                                    QStringLiteral("SELECT FIRST 1 VALOR FROM CONVPORTE WHERE CONVENIO = :CONVENIO "
                                                   "AND TRIM(PORTE) = 'UCO'"),
                                    {{"CONVENIO", convenio}}, transacao);
    // Without a UCO row, CO of a hierarchical range is multiplied by 1; a stored UCO is rounded to
    // cents before use.
    const util::Currency fatorUCO =
        uco.isNull() ? util::Currency::fromInteger(1) : u::dinheiro(uco).roundedToCents();

    std::vector<u::Faixa> faixas;
    {
        // The ranges are read in full, and the statement's scope ends, before the loop below
        // starts committing on the same transaction. The value indexes follow the order of the
        // select list.
        db::Statement st(banco, transacao);
        st.setSql(QStringLiteral("SELECT CODIGOAMB1, CODIGOAMB2, TABHON, FIM, MOEDAAMB, CBHPM FROM TABELA "
                                 "WHERE CONVENIO = :CONVENIO ORDER BY DATA1 DESC, INDICE"));
        st.param(QStringLiteral("CONVENIO")).setValue(convenio);
        st.execute();
        while (st.next())
            faixas.push_back({st.value(0).toString(), st.value(1).toString(), st.value(2).toInt(), st.value(3),
                              st.value(4), st.value(5).toString() == QLatin1String("S")});
    }
    QStringList colunas;
    for (const char* c : u::kCopiadas)
        colunas << QString::fromLatin1(c);
    int gerados = 0;
    for (const u::Faixa& f : faixas) {
        // The range's currency on its end date (none: the prices are zero).
        std::optional<util::Currency> moeda;
        if (!f.cbhpm) {
            // The inner select turns the currency number into its name; the outer one takes the
            // row of that name whose period contains FIM, the latest start first. A null FIM
            // matches no period and leaves moeda empty.
            const QVariant valor = db::scalar(
                banco,
                QStringLiteral("SELECT FIRST 1 A_VALOR FROM MOEDASTAB WHERE A_NOME = (SELECT FIRST 1 A_NOME FROM MOEDASTAB "
                               "WHERE MOEDAS = :MOEDA) AND A_INICIO <= :FIM AND A_FIM >= :FIM ORDER BY A_INICIO DESC"),
                {{"MOEDA", f.moeda}, {"FIM", f.fim}}, transacao);
            if (!valor.isNull())
                moeda = u::dinheiro(valor);
        }
        // Collected before the first insert, so rows appended for this range are not read back
        // when its table is also the target.
        std::vector<QVariantMap> origens;
        {
            db::Statement st(banco, transacao);
            st.setSql(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM SERVICOS WHERE TABELA = :TABELA AND A_CODAMB BETWEEN :INICIAL AND :FINAL "
                                     "ORDER BY A_CODAMB"));
            st.param(QStringLiteral("TABELA")).setValue(f.tabela);
            st.param(QStringLiteral("INICIAL")).setValue(f.inicial);
            st.param(QStringLiteral("FINAL")).setValue(f.final_);
            st.execute();
            while (st.next()) {
                QVariantMap linha;
                for (int i = 0; i < colunas.size(); ++i)
                    linha.insert(colunas[i], st.value(i));
                origens.push_back(linha);
            }
        }
        for (const QVariantMap& origem : origens) {
            QVariantMap linha = u::padroes(usuario);
            for (auto it = origem.cbegin(); it != origem.cend(); ++it)
                linha.insert(it.key(), it.value());
            const util::Currency ch = u::dinheiro(origem.value(QStringLiteral("CH")));
            const util::Currency co = u::dinheiro(origem.value(QStringLiteral("CO")));
            if (!f.cbhpm) {
                // A source CH of 100 with a currency of 0.35 gives 35.00; without a currency the
                // row is still appended, priced 0.
                linha[QStringLiteral("CH")] = moeda ? VezesEmCentavos(ch, *moeda).toDouble() : 0.0;
                linha[QStringLiteral("CO")] = moeda ? VezesEmCentavos(co, *moeda).toDouble() : 0.0;
            } else {
                // CHB of the source names the porte whose value multiplies CH. A porte the plan
                // does not price gives CH 0, while CO depends only on the UCO factor and does not
                // go through VezesEmCentavos.
                const QVariant porte = db::scalar(banco,
                                                  QStringLiteral("SELECT FIRST 1 VALOR FROM CONVPORTE WHERE CONVENIO = "
                                                                 ":CONVENIO AND TRIM(PORTE) = TRIM(:PORTE)"),
                                                  {{"CONVENIO", convenio}, {"PORTE", origem.value(QStringLiteral("CHB"))}},
                                                  transacao);
                linha[QStringLiteral("CH")] = porte.isNull() ? 0.0 : VezesEmCentavos(ch, u::dinheiro(porte)).toDouble();
                linha[QStringLiteral("CO")] = (fatorUCO * co).toDouble();
            }
            // The prices are in reais by now, so the porte is dropped from the new row.
            linha[QStringLiteral("CHB")] = QVariant();
            // Caps the copied limit: 130 becomes 125, 90 stays, and null stays null.
            const QVariant maximo = origem.value(QStringLiteral("A_MAXIMO"));
            if (!maximo.isNull() && maximo.toInt() > 125)
                linha[QStringLiteral("A_MAXIMO")] = 125;
            linha[QStringLiteral("TABELA")] = tabela;
            linha[QStringLiteral("CODIGOSERV")] =
                db::nextGeneratorValue(banco, QStringLiteral("GEN_SERVICO"), 1, transacao);
            // Each map key serves as both column and parameter name, so a column added to padroes
            // or kCopiadas reaches the insert without a change here.
            QStringList nomes, marcas;
            for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
                nomes << it.key();
                marcas << QStringLiteral(":") + it.key();
            }
            db::exec(banco,
                     QStringLiteral("INSERT INTO SERVICOS (") + nomes.join(QStringLiteral(", ")) +
                         QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                     linha, transacao);
            // With no transaction passed, nothing is committed here. Otherwise the rows appended
            // before an interruption stay in the table.
            if (transacao)
                transacao->commitWork();
            ++gerados;
        }
    }
    return gerados;
}
