#include "registry/xPrimeirosPorTrechos.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "registry/xPalavrasBusca.h"

namespace {
namespace WS_UNIDADE {

constexpr int kPrimeiroTrecho = 8;
constexpr int kMaiorTrecho = 128;
// Past this rank the stretches read so far tell where the list's last name falls, if the
// matches go on as they came; when that is past a quarter of the sample, so many stretches
// are left that one walk of the names in order costs less. Each stretch asks every column
// of every word for its holders in the stretch, so reading a quarter of the alphabet that
// way already costs several walks (two common surnames in a registry of 100,000: the
// stretches up to the list's end 100 ms, the walk 16 ms); where the list ends early, as
// in a registry of millions, the first stretches fill it.
constexpr int kPrimeiraPrevisao = 32;
constexpr double kMaisLonge = 0.25;

// Where a stretch ends: a name of the sample and its rank there.
struct Fim {
    QString nome;
    int posicao = 0;
};

const QString kAmostraDosNomes =
    QStringLiteral("(SELECT FIRST %1 W.A_NOME FROM PACIENTEPALAVRAS W ORDER BY W.PACIENTE)").arg(kPacientesNaAmostra);

// The registry's first patients keep their codes: once there are as many as the sample
// takes, their names are read once for each database. Ends that no longer fall where they
// did only make the stretches uneven.
QList<Fim> fimDosTrechos(db::Database& banco, db::Transaction* transacao, bool amostraCheia)
{
    static QHash<QString, QList<Fim>> lidos;
    const auto it = lidos.constFind(banco.databaseName());
    if (amostraCheia && it != lidos.constEnd())
        return *it;
    QStringList posicoes;
    for (int p = kPrimeiroTrecho; p < kPacientesNaAmostra; p = p < kMaiorTrecho ? p * 2 : p + kMaiorTrecho)
        posicoes << QString::number(p + 1);
    db::Statement leitura(banco, transacao);
    leitura.setSql(QStringLiteral("SELECT A_NOME, N FROM (SELECT A_NOME, ROW_NUMBER() OVER (ORDER BY A_NOME) AS N "
                                  "FROM %1) WHERE N IN (%2) AND A_NOME IS NOT NULL ORDER BY N")
                       .arg(kAmostraDosNomes, posicoes.join(QStringLiteral(", "))));
    leitura.execute();
    QList<Fim> fins;
    while (leitura.next()) {
        const Fim fim{leitura.value(0).toString(), leitura.value(1).toInt() - 1};
        if (!fins.isEmpty() && fins.last().nome == fim.nome)
            fins.last() = fim;
        else
            fins << fim;
    }
    if (amostraCheia)
        lidos.insert(banco.databaseName(), fins);
    return fins;
}

// How many names the sample holds, and how many of them match.
struct Amostra {
    int nomes = 0;
    int achados = 0;
};

Amostra amostraDo(db::Database& banco, db::Transaction* transacao, const QString& padrao)
{
    db::Statement leitura(banco, transacao);
    leitura.setSql(QStringLiteral("SELECT COUNT(*), SUM(IIF(A_NOME LIKE CAST(:PADRAO AS VARCHAR(200)), 1, 0)) FROM %1")
                       .arg(kAmostraDosNomes));
    leitura.param(QStringLiteral("PADRAO")).setValue(padrao);
    leitura.execute();
    return leitura.next() ? Amostra{leitura.value(0).toInt(), leitura.value(1).toInt()} : Amostra{};
}

}  // namespace WS_UNIDADE
}  // namespace

std::optional<QList<int>> PrimeirosDaLeitura(db::Database& banco, db::Transaction* transacao,
                                             const LeituraDosPrimeiros& leitura, int quantos)
{
    using namespace WS_UNIDADE;
    const Amostra a = amostraDo(banco, transacao, leitura.padrao);
    if (a.achados == 0)
        return std::nullopt;
    const int amostra = a.nomes;
    const QList<Fim> fins = fimDosTrechos(banco, transacao, amostra == kPacientesNaAmostra);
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
    for (const Fim& ate : fins) {
        for (auto it = leitura.parametros.begin(); it != leitura.parametros.end(); ++it)
            trecho.param(it.key()).setValue(it.value());
        trecho.param(QStringLiteral("NOMEDESDE")).setValue(desde);
        trecho.param(QStringLiteral("NOMEATE")).setValue(ate.nome);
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
        if (ate.posicao >= kPrimeiraPrevisao &&
            (codigos.isEmpty() || double(ate.posicao) * quantos / double(codigos.size()) > kMaisLonge * amostra))
            return std::nullopt;
        desde = ate.nome;
    }
    return std::nullopt;
}
