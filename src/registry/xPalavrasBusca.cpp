#include "registry/xPalavrasBusca.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

#include <QHash>
#include <QMap>
#include <QSet>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

constexpr int kTamanhoMinimo = 3;
// Words a part may stand in and still narrow the search: each is looked up in the six
// columns of words.
constexpr int kMaximoPalavras = 40;
constexpr int kColunas = 6;
// The parts the sample tells apart (kPacientesNaAmostra names, one bit of a mask each);
// further parts are checked on the rows read.
constexpr int kPartesNaAmostra = 8;
// A part is asked of the indexes when it leaves at most this share of the names the parts
// asked before it leave: one that leaves most of them costs more to read out of its
// indexes than the rows it spares the walk.
constexpr double kFiltro = 0.5;
// Names holding every part at most this share of the sample: few enough to read and sort
// (at most 2 of 2,000, a few thousand in a registry of millions).
constexpr double kPoucos = 0.001;

// One part's condition read from the indexes of the columns in name order (Pn, A_NOME):
// only the holders from the name :NOMEDESDE up to :NOMEATE, each column and word a stretch
// of its index.
QString condicaoDaParteEntre(const QStringList& codigos)
{
    const QString entre = QStringLiteral(" AND W.A_NOME >= CAST(:NOMEDESDE AS VARCHAR(50))"
                                         " AND W.A_NOME <= CAST(:NOMEATE AS VARCHAR(50)))");
    QStringList trechos;
    for (int c = 1; c <= kColunas; ++c)
        for (const QString& codigo : codigos)
            trechos << QStringLiteral("(W.P%1 = %2").arg(c).arg(codigo) + entre;
    trechos << QStringLiteral("(W.P%1 = -1").arg(kColunas) + entre;
    return QLatin1Char('(') + trechos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// One part's condition: a word holding it in one of the columns, or -1 in P6 (a name the
// columns cannot hold whole). "+ 0" keeps the engine from reading the part's holders out
// of the indexes: the part is then checked on each row read.
QString condicaoDaParte(const QStringList& codigos, bool pelosIndices)
{
    const QString soma = pelosIndices ? QString() : QStringLiteral(" + 0");
    // No word holds the part: only the names the columns do not hold whole may.
    if (codigos.isEmpty())
        return QStringLiteral("(W.P%1%2 = -1)").arg(kColunas).arg(soma);
    const QString lista = codigos.join(QStringLiteral(", "));
    QStringList colunas;
    for (int c = 1; c < kColunas; ++c)
        colunas << QStringLiteral("W.P%1%2 IN (%3)").arg(c).arg(soma, lista);
    colunas << QStringLiteral("W.P%1%2 IN (%3, -1)").arg(kColunas).arg(soma, lista);
    return QLatin1Char('(') + colunas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The word columns of a sample row; a column without a word holds no code.
using Colunas = std::array<qint64, kColunas>;
constexpr qint64 kSemPalavra = std::numeric_limits<qint64>::min();

// The word columns of the registry's first patients (by code). Those patients keep their
// codes and seldom their names: once there are as many as the sample takes, they are read
// once for each database (a name changed since only makes an estimate a little off).
QList<Colunas> colunasDaAmostra(db::Database& banco, db::Transaction* transacao)
{
    static QHash<QString, QList<Colunas>> lidas;
    const auto it = lidas.constFind(banco.databaseName());
    if (it != lidas.constEnd() && it->size() == kPacientesNaAmostra)
        return *it;
    db::Statement leitura(banco, transacao);
    leitura.setSql(QStringLiteral("SELECT FIRST %1 W.P1, W.P2, W.P3, W.P4, W.P5, W.P6 "
                                  "FROM PACIENTEPALAVRAS W ORDER BY W.PACIENTE")
                       .arg(kPacientesNaAmostra));
    leitura.execute();
    QList<Colunas> linhas;
    while (leitura.next()) {
        Colunas c{};
        for (int i = 0; i < kColunas; ++i) {
            const QVariant v = leitura.value(i);
            c[i] = v.isNull() ? kSemPalavra : v.toLongLong();
        }
        linhas << c;
    }
    lidas.insert(banco.databaseName(), linhas);
    return linhas;
}

// How many names of the sample hold each combination of the parts (the mask of the parts
// a name holds). The rows' word columns are told apart here: the engine evaluates each
// part's lists of words on every row far slower.
QMap<quint32, int> amostra(db::Database& banco, db::Transaction* transacao, const QList<QStringList>& partes,
                           const QVariantMap& parametros)
{
    QList<QSet<qint64>> palavras;
    for (qsizetype i = 0; i < partes.size() && i < kPartesNaAmostra; ++i) {
        QSet<qint64> codigos;
        for (const QString& nome : partes.at(i))
            codigos.insert(parametros.value(nome.mid(1)).toLongLong());
        palavras << codigos;
    }
    QMap<quint32, int> contagem;
    for (const Colunas& colunas : colunasDaAmostra(banco, transacao)) {
        // A name the columns cannot hold whole (-1 in P6) may hold any part.
        const bool mais = colunas[kColunas - 1] == -1;
        quint32 mascara = 0;
        for (qsizetype i = 0; i < palavras.size(); ++i) {
            bool tem = mais;
            for (int c = 0; c < kColunas && !tem; ++c)
                tem = palavras.at(i).contains(colunas[c]);
            if (tem)
                mascara |= 1u << i;
        }
        ++contagem[mascara];
    }
    return contagem;
}

// Which parts are asked of the indexes (a mask), and whether the names they leave are few.
struct Escolha {
    quint32 pelosIndices = 0;
    bool poucos = false;
};

Escolha escolhe(const QMap<quint32, int>& contagem, int partes)
{
    const auto detentores = [&contagem](quint32 conjunto) {
        int n = 0;
        for (auto it = contagem.begin(); it != contagem.end(); ++it)
            if ((it.key() & conjunto) == conjunto)
                n += it.value();
        return n;
    };
    const int total = detentores(0);
    const int medidas = std::min(partes, kPartesNaAmostra);
    const quint32 todas = (1u << medidas) - 1;
    if (total == 0)
        return {todas, false};
    QList<int> ordem(medidas);
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](int a, int b) { return detentores(1u << a) < detentores(1u << b); });
    Escolha e;
    e.poucos = detentores(todas) <= total * kPoucos;
    for (const int i : ordem) {
        const quint32 com = e.pelosIndices | (1u << i);
        const int antes = detentores(e.pelosIndices);
        if (e.pelosIndices == 0 || (e.poucos ? antes > total * kPoucos : detentores(com) <= antes * kFiltro))
            e.pelosIndices = com;
    }
    return e;
}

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
    // The codes of each part that narrows, as parameter names.
    QList<QStringList> partes;
    db::Statement palavras(banco, transacao);
    palavras.setSql(QStringLiteral("SELECT FIRST %1 CODIGO FROM NOMEPALAVRA WHERE PALAVRA LIKE :PARTE")
                        .arg(kMaximoPalavras + 1));
    const QStringList textos = PartesDoPadrao(padrao);
    for (qsizetype i = 0; i < textos.size(); ++i) {
        palavras.param(QStringLiteral("PARTE")).setValue(QLatin1Char('%') + textos.at(i) + QLatin1Char('%'));
        palavras.execute();
        QStringList nomes;
        QVariantMap codigos;
        while (palavras.next()) {
            const QString nome = QStringLiteral("PW%1_%2").arg(i).arg(nomes.size());
            codigos.insert(nome, palavras.value(0));
            nomes << QLatin1Char(':') + nome;
        }
        if (nomes.size() > kMaximoPalavras)
            continue;
        resultado.parametros.insert(codigos);
        partes << nomes;
    }
    if (partes.isEmpty())
        return resultado;
    Escolha escolha{1, false};
    if (partes.size() > 1)
        escolha = escolhe(amostra(banco, transacao, partes, resultado.parametros), int(partes.size()));
    QStringList condicoes;
    QStringList condicoesEntre;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const bool pelosIndices = i < kPartesNaAmostra && (escolha.pelosIndices & (1u << i));
        condicoes << condicaoDaParte(partes.at(i), pelosIndices);
        condicoesEntre << (pelosIndices ? condicaoDaParteEntre(partes.at(i)) : condicoes.last());
    }
    resultado.condicao = condicoes.join(QStringLiteral(" AND "));
    resultado.ordenaDepois = escolha.poucos;
    if (partes.size() > 1 && !escolha.poucos)
        resultado.condicaoEntre = condicoesEntre.join(QStringLiteral(" AND "));
    return resultado;
}
