// Appeals against denials: a whole protocol, whole guides or guide items, for medical and
// dental guides. The file root holds them as `recursoGlosa`, the SOAP root as `loteRecurso`.
#pragma once

#include "billing/tiss/xTissGuias.h"

// Denial code and justification for a protocol appealed as a whole; the medical and the dental
// options both hold one.
class TrecursoProtocolo : public TPersistent {
public:
    TISS_PERSISTENTE(TrecursoProtocolo)

    QString codigoGlosaProtocolo;
    QString justificativaProtocolo;
};

// The appeal of a whole guide, with one code and one justification in place of item data.
class TrecursoGuiaCompleta : public TPersistent {
public:
    TISS_PERSISTENTE(TrecursoGuiaCompleta)

    QString codGlosaGuia;
    QString justificativaGuia;
};

// One appealed item of a medical guide. The object holds a single item, not a list, and its dates
// start invalid, which dataInformada reports as not set.
class TitensGuia : public TPersistent {
public:
    TISS_PERSISTENTE(TitensGuia)

    quint16 sequencialItem = 0;
    QDate dataInicio;
    QDate dataFim;
    TprocedimentoDados procRecurso;
    QString grauParticipacao;
    QString codGlosaItem;
    util::Currency valorRecursado;
    QString justificativaItem;
};

// Whole guide or single item. Both alternatives are held by value and nothing here records which
// one applies, so filling one does not clear the other.
class TopcaoRecursoGuia : public TPersistent {
public:
    TISS_PERSISTENTE(TopcaoRecursoGuia)

    TrecursoGuiaCompleta recursoGuiaCompleta;
    TitensGuia itensGuia;
};

// The medical guide under appeal, identified by its numbers and senha, with the choice of scope
// nested in opcaoRecursoGuia.
class TrecursoGuia : public TPersistent {
public:
    TISS_PERSISTENTE(TrecursoGuia)

    QString numeroGuiaOrigem;
    QString numeroGuiaOperadora;
    QString senha;
    TopcaoRecursoGuia opcaoRecursoGuia;
};

// Protocol or guide: again both members exist at once, with no selector between them.
class TopcaoRecurso : public TPersistent {
public:
    TISS_PERSISTENTE(TopcaoRecurso)

    TrecursoProtocolo recursoProtocolo;
    TrecursoGuia recursoGuia;
};

// The appeal guide of medical and of dental guides: the same data, each with its options.
template <class Opcao>
struct CamposRecursoGlosa {
    QString registroANS;
    QString numeroGuiaRecGlosaPrestador;
    QString nomeOperadora;
    QString objetoRecurso;
    QString numeroGuiaRecGlosaOperadora;
    TcontratadoDados dadosContratado;
    QString numeroLote;
    QString numeroProtocolo;
    // The only member whose type differs between the medical and the dental guide.
    Opcao opcaoRecurso;
    util::Currency valorTotalRecursado;
    QDate dataRecurso;
};

// Assign copies the template's fields too, through the implicit assignment of both bases. The
// dental guide is another instantiation and no relative, so assigning one to the other raises
// EConvertError.
class TrecursoGlosa : public TPersistent, public CamposRecursoGlosa<TopcaoRecurso> {
public:
    TISS_PERSISTENTE(TrecursoGlosa)
};

class TrecursoProcedimento : public TPersistent {
public:
    TISS_PERSISTENTE(TrecursoProcedimento)

    quint16 sequencialItem = 0;
    QDate dataRealizacao;
    TdenteRegiao denteRegiao;
    QString denteFace;
    // Eight bits hold 0 to 255; a larger count wraps on assignment, 256 becoming 0.
    quint8 quantidade = 0;
    TprocedimentoDados procRecurso;
    QString codGlosaProc;
    QString justificativaProc;
    util::Currency valorRecursado;
};

// Unlike the medical guide, the whole-guide code and justification sit directly here, beside the
// single procedure, with no option object between.
class TrecursoGuiaOdonto : public TPersistent {
public:
    TISS_PERSISTENTE(TrecursoGuiaOdonto)

    QString numeroGuiaPrestador;
    QString numeroGuiaOperadora;
    QString senha;
    QString nomeBeneficiario;
    QString codGlosaGuia;
    QString justificativaGuia;
    TrecursoProcedimento recursoProcedimento;
};

class TopcaoRecursoOdonto : public TPersistent {
public:
    TISS_PERSISTENTE(TopcaoRecursoOdonto)

    TrecursoProtocolo recursoProtocolo;
    TrecursoGuiaOdonto recursoGuia;
};

class TguiaRecursoGlosaOdonto : public TPersistent, public CamposRecursoGlosa<TopcaoRecursoOdonto> {
public:
    TISS_PERSISTENTE(TguiaRecursoGlosaOdonto)
};

// Holds a medical and a dental appeal guide side by side; both are always present as objects,
// filled or not.
class TguiaRecursoLote : public TPersistent {
public:
    TISS_PERSISTENTE(TguiaRecursoLote)

    TrecursoGlosa guiaRecursoGlosa;
    TguiaRecursoGlosaOdonto guiaRecursoGlosaOdonto;
};
