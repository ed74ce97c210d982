// The roots of the TISS message file and of the SOAP request. Each root holds its own
// transaction header and bodies: filling one does not fill the other. The transaction
// bodies beyond the batch numbers that name a finished file belong to the guide model.
#pragma once

#include "billing/tiss/xTissCabecalho.h"
#include "billing/tiss/xTissPersistente.h"

#include <QString>

class TloteGuias : public TPersistent {
public:
    TISS_PERSISTENTE(TloteGuias)

    QString numeroLote;
};

class TrecursoGlosa : public TPersistent {
public:
    TISS_PERSISTENTE(TrecursoGlosa)

    QString numeroLote;
};

class TguiaRecursoLote : public TPersistent {
public:
    TISS_PERSISTENTE(TguiaRecursoLote)

    TrecursoGlosa guiaRecursoGlosa;
};

class TprestadorParaOperadora : public TPersistent {
public:
    TISS_PERSISTENTE(TprestadorParaOperadora)

    TloteGuias loteGuias;
    TguiaRecursoLote recursoGlosa;
};

class TmensagemTISS : public TPersistent {
public:
    TISS_PERSISTENTE(TmensagemTISS)

    TcabecalhoTransacao cabecalho;
    TprestadorParaOperadora prestadorParaOperadora;
};

class TwebserviceTISS : public TPersistent {
public:
    TISS_PERSISTENTE(TwebserviceTISS)

    TcabecalhoTransacao cabecalho;
    TguiaRecursoLote loteRecurso;
};
