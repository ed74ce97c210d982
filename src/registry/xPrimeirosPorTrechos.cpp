#include "registry/xPrimeirosPorTrechos.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// The same first patients the search's sample reads to tell how common its parts are.
constexpr int kAmostra = 2000;
constexpr int kPrimeiroTrecho = 8;
constexpr int kMaiorTrecho = 128;

const QString kAmostraDosNomes =
    QStringLiteral("(SELECT FIRST %1 W.A_NOME FROM PACIENTEPALAVRAS W ORDER BY W.PACIENTE)").arg(kAmostra);

// The registry's first patients keep their codes: their names are read once for each
// database. Ends that no longer fall where they did only make the stretches uneven.
QStringList fimDosTrechos(db::Database& banco, db::Transaction* transacao)
{
    static QHash<QString, QStringList> lidos;
    const auto it = lidos.constFind(banco.databaseName());
    if (it != lidos.constEnd())
        return *it;
    QStringList posicoes;
    for (int p = kPrimeiroTrecho; p < kAmostra; p = p < kMaiorTrecho ? p * 2 : p + kMaiorTrecho)
        posicoes << QString::number(p + 1);
    db::Statement leitura(banco, transacao);
    leitura.setSql(QStringLiteral("SELECT A_NOME FROM (SELECT A_NOME, ROW_NUMBER() OVER (ORDER BY A_NOME) AS N "
                                  "FROM %1) WHERE N IN (%2) AND A_NOME IS NOT NULL ORDER BY N")
                       .arg(kAmostraDosNomes, posicoes.join(QStringLiteral(", "))));
    leitura.execute();
    QStringList fins;
    while (leitura.next()) {
        const QString nome = leitura.value(0).toString();
        if (fins.isEmpty() || fins.last() != nome)
            fins << nome;
    }
    lidos.insert(banco.databaseName(), fins);
    return fins;
}

bool haNaAmostra(db::Database& banco, db::Transaction* transacao, const QString& padrao)
{
    return db::scalar(banco,
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE A_NOME LIKE CAST(:PADRAO AS VARCHAR(200))")
                          .arg(kAmostraDosNomes),
                      {{QStringLiteral("PADRAO"), padrao}}, transacao)
               .toInt() > 0;
}

}  // namespace WS_UNIDADE
}  // namespace

std::optional<QList<int>> PrimeirosDaLeitura(db::Database& banco, db::Transaction* transacao,
                                             const LeituraDosPrimeiros& leitura, int quantos)
{
    using namespace WS_UNIDADE;
    if (!haNaAmostra(banco, transacao, leitura.padrao))
        return std::nullopt;
    const QStringList fins = fimDosTrechos(banco, transacao);
    // The first stretch from the least name (the sample's names are among those after it):
    // every stretch is read by one statement.
    const QVariant menor = db::scalar(banco, QStringLiteral("SELECT MIN(A_NOME) FROM PACIENTEPALAVRAS"), {}, transacao);
    if (menor.isNull())
        return std::nullopt;
    db::Statement trecho(banco, transacao);
    trecho.setSql(
        QStringLiteral("SELECT W.PACIENTE %1 WHERE %2 ORDER BY W.A_NOME || ''").arg(leitura.origem, leitura.entre));
    // Each stretch in name order, the stretches one after the other: the rows read so far
    // are the first ones. A stretch begins with the name the one before ended with: those
    // rows are read twice, and kept once.
    QList<int> codigos;
    QSet<int> lidos;
    QString desde = menor.toString();
    for (const QString& ate : fins) {
        for (auto it = leitura.parametros.begin(); it != leitura.parametros.end(); ++it)
            trecho.param(it.key()).setValue(it.value());
        trecho.param(QStringLiteral("NOMEDESDE")).setValue(desde);
        trecho.param(QStringLiteral("NOMEATE")).setValue(ate);
        trecho.execute();
        while (codigos.size() < quantos && trecho.next()) {
            const int codigo = trecho.value(0).toInt();
            if (!lidos.contains(codigo)) {
                lidos.insert(codigo);
                codigos << codigo;
            }
        }
        if (codigos.size() == quantos) {
            trecho.close();
            return codigos;
        }
        desde = ate;
    }
    return std::nullopt;
}
