#include "data/xRespostasFicha.h"

namespace xRespostasFicha_detalhe {

constexpr int kColuna = 50;

QString tracos()
{
    return QString(100, QLatin1Char('-'));
}

QString colunaFicha(const QString& item)
{
    return item.left(kColuna).leftJustified(kColuna, QLatin1Char(' '));
}

}  // namespace xRespostasFicha_detalhe

QString ItemRespostaFicha(const RespostaFicha& r)
{
    if (r.tipo.trimmed().toUpper() == QLatin1String("C")) {
        const QString v = r.resposta.trimmed();
        if (v.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 ||
            v.compare(QStringLiteral("Não"), Qt::CaseInsensitive) == 0)
            return {};
        return r.pergunta;
    }
    return r.pergunta + QStringLiteral(": ") + r.resposta;
}

QStringList RespostasEmDuasColunas(const QList<RespostaFicha>& respostas)
{
    namespace d = xRespostasFicha_detalhe;
    QStringList linhas{QString()};
    if (!respostas.isEmpty() && !respostas.first().resposta.trimmed().isEmpty())
        linhas << respostas.first().grupo << d::tracos();
    // The items with their groups, the blank answers left out.
    struct Item {
        QString grupo;
        QString texto;
    };
    QList<Item> itens;
    for (const RespostaFicha& r : respostas) {
        if (r.resposta.trimmed().isEmpty())
            continue;
        const QString texto = ItemRespostaFicha(r);
        if (!texto.isEmpty())
            itens.append({r.grupo, texto});
    }
    QString grupo = respostas.isEmpty() ? QString() : respostas.first().grupo;
    for (int i = 0; i < itens.size(); ++i) {
        const Item& item = itens.at(i);
        if (item.grupo != grupo) {
            grupo = item.grupo;
            linhas << d::tracos() << grupo << d::tracos();
        }
        if (item.texto.size() > d::kColuna) {
            linhas << item.texto;
            continue;
        }
        const bool par = i + 1 < itens.size() && itens.at(i + 1).grupo == item.grupo &&
                         itens.at(i + 1).texto.size() <= d::kColuna;
        if (par) {
            linhas << d::colunaFicha(item.texto) + QStringLiteral("  ") + d::colunaFicha(itens.at(i + 1).texto);
            ++i;
        } else {
            linhas << d::colunaFicha(item.texto);
        }
    }
    return linhas;
}
