// The roots of the TISS message file and of the SOAP request. Each root holds its own
// transaction header and bodies: filling one does not fill the other.
#pragma once

#include "billing/tiss/xTissCabecalho.h"
#include "billing/tiss/xTissGuias.h"
#include "billing/tiss/xTissPersistente.h"
#include "billing/tiss/xTissRecursos.h"
#include "billing/tiss/xTissSolicitacoes.h"

// Holds one body of each kind side by side and does not record which one is meant, so the code
// that fills a body must also ask for that same body to be written.
class TprestadorParaOperadora : public TPersistent {
public:
    TISS_PERSISTENTE(TprestadorParaOperadora)

    TloteGuias loteGuias;
    TloteAnexos loteAnexos;
    TsolicitacaoDemonstrativoRetorno solicitacaoDemonstrativoRetorno;
    TsolicitacaoStatusProtocolo solicitacaoStatusProtocolo;
    TsolicitacaoProcedimento solicitacaoProcedimento;
    TsolicitacaoStatusAutorizacao solicitacaoStatusAutorizacao;
    TverificaElegibilidade verificaElegibilidade;
    TcancelaGuia cancelaGuia;
    TcomunicacaoInternacao comunicacaoInternacao;
    // Same type as TwebserviceTISS::loteRecurso, so one filling routine taking a TguiaRecursoLote
    // serves both roots.
    TguiaRecursoLote recursoGlosa;
    TsolicitacaoStatusRecursoGlosa solicitacaoStatusRecursoGlosa;
};

class TmensagemTISS : public TPersistent {
public:
    TISS_PERSISTENTE(TmensagemTISS)

    TcabecalhoTransacao cabecalho;
    TprestadorParaOperadora prestadorParaOperadora;
};

// The SOAP root keeps its bodies directly, without the TprestadorParaOperadora level of the file
// message. OperacaoTISSCPS fills this root's header.
class TwebserviceTISS : public TPersistent {
public:
    TISS_PERSISTENTE(TwebserviceTISS)

    TcabecalhoTransacao cabecalho;
    TsolicitacaoProcedimento solicitacaoProcedimento;
    TsolicitacaoStatusAutorizacao solicitacaoStatusAutorizacao;
    TcancelaGuia cancelaGuia;
    // Uses TelegibilidadeVerifica, a different type from the TverificaElegibilidade of the file
    // message.
    TelegibilidadeVerifica pedidoElegibilidade;
    TsolicitacaoStatusProtocolo solicitacaoStatusProtocolo;
    TsolicitacaoStatusProtocoloRecurso solicitacaoStatusProtocoloRecurso;
    TsolicitacaoDemonstrativoRetorno solicitacaoDemonstrativoRetorno;
    TcomunicacaoBeneficiario comunicacaoBeneficiario;
    TguiaRecursoLote loteRecurso;
};
