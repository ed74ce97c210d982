/*
 * Works out the days on which copies of a physiotherapy session fall and lays out the sessions as
 * fixed-width text lines. The two functions are independent and keep no state.
 */
#include "consultation/xSessoesFisio.h"

#include "core/xRotinasTexto.h"
#include "platform/util/BrFormat.h"

QList<QDate> DiasCopiaSessao(const QDate& origem, int intervalo, int quantidade,
                             const std::function<bool(const QDate&)>& feriado)
{
    constexpr int kCandidatos = 366;
    QList<QDate> dias;
    // An invalid date or a count or interval below 1 gives an empty list.
    if (!origem.isValid() || intervalo <= 0 || quantidade <= 0)
        return dias;
    for (int k = 1; k <= kCandidatos && dias.size() < quantidade; ++k) {
        // From a Friday with interval 1 and quantity 2, k = 1 and 2 fall on the weekend, so Monday
        // and Tuesday are returned.
        const QDate d = origem.addDays(qint64(k) * intervalo);
        if (d.dayOfWeek() == Qt::Saturday || d.dayOfWeek() == Qt::Sunday || (feriado && feriado(d)))
            continue;
        dias << d;
    }
    return dias;
}

QStringList LinhasFichaFisio(const QList<SessaoFisio>& sessoes)
{
    QStringList linhas{QStringLiteral("Ord Data       Entrada Saída Tratamento                      Intensidade"),
                       QString()};
    int ordem = 0;
    for (const SessaoFisio& s : sessoes) {
        // Numbering starts at 001, in list order.
        ++ordem;
        linhas << FormataNumeroZeros(3, ordem) + QLatin1Char(' ') + util::formatDate(s.data) + QLatin1Char(' ') +
                      CompletaDireita(s.entrada.toString(QStringLiteral("HH:mm")), 5) + QStringLiteral("   ") +
                      CompletaDireita(s.saida.toString(QStringLiteral("HH:mm")), 5) + QLatin1Char(' ') + CompletaDireita(s.modalidade, 30) +
                      QLatin1Char(' ') + CompletaDireita(s.intensidade, 15);
    }
    return linhas;
}
