/*
 * Forwards to the shared date and amount-in-words routines, replacing only an invalid birth date
 * on the way.
 */
#include "core/globalpac.h"

#include "core/xRotinasDatas.h"
#include "core/xRotinasExtenso.h"

namespace globalpac {

int IdadeAnos(const QDate& referencia, const QDate& nascimento)
{
    return AnosCompletos(referencia, nascimento.isValid() ? nascimento : DataZero());
}

QString ValorExtenso(const QString& singular, const QString& plural, util::Currency valor)
{
    return ValorExtensoSemAparar(singular, plural, valor);
}

// The leading :: reaches the global routine; without it this function would call itself.
QDate InicioPeriodo(int codigo, const QDate& hoje) { return ::InicioPeriodo(codigo, hoje); }
QDate FimPeriodo(int codigo, const QDate& hoje) { return ::FimPeriodo(codigo, hoje); }

}  // namespace globalpac
