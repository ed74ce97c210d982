/*
 * Works out the hour grid of a prescription sheet and the content of each cell, with no database
 * access or kept state. The start hour and the layout are found first, then passed to both the
 * captions and the cells, which must receive the same pair to agree.
 */
#include "printing/prescriptions/xAprazamentoFicha.h"

namespace {
namespace WS_UNIDADE {

// On failure valor may already be overwritten with 0, so it counts only when the result is true.
bool inteiroDe(const QVariant& v, int& valor)
{
    if (v.isNull() || !v.isValid())
        return false;
    bool ok = false;
    valor = v.toString().trimmed().toInt(&ok);
    return ok;
}

}  // namespace WS_UNIDADE
}  // namespace

int InicioAprazamento(const QVariant& horainicio, const QString& parametroInicio, const QString& iniInicio)
{
    namespace d = WS_UNIDADE;
    int h = 0;
    if (d::inteiroDe(horainicio, h))
        return h;
    // Text that isn't a number falls through to the next source, whereas "0" is accepted as an
    // hour.
    if (!parametroInicio.trimmed().isEmpty() && d::inteiroDe(parametroInicio, h))
        return h;
    if (d::inteiroDe(iniInicio, h))
        return h;
    return 10;
}

LayoutAprazamento LayoutDoAprazamento(const QString& intervaloprescricao, const QString& nutricao)
{
    const bool horaria = intervaloprescricao.trimmed() == QLatin1String("1");
    const bool nutri = nutricao.trimmed() == QLatin1String("S");
    // Without the hourly interval both layouts span a day: 8 x 3 or 12 x 2 hours.
    if (nutri)
        return {8, horaria ? 1 : 3};
    return {12, horaria ? 1 : 2};
}

QStringList HorasAprazamento(int inicio, const LayoutAprazamento& layout)
{
    const int s = inicio == 24 ? 0 : inicio;
    QStringList horas;
    for (int j = 0; j < 12; ++j) {
        if (j >= layout.colunas) {
            horas << QString();
            continue;
        }
        // The second modulo keeps a negative start within 0 to 23: -1 gives 23.
        const int h = ((s + layout.passo * j) % 24 + 24) % 24;
        horas << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    }
    return horas;
}

CelulaAprazamento CelulaDoSlot(const QString& ok, const QVariant& qx, const QVariant& qc, int slot, int inicio,
                               const LayoutAprazamento& layout)
{
    namespace d = WS_UNIDADE;
    CelulaAprazamento c;
    if (slot < 1 || slot > layout.colunas)
        return c;
    const QString estado = ok.trimmed();
    int codigo = 0;
    if (estado == QLatin1String("C")) {
        c.simbolo = SimboloAprazamento::Rodelado;
        c.negrito = true;
        if (d::inteiroDe(qc, codigo)) {
            c.texto = QString::number(codigo);
            c.usuario = codigo;
        }
    } else if (estado == QLatin1String("S")) {
        if (!d::inteiroDe(qc, codigo))
            return c;
        c.texto = QString::number(codigo);
        c.simbolo = SimboloAprazamento::Checado;
        c.negrito = true;
        c.usuario = codigo;
    } else if (estado == QLatin1String("H")) {
        if (d::inteiroDe(qx, codigo)) {
            c.texto = QString::number(codigo);
            c.simbolo = SimboloAprazamento::Aprazado;
            c.usuario = codigo;
        } else {
            // Slots count from 1: start 22, step 2, slot 3 gives 26, printed as 2.
            int h = inicio + layout.passo * (slot - 1);
            while (h > 24)
                h -= 24;
            c.texto = QString::number(h);
        }
    }
    return c;
}
