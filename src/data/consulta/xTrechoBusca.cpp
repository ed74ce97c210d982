#include "data/consulta/xTrechoBusca.h"

#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// Past this many rows a piece's candidates cost more to read one by one than the whole
// table in its stored order.
constexpr int kMaximoCandidatos = 2000;
// Counting stops past the maximum, so a common piece costs little; only a few are probed.
constexpr int kPecasSondadas = 3;

}  // namespace WS_UNIDADE
}  // namespace

QStringList TrechosDoPadrao(const QString& padrao)
{
    QStringList trechos;
    QString parte;
    const auto fecha = [&trechos](const QString& literal) {
        const QList<uint> letras = literal.toUcs4();
        for (qsizetype i = 0; i + 3 <= letras.size(); ++i) {
            const QString t = QString::fromUcs4(reinterpret_cast<const char32_t*>(letras.constData() + i), 3);
            if (!trechos.contains(t))
                trechos << t;
        }
    };
    for (const QChar c : padrao) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            fecha(parte);
            parte.clear();
        } else {
            parte += c;
        }
    }
    fecha(parte);
    return trechos;
}

TrechoMenosComum TrechoMenosComumDoPadrao(db::Database& banco, db::Transaction* transacao, const QString& padrao,
                                          const QString& tabela, int contaAte)
{
    using namespace WS_UNIDADE;
    const QStringList trechos = TrechosDoPadrao(padrao);
    if (trechos.isEmpty())
        return {};
    // The first, the last and the middle one: different parts of the text.
    QStringList sondados{trechos.first()};
    for (const QString& t : {trechos.last(), trechos.at(trechos.size() / 2)})
        if (!sondados.contains(t) && sondados.size() < kPecasSondadas)
            sondados << t;
    TrechoMenosComum escolhido;
    for (const QString& t : sondados) {
        const int n = db::scalar(banco,
                                 QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 1 AS UM FROM %2 "
                                                "WHERE TRECHO = :TRECHO)")
                                     .arg(contaAte + 1)
                                     .arg(tabela),
                                 {{QStringLiteral("TRECHO"), t}}, transacao)
                          .toInt();
        if (escolhido.trecho.isEmpty() || n < escolhido.candidatos) {
            escolhido.trecho = t;
            escolhido.candidatos = n;
        }
    }
    escolhido.comum = escolhido.candidatos > contaAte;
    return escolhido;
}

QString TrechoParaBusca(db::Database& banco, db::Transaction* transacao, const QString& padrao,
                        const QString& tabela)
{
    const TrechoMenosComum t = TrechoMenosComumDoPadrao(banco, transacao, padrao, tabela, WS_UNIDADE::kMaximoCandidatos);
    return t.comum ? QString() : t.trecho;
}
