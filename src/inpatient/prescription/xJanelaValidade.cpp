#include "inpatient/prescription/xJanelaValidade.h"

namespace {
namespace WS_UNIDADE {

QDateTime na(const QDate& dia, int hora, int minuto)
{
    return QDateTime(dia, QTime(hora, minuto));
}

// The end of a window whose day is `dia` and whose start hour is `hora`; an hour of 0
// closes the window on the same day (there is no hour -1 of the next one).
QDateTime fimDe(const QDate& dia, int hora)
{
    return hora == 0 ? na(dia, 23, 59) : na(dia.addDays(1), hora - 1, 59);
}

int hora24(int h)
{
    return h < 0 ? 0 : (h > 23 ? 23 : h);
}

}  // namespace WS_UNIDADE
}  // namespace

JanelaValidade JanelaDesde(const QDate& dia, int hora)
{
    using namespace WS_UNIDADE;
    hora = hora24(hora);
    return {na(dia, hora, 0), fimDe(dia, hora)};
}

JanelaValidade JanelaSeguinte(const QDate& hoje, int outras, int inicio, int horaAtual)
{
    const bool hojeAinda = outras == 0 || (outras == 1 && horaAtual < inicio);
    return JanelaDesde(hojeAinda ? hoje : hoje.addDays(1), inicio);
}

JanelaValidade JanelaPrimeira(const QDate& hoje, int horaPrescricao, int P, int horaAtual)
{
    using namespace WS_UNIDADE;
    horaPrescricao = hora24(horaPrescricao);
    P = hora24(P);
    if (horaAtual + 3 < P)
        return {na(hoje, horaPrescricao, 0), na(hoje, P - 1, 59)};
    if (horaAtual < P)
        return {na(hoje, P, 0), fimDe(hoje, P)};
    return {na(hoje, horaPrescricao, 0), fimDe(hoje, P)};
}

JanelaValidade JanelaPerguntada(const QDate& hoje, int inicio, int P)
{
    using namespace WS_UNIDADE;
    return {na(hoje, hora24(inicio), 0), fimDe(hoje, hora24(P))};
}
