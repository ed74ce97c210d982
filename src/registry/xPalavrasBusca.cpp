#include "registry/xPalavrasBusca.h"

#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

constexpr int kTamanhoMinimo = 3;
// Words a part may stand in and still narrow the search: each is looked up in the six
// columns of words.
constexpr int kMaximoPalavras = 40;
constexpr int kColunas = 6;

}  // namespace WS_UNIDADE
}  // namespace

QStringList PartesDoPadrao(const QString& padrao)
{
    QStringList partes;
    QString parte;
    const auto fecha = [&] {
        if (parte.size() >= WS_UNIDADE::kTamanhoMinimo && !partes.contains(parte))
            partes << parte;
        parte.clear();
    };
    for (const QChar c : padrao) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char(' '))
            fecha();
        else
            parte += c;
    }
    fecha();
    return partes;
}

CondicaoPalavras CondicaoDasPalavras(db::Database& banco, db::Transaction* transacao, const QString& padrao)
{
    using namespace WS_UNIDADE;
    CondicaoPalavras resultado;
    QStringList condicoes;
    db::Statement palavras(banco, transacao);
    palavras.setSql(QStringLiteral("SELECT FIRST %1 CODIGO FROM NOMEPALAVRA WHERE PALAVRA LIKE :PARTE")
                        .arg(kMaximoPalavras + 1));
    const QStringList partes = PartesDoPadrao(padrao);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        palavras.param(QStringLiteral("PARTE")).setValue(QLatin1Char('%') + partes.at(i) + QLatin1Char('%'));
        palavras.execute();
        QStringList nomes;
        while (palavras.next()) {
            const QString nome = QStringLiteral("PW%1_%2").arg(i).arg(nomes.size());
            resultado.parametros.insert(nome, palavras.value(0));
            nomes << QLatin1Char(':') + nome;
        }
        if (nomes.size() > kMaximoPalavras) {
            for (const QString& n : nomes)
                resultado.parametros.remove(n.mid(1));
            continue;
        }
        // A name with a word beyond its columns (MAIS) is always a candidate.
        QStringList colunas;
        if (!nomes.isEmpty())
            for (int c = 1; c <= kColunas; ++c)
                colunas << QStringLiteral("W.P%1 IN (%2)").arg(c).arg(nomes.join(QStringLiteral(", ")));
        colunas << QStringLiteral("W.MAIS = 1");
        condicoes << QLatin1Char('(') + colunas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    resultado.condicao = condicoes.join(QStringLiteral(" AND "));
    return resultado;
}
