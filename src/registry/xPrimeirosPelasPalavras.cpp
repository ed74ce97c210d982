#include "registry/xPrimeirosPelasPalavras.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <QSet>

#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

constexpr int kColunas = 6;
// The names of the registry's first patients (by code) tell how the names spread over the
// alphabet: the stretches read end at the names of these ranks among them, each twice as
// far as the one before, so that a search whose first patients come early reads little
// and one whose come late reads at most about twice what it needs.
constexpr int kAmostra = 2000;
constexpr int kPrimeiroTrecho = 8;

// Where a stretch of names is bounded: from a name on, before one, both or neither.
struct Limites {
    bool desde = false;
    bool ate = false;
    int forma() const { return (desde ? 1 : 0) + (ate ? 2 : 0); }
};

struct Achado {
    QString nome;
    int paciente = 0;
};

// One word in one column, or the names the columns cannot hold whole: its holders in the
// order of their names, through the column's index (Pn, A_NOME), a stretch at a time.
class Ramo {
public:
    Ramo(int coluna, QVariant palavra) : coluna_(coluna), palavra_(std::move(palavra)) {}

    void le(db::Database& banco, db::Transaction* transacao, const QString& condicao, const QVariantMap& parametros,
            int quantos, Limites limites, const QString& desde, const QString& ate, QList<Achado>& achados,
            QSet<int>& vistos)
    {
        std::unique_ptr<db::Statement>& leitura = leituras_[limites.forma()];
        if (!leitura) {
            leitura = std::make_unique<db::Statement>(banco, transacao);
            leitura->setSql(sql(condicao, quantos, limites));
        }
        if (!palavra_.isNull())
            leitura->param(QStringLiteral("PALAVRAGUIA")).setValue(palavra_);
        if (limites.desde)
            leitura->param(QStringLiteral("NOMEDESDE")).setValue(desde);
        if (limites.ate)
            leitura->param(QStringLiteral("NOMEATE")).setValue(ate);
        for (auto it = parametros.begin(); it != parametros.end(); ++it)
            leitura->param(it.key()).setValue(it.value());
        leitura->execute();
        while (leitura->next()) {
            const int paciente = leitura->value(1).toInt();
            if (!vistos.contains(paciente)) {
                vistos.insert(paciente);
                achados.append({leitura->value(0).toString(), paciente});
            }
        }
    }

private:
    // FIRST lets the engine walk the column's index in name order rather than gather the
    // word's holders and sort them: no stretch gives more than the list shows.
    QString sql(const QString& condicao, int quantos, Limites limites) const
    {
        const QString coluna = QStringLiteral("W.P%1").arg(coluna_);
        QString onde = palavra_.isNull() ? coluna + QStringLiteral(" = -1") : coluna + QStringLiteral(" = :PALAVRAGUIA");
        if (limites.desde)
            onde += QStringLiteral(" AND W.A_NOME >= CAST(:NOMEDESDE AS VARCHAR(50))");
        if (limites.ate)
            onde += QStringLiteral(" AND W.A_NOME < CAST(:NOMEATE AS VARCHAR(50))");
        return QStringLiteral("SELECT FIRST %1 W.A_NOME, W.PACIENTE FROM PACIENTEPALAVRAS W "
                              "INNER JOIN PACIENTE P ON (P.CODIGOPAC = W.PACIENTE + 0) "
                              "WHERE %2 AND (%3) ORDER BY %4, W.A_NOME")
            .arg(quantos)
            .arg(onde, condicao, coluna);
    }

    int coluna_;
    QVariant palavra_;
    std::array<std::unique_ptr<db::Statement>, 4> leituras_;
};

// The names ending the stretches, in the engine's order.
QStringList fimDosTrechos(db::Database& banco, db::Transaction* transacao)
{
    db::Statement leitura(banco, transacao);
    leitura.setSql(QStringLiteral("SELECT A_NOME FROM (SELECT FIRST %1 W.A_NOME FROM PACIENTEPALAVRAS W "
                                  "WHERE W.A_NOME IS NOT NULL ORDER BY W.PACIENTE) ORDER BY A_NOME")
                       .arg(kAmostra));
    leitura.execute();
    QStringList nomes;
    while (leitura.next())
        nomes << leitura.value(0).toString();
    QStringList fins;
    for (qsizetype posicao = kPrimeiroTrecho; posicao < nomes.size(); posicao *= 2)
        if (fins.isEmpty() || ComparaComoOBanco(fins.last(), nomes.at(posicao)) < 0)
            fins << nomes.at(posicao);
    return fins;
}

}  // namespace WS_UNIDADE
}  // namespace

int ComparaComoOBanco(const QString& a, const QString& b)
{
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    const qsizetype n = std::max(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const uint cx = i < x.size() ? x.at(i) : uint(' ');
        const uint cy = i < y.size() ? y.at(i) : uint(' ');
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return 0;
}

QList<int> PrimeirosPelasPalavras(db::Database& banco, db::Transaction* transacao, const QVariantList& palavras,
                                  const QString& condicao, const QVariantMap& parametros, int quantos)
{
    using namespace WS_UNIDADE;
    std::vector<Ramo> ramos;
    for (const QVariant& palavra : palavras)
        for (int c = 1; c <= kColunas; ++c)
            ramos.emplace_back(c, palavra);
    ramos.emplace_back(kColunas, QVariant());

    const QStringList fins = fimDosTrechos(banco, transacao);
    QList<Achado> achados;
    QSet<int> vistos;
    // The stretches follow each other in name order: once they hold the patients the list
    // shows, no later one can hold an earlier name.
    for (qsizetype t = 0; t <= fins.size() && achados.size() < quantos; ++t) {
        const Limites limites{t > 0, t < fins.size()};
        const QString desde = t > 0 ? fins.at(t - 1) : QString();
        const QString ate = t < fins.size() ? fins.at(t) : QString();
        for (Ramo& ramo : ramos)
            ramo.le(banco, transacao, condicao, parametros, quantos, limites, desde, ate, achados, vistos);
    }
    std::stable_sort(achados.begin(), achados.end(),
                     [](const Achado& a, const Achado& b) { return ComparaComoOBanco(a.nome, b.nome) < 0; });
    QList<int> codigos;
    for (qsizetype i = 0; i < achados.size() && i < quantos; ++i)
        codigos << achados.at(i).paciente;
    return codigos;
}
