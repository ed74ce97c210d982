/*
 * Forwards five TDados methods to routines held in one shared set of std::function slots, so this
 * module can use the pricing without depending on it. Each of them tests its own slot, raises
 * through semRegras when the slot is empty, and otherwise passes *this on with the arguments. The
 * slots have to be filled before the first such call.
 */
#include "data/xTabelaPrecoRegistro.h"

#include <stdexcept>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"

RegrasTabelaPreco& RegrasDeTabelaPreco()
{
    // Built on the first call and handed out by reference, so an assignment through it changes the
    // set for later callers.
    static RegrasTabelaPreco r;
    return r;
}

namespace {

[[noreturn]] void semRegras()
{
    throw std::logic_error("Regras de preço da conta não instaladas (LigaRegrasItensConta)");
}

}  // namespace

bool RegrasTabelaPrecoInstaladas()
{
    // Tests these two slots; the other routines are checked where they are called.
    return bool(RegrasDeTabelaPreco().buscarTabela) && bool(RegrasDeTabelaPreco().checaTipoTabelaConv);
}

void TDados::BuscarTabela()
{
    if (!RegrasDeTabelaPreco().buscarTabela)
        semRegras();
    RegrasDeTabelaPreco().buscarTabela(*this);
}

bool TDados::checaTipoTabelaConv(int convenio)
{
    if (!RegrasDeTabelaPreco().checaTipoTabelaConv)
        semRegras();
    return RegrasDeTabelaPreco().checaTipoTabelaConv(*this, convenio);
}

void TDados::CalculaTotalCPS()
{
    if (!RegrasDeTabelaPreco().calculaTotalCPS)
        semRegras();
    RegrasDeTabelaPreco().calculaTotalCPS(*this);
}

QString TDados::ApelidoProc(const QString& codigoamb, const QString&, const QString&, const QDate&)
{
    if (!RegrasDeTabelaPreco().apelidoProc)
        semRegras();
    return RegrasDeTabelaPreco().apelidoProc(*this, codigoamb);
}

QString TDados::ApelidoProcTUSS(const QString& codigoamb, const QString& TipoCodNome, int Convenio,
                                const QString& TabOrigem, const QDateTime& Data, const QString& Descricao)
{
    if (!RegrasDeTabelaPreco().apelidoProcTUSS)
        semRegras();
    return RegrasDeTabelaPreco().apelidoProcTUSS(*this, codigoamb, TipoCodNome, Convenio, TabOrigem, Data, Descricao);
}

QString TDados::MascaraCodAmb(const QString& CodigoAmb)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::MascaraCodAmb(CodigoAmb);
}
