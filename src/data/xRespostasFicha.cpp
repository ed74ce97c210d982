/*
 * Lays questionnaire answers out as printable lines. ItemRespostaFicha makes the text of one
 * answer; RespostasEmDuasColunas drops the blank answers and walks the rest with one index that
 * advances by one or two, depending on whether two items share a line. The variable grupo holds
 * the group reached so far, and a change in it writes a heading. Answers must arrive with each
 * group together: a group that comes back later is headed again.
 */
#include "data/xRespostasFicha.h"

namespace {
namespace WS_UNIDADE {

constexpr int kColuna = 50;

QString tracos()
{
    return QString(100, QLatin1Char('-'));
}

QString colunaFicha(const QString& item)
{
    return item.left(kColuna).leftJustified(kColuna, QLatin1Char(' '));
}

}  // namespace WS_UNIDADE
}  // namespace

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

QStringList RespostasEmDuasColunas(const QList<RespostaFicha>& respostas, EstiloRespostas estilo)
{
    namespace d = WS_UNIDADE;
    const bool tracos = estilo == EstiloRespostas::Tracos;
    QStringList linhas;
    // Added before the test for an empty list, so this style gives one empty line even without
    // answers.
    if (tracos)
        linhas << QString();
    const auto cabeca = [&](const QString& grupo, bool primeiro) {
        if (!tracos) {
            linhas << grupo;
            return;
        }
        if (!primeiro)
            linhas << d::tracos();
        linhas << grupo << d::tracos();
    };
    if (respostas.isEmpty())
        return linhas;
    if (!respostas.first().resposta.trimmed().isEmpty())
        cabeca(respostas.first().grupo, true);
    QList<RespostaFicha> lidas;
    // Blank answers are taken out before pairing, so that none of them takes up a column or hides
    // the real neighbour.
    for (const RespostaFicha& r : respostas)
        if (!r.resposta.trimmed().isEmpty())
            lidas.append(r);
    QString grupo = respostas.first().grupo;
    for (int i = 0; i < lidas.size();) {
        const RespostaFicha& r = lidas.at(i);
        if (r.grupo != grupo) {
            grupo = r.grupo;
            cabeca(grupo, false);
        }
        const QString t = ItemRespostaFicha(r);
        // Padding also cuts at 50, so a longer item has to bypass colunaFicha to keep its text.
        if (t.size() > d::kColuna) {
            linhas << t;
            ++i;
            continue;
        }
        if (i + 1 == lidas.size()) {
            if (!t.isEmpty())
                linhas << d::colunaFicha(t);
            break;
        }
        // Reading i + 1 is valid because the last item left the loop just above.
        const RespostaFicha& proxima = lidas.at(i + 1);
        if (proxima.grupo != grupo) {
            // The next answer opens its group: this one stands alone, the group's heading
            // follows, and the next answer is read on its own.
            if (!t.isEmpty())
                linhas << d::colunaFicha(t);
            // Recording the new group here keeps the test at the top of the loop from heading it a
            // second time.
            grupo = proxima.grupo;
            cabeca(grupo, false);
            ++i;
            continue;
        }
        const QString u = ItemRespostaFicha(proxima);
        // Just the current item is consumed; the long one comes round again as the current item
        // and gets its own line.
        if (u.size() > d::kColuna) {
            if (!t.isEmpty())
                linhas << (tracos ? d::colunaFicha(t) : t);
            ++i;
            continue;
        }
        // A full pair is 50 + 2 + 50 = 102 characters. When both items are empty no line is
        // written, yet both are still passed over.
        if (!t.isEmpty() && !u.isEmpty())
            linhas << d::colunaFicha(t) + QStringLiteral("  ") + d::colunaFicha(u);
        else if (!t.isEmpty())
            linhas << d::colunaFicha(t);
        else if (!u.isEmpty())
            linhas << d::colunaFicha(u);
        i += 2;
    }
    return linhas;
}
