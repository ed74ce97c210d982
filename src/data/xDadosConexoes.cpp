/*
 * Copies six connections and their transactions from TSGBD into the Conexoes that TDados takes. A
 * member added to Conexoes needs its line here too, or it stays unset.
 */
#include "data/xDadosConexoes.h"

#include "core/xSGBD.h"

TDados::Conexoes ConexoesDoSGBD(const TSGBD& sgbd)
{
    TDados::Conexoes c;
    c.Fatura = sgbd.Fatura;
    c.TransFatura = sgbd.TransFatura;
    c.Almoxa = sgbd.Almoxa;
    c.TransAlmoxa = sgbd.TransAlmoxa;
    c.Patrim = sgbd.Patrim;
    c.TransPatrim = sgbd.TransPatrim;
    c.CEP = sgbd.CEP;
    c.TransCEP = sgbd.TransCEP;
    c.Financeiro = sgbd.Financeiro;
    c.TransFinanceiro = sgbd.TransFinanceiro;
    c.Contabil = sgbd.Contabil;
    c.TransContabil = sgbd.TransContabil;
    return c;
}
